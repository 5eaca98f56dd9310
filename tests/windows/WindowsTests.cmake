# The Windows program's own checks, run on this machine beside the tests
# above (which run under Wine through the emulator).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# A crash under Wine is a failure, not a hang or a pass.
add_executable(wine_crash windows/crash.cpp)
add_test(NAME wine_reports_crash
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/windows/crash_test.sh" "${QT6_INSTALL_PREFIX}"
            $<TARGET_FILE:wine_crash>)
set_tests_properties(wine_reports_crash PROPERTIES TIMEOUT 60)

# Helpers of the installer test: the texts of a window's controls, and a
# program run with an administrator's limited or full token.
foreach(helper IN ITEMS window_texts token)
    add_executable(${helper} windows/${helper}.cpp)
    target_link_options(${helper} PRIVATE -municode)
    morvath_target(${helper})
endforeach()

# The installer as two other versions, whose patch and minor the shown
# version runs together ("1.20", "1.1.10"): how it compares versions.
set(_installers "${PROJECT_BINARY_DIR}/test-installers")
set(_commands "")
foreach(version IN ITEMS 1.2.0 1.1.10)
    morvath_makensis(_command "${version}" "${_installers}/Morvath-${version}-setup.exe")
    list(APPEND _commands COMMAND ${_command})
endforeach()
add_custom_target(test_installers
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_installers}"
    ${_commands}
    COMMENT "Making the installer as versions 1.2.0 and 1.1.10"
    VERBATIM)
add_dependencies(test_installers dist)

# The folder as shipped (the zip and the installer hold it), its imports
# judged by MinGW's own headers: what they declare for Windows 10 but not for
# Windows 7 is newer than Windows 7. pefile is Debian's, so Debian's
# interpreter.
add_test(NAME pe_files
    COMMAND /usr/bin/python3 "${CMAKE_CURRENT_SOURCE_DIR}/windows/check_pe.py" "${PROJECT_BINARY_DIR}/stage/Morvath"
            "${PROJECT_BINARY_DIR}/dist" "${CMAKE_C_COMPILER}" "${PROJECT_VERSION}"
            "${MORVATH_DISPLAY_VERSION}")

# The installer the same wherever and whenever it is made.
morvath_makensis(_command "${PROJECT_VERSION}" "${PROJECT_BINARY_DIR}/dist/Morvath-${MORVATH_DISPLAY_VERSION}-win64-setup.exe")
string(REPLACE ";" "|" _command "${_command}") # one argument through CTest
add_test(NAME reproducible_installer
    COMMAND "${CMAKE_COMMAND}" "-DSTAGE=${MORVATH_STAGE}"
            "-DOUTFILE=${PROJECT_BINARY_DIR}/dist/Morvath-${MORVATH_DISPLAY_VERSION}-win64-setup.exe"
            "-DWORK=${PROJECT_BINARY_DIR}/reproducible" "-DCOMMAND=${_command}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/windows/reproducible_installer.cmake")
set_tests_properties(reproducible_installer PROPERTIES TIMEOUT 300)

set(MORVATH_LINUX_PROGRAM "" CACHE FILEPATH
    "The Linux build's program, whose texts Morvath.exe's must equal")
set(_user bash "${CMAKE_CURRENT_SOURCE_DIR}/windows/user_test.sh" "${PROJECT_BINARY_DIR}"
    "${MORVATH_HOME_PAGE_ADDRESS}" "${PROJECT_BINARY_DIR}/screenshots"
    "${MORVATH_PLACES_FILE}" "${MORVATH_LINUX_PROGRAM}")
set(_installer bash "${CMAKE_CURRENT_SOURCE_DIR}/windows/installer_test.sh" "${PROJECT_BINARY_DIR}/dist"
    "${MORVATH_PLACES_FILE}" "${PROJECT_BINARY_DIR}/screenshots" "${MORVATH_HOME_PAGE_ADDRESS}"
    "${PROJECT_VERSION}" "${MORVATH_DISPLAY_VERSION}" "${_installers}"
    $<TARGET_FILE:window_texts> $<TARGET_FILE:token>)
# Prices typed through fcitx5's pinyin, which Wine brings in through its X
# input method bridge.
set(_input_method bash "${CMAKE_CURRENT_SOURCE_DIR}/input_method.sh" "${MORVATH_PLACES_FILE}" windows
    "${PROJECT_BINARY_DIR}")
# Each as Wine reports Windows 10, and again as Windows 7 SP1 (6.1.7601).
set(_serial "")
foreach(test IN ITEMS user installer input_method)
    foreach(version IN ITEMS win10 win7)
        set(_name windows_${test})
        if(NOT version STREQUAL "win10")
            string(APPEND _name "_${version}")
        endif()
        add_test(NAME ${_name} COMMAND ${_${test}})
        set_tests_properties(${_name} PROPERTIES ENVIRONMENT MORVATH_WINDOWS=${version})
        list(APPEND _serial ${_name})
    endforeach()
endforeach()

# Which way the program takes as Windows 10 and as Windows 7.
add_test(NAME windows7_path
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/windows/windows7_path_test.sh" "${PROJECT_BINARY_DIR}"
            "${MORVATH_PLACES_FILE}")

set_tests_properties(${_serial} windows7_path PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)
unset(_serial)
