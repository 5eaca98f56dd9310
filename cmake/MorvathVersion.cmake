# The version as the program's texts show it, and the date of the release.

# morvath_display_version(VERSION OUT_VAR): as Windows programs of its kind
# show it, major, period, then minor and patch run together ("1.00" for
# 1.0.0). Only a one-digit patch can be shown so and still be told apart
# (1.1.0 and 1.0.10 would both be "1.10"), so a larger one is shown in full
# ("1.2.10"). It is only ever shown: the installer compares the full version.
function(morvath_display_version version out_var)
    string(REPLACE "." ";" parts "${version}")
    list(GET parts 0 major)
    list(GET parts 1 minor)
    list(GET parts 2 patch)
    if(patch LESS 10)
        set(${out_var} "${major}.${minor}${patch}" PARENT_SCOPE)
    else()
        set(${out_var} "${version}" PARENT_SCOPE)
    endif()
endfunction()

# (Included as a script by the tests, where there is no project.)
if(PROJECT_VERSION)
    morvath_display_version("${PROJECT_VERSION}" MORVATH_DISPLAY_VERSION)
endif()

# The release's date, for the AppStream metainfo: the day the build is
# configured, or SOURCE_DATE_EPOCH's where a reproducible build sets it.
string(TIMESTAMP MORVATH_RELEASE_DATE "%Y-%m-%d" UTC)
