# What the maker's constants may be, so that no build can turn the link line
# into anything but a web address. Included by MorvathSite.cmake, and by the
# tests as a script (cmake -D... -P tests/site_rules_test.cmake).

# The address, unless given outright, is the host's, whatever host this
# configure run was given.
if("${MORVATH_HOME_PAGE_ADDRESS}" STREQUAL "")
    set(MORVATH_HOME_PAGE_ADDRESS "https://${MORVATH_HOME_PAGE_HOST}")
endif()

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
