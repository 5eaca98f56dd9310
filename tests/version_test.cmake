# The version as the program's texts show it, for each kind of version.
# usage: cmake -P version_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/MorvathVersion.cmake")
set(failures 0)
foreach(row IN ITEMS "1.0.0 1.00" "1.2.3 1.23" "1.0.9 1.09" "1.1.0 1.10" "2.5.0 2.50" "10.0.1 10.01"
        "1.0.10 1.0.10" "1.2.10 1.2.10" "3.4.123 3.4.123")
    separate_arguments(row)
    list(GET row 0 version)
    list(GET row 1 want)
    morvath_display_version("${version}" shown)
    if(shown STREQUAL want)
        message(STATUS "${version} is shown as ${shown}")
    else()
        message(SEND_ERROR "${version} is shown as ${shown}, not ${want}")
    endif()
endforeach()
