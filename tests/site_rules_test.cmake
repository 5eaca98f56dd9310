# The rules for the maker's constants, given as -D options, as configure
# applies them; with MORVATH_EXPECT_ADDRESS, the address they come to.
# usage: cmake -DMORVATH_HOME_PAGE_HOST=... [-D...] -P site_rules_test.cmake
foreach(setting IN ITEMS HOME_PAGE_HOST CONTACT_NUMBER APP_ID)
    if(NOT DEFINED MORVATH_${setting})
        message(FATAL_ERROR "give MORVATH_${setting}")
    endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/MorvathSiteRules.cmake")
if(DEFINED MORVATH_EXPECT_ADDRESS AND NOT MORVATH_HOME_PAGE_ADDRESS STREQUAL MORVATH_EXPECT_ADDRESS)
    message(FATAL_ERROR "the address is ${MORVATH_HOME_PAGE_ADDRESS}, not ${MORVATH_EXPECT_ADDRESS}")
endif()
message(STATUS "accepted: ${MORVATH_HOME_PAGE_HOST}, ${MORVATH_HOME_PAGE_ADDRESS}, "
    "${MORVATH_CONTACT_NUMBER}, ${MORVATH_APP_ID}")
