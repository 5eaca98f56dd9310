# The Windows program's own checks, run on this machine beside the tests
# above (which run under Wine through the emulator).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# A crash under Wine is a failure, not a hang or a pass.
add_executable(wine_crash windows/crash.cpp)
add_test(NAME wine_reports_crash COMMAND wine_crash)
set_tests_properties(wine_reports_crash PROPERTIES WILL_FAIL TRUE TIMEOUT 60)

# The folder as shipped (the zip and the installer hold it). pefile is
# Debian's, so Debian's interpreter.
add_test(NAME pe_files
    COMMAND /usr/bin/python3 "${CMAKE_CURRENT_SOURCE_DIR}/windows/check_pe.py" "${PROJECT_BINARY_DIR}/stage/Morvath"
            "${PROJECT_BINARY_DIR}/dist")

set(MORVATH_LINUX_PROGRAM "" CACHE FILEPATH
    "The Linux build's program, whose texts Morvath.exe's must equal")
add_test(NAME windows_user
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/windows/user_test.sh" "${PROJECT_BINARY_DIR}"
            "${MORVATH_HOME_PAGE_ADDRESS}" "${PROJECT_BINARY_DIR}/screenshots"
            "${MORVATH_PLACES_FILE}" "${MORVATH_LINUX_PROGRAM}")

add_test(NAME windows_installer
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/windows/installer_test.sh" "${PROJECT_BINARY_DIR}/dist"
            "${MORVATH_PLACES_FILE}" "${PROJECT_BINARY_DIR}/screenshots" "${MORVATH_HOME_PAGE_ADDRESS}")

set_tests_properties(windows_user windows_installer PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
