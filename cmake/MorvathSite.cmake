# The maker's home page and customer-service number, fixed at build time and
# checked by MorvathSiteRules.cmake.
set(MORVATH_HOME_PAGE_HOST "morvath.example" CACHE STRING
    "Host name of the home page, shown in the window title")
set(MORVATH_HOME_PAGE_ADDRESS "" CACHE STRING
    "Web address (http or https, host only) that the link line opens; empty: https:// and the host")
set(MORVATH_CONTACT_NUMBER "800000000" CACHE STRING
    "Customer-service QQ number shown at the foot of the window")
# The desktop id: the .desktop and metainfo files and the icons are named by it.
set(MORVATH_APP_ID "example.morvath.calculator" CACHE STRING
    "Reverse-DNS application id, lower case")

# An address that is https:// and the host the folder was configured with
# before is the host's own, not one given for itself: it follows the host.
# Folders configured when the cache kept such a default, or where it was
# written so by hand, then show the new host's page, not the old one.
if(EXISTS "${CMAKE_BINARY_DIR}/CMakeCache.txt")
    file(STRINGS "${CMAKE_BINARY_DIR}/CMakeCache.txt" _host_before REGEX "^MORVATH_HOME_PAGE_HOST:[A-Z]+=")
    string(REGEX REPLACE "^[^=]*=" "" _host_before "${_host_before}")
    if(NOT _host_before STREQUAL "" AND MORVATH_HOME_PAGE_ADDRESS STREQUAL "https://${_host_before}")
        set_property(CACHE MORVATH_HOME_PAGE_ADDRESS PROPERTY VALUE "")
    endif()
    unset(_host_before)
endif()

include(MorvathSiteRules)

# One header carries them to the program and the tests alike.
configure_file("${CMAKE_CURRENT_LIST_DIR}/site.h.in"
    "${PROJECT_BINARY_DIR}/generated/morvath/site.h" @ONLY)
add_library(morvath_site INTERFACE)
target_include_directories(morvath_site INTERFACE "${PROJECT_BINARY_DIR}/generated")
