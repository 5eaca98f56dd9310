# The maker's home page and customer-service number, fixed at build time.
# They are checked here so that no build can turn the link line into
# anything but a web address.
set(MORVATH_HOME_PAGE_HOST "morvath.example" CACHE STRING
    "Host name of the home page, shown in the window title")
set(MORVATH_HOME_PAGE_ADDRESS "https://${MORVATH_HOME_PAGE_HOST}" CACHE STRING
    "Web address (http or https, host only) that the link line opens")
set(MORVATH_CONTACT_NUMBER "800000000" CACHE STRING
    "Customer-service QQ number shown at the foot of the window")

# The desktop id: the .desktop and metainfo files and the icons are named by it.
set(MORVATH_APP_ID "example.morvath.calculator" CACHE STRING
    "Reverse-DNS application id, lower case")
if(NOT MORVATH_APP_ID MATCHES "^[a-z][a-z0-9]*(\\.[a-z][a-z0-9_]*)+$")
    message(FATAL_ERROR "MORVATH_APP_ID must be a lower-case reverse-DNS id, not '${MORVATH_APP_ID}'")
endif()

set(_host "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*")
if(NOT MORVATH_HOME_PAGE_HOST MATCHES "^${_host}$")
    message(FATAL_ERROR
        "MORVATH_HOME_PAGE_HOST must be a plain host name, not '${MORVATH_HOME_PAGE_HOST}'")
endif()
if(NOT MORVATH_HOME_PAGE_ADDRESS MATCHES "^https?://${_host}(:[0-9]+)?/?$")
    message(FATAL_ERROR
        "MORVATH_HOME_PAGE_ADDRESS must be an http:// or https:// address of a host alone, "
        "not '${MORVATH_HOME_PAGE_ADDRESS}'")
endif()
if(NOT MORVATH_CONTACT_NUMBER MATCHES "^[0-9]+$")
    message(FATAL_ERROR
        "MORVATH_CONTACT_NUMBER must be digits only, not '${MORVATH_CONTACT_NUMBER}'")
endif()
unset(_host)

# One header carries them to the program and the tests alike.
configure_file("${CMAKE_CURRENT_LIST_DIR}/site.h.in"
    "${PROJECT_BINARY_DIR}/generated/morvath/site.h" @ONLY)
add_library(morvath_site INTERFACE)
target_include_directories(morvath_site INTERFACE "${PROJECT_BINARY_DIR}/generated")
