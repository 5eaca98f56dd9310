# What the tests need besides what the build needs: each test's tools, as
# "TOOL PACKAGE" pairs (a TOOL that is an absolute path is a file that must
# exist; @QT_PLUGINS@ stands for Qt's plugin folder), and the packages the
# test builds need. One list: configure checks each test's tools against it
# (tests/CMakeLists.txt), and the test command installs from it:
#   cmake -P tests/TestTools.cmake   prints every package named here.
set(MORVATH_TEST_BUILD_PACKAGES
    libgtest-dev            # GoogleTest, for the unit and corpus tests
    clang libclang-rt-dev   # the fuzz build
    locales                 # the window tests under zh_CN, zh_TW and zh_HK
    fonts-wqy-zenhei fonts-droid-fallback # more Chinese faces than the Song one
    qt6-wayland-dev         # the program's own window frame, which the Wayland test checks
    g++-multilib)           # the numeric core built for 32-bit x86, for the digits test

set(MORVATH_TEST_TOOLS_format "clang-format clang-format")
set(MORVATH_TEST_TOOLS_clazy "clazy-standalone clazy")
set(MORVATH_TEST_TOOLS_shellcheck "shellcheck shellcheck")
set(MORVATH_TEST_TOOLS_kit_source "/usr/bin/python3 python3")
set(MORVATH_TEST_TOOLS_windows_resources "x86_64-w64-mingw32-windres binutils-mingw-w64-x86-64"
    "x86_64-w64-mingw32-ld binutils-mingw-w64-x86-64"
    "/usr/lib/python3/dist-packages/pefile.py python3-pefile")
# Every test that shows the window on an X display of its own.
set(MORVATH_TEST_TOOLS_display "xvfb-run xvfb" "Xvfb xvfb" "xauth xauth" "xdotool xdotool"
    "import imagemagick" "convert imagemagick" "compare imagemagick" "xwininfo x11-utils"
    "xprop x11-utils" "/usr/bin/python3 python3")
set(MORVATH_TEST_TOOLS_real_display ${MORVATH_TEST_TOOLS_display})
set(MORVATH_TEST_TOOLS_package ${MORVATH_TEST_TOOLS_display} "dpkg-shlibdeps dpkg-dev" "file file"
    "desktop-file-validate desktop-file-utils" "appstreamcli appstream")
set(MORVATH_TEST_TOOLS_wayland ${MORVATH_TEST_TOOLS_display} "mutter mutter" "Xwayland xwayland"
    "sway sway" "swaymsg sway" "weston weston" "grim grim" "wtype wtype" "xrdb x11-xserver-utils"
    "dbus-daemon dbus-daemon" "setpriv util-linux" "md5sum coreutils"
    "@QT_PLUGINS@/platforms/libqwayland-generic.so qt6-wayland")
set(MORVATH_TEST_TOOLS_input_method ${MORVATH_TEST_TOOLS_display} "xclip xclip"
    "dbus-launch dbus-x11" "dbus-send dbus-bin" "fcitx5 fcitx5" "fcitx5-remote fcitx5"
    "/usr/share/fcitx5/inputmethod/pinyin.conf fcitx5-chinese-addons"
    "/usr/share/fcitx5/addon/fullwidth.conf fcitx5-module-fullwidth"
    "@QT_PLUGINS@/platforminputcontexts/libfcitx5platforminputcontextplugin.so fcitx5-frontend-qt6")

set(MORVATH_TESTS_WITH_TOOLS format clazy shellcheck kit_source windows_resources real_display
    package wayland input_method)

# As a script: every package above, once, a line each.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    set(_packages ${MORVATH_TEST_BUILD_PACKAGES})
    foreach(test IN LISTS MORVATH_TESTS_WITH_TOOLS)
        foreach(pair IN LISTS MORVATH_TEST_TOOLS_${test})
            string(REGEX REPLACE "^.* " "" package "${pair}")
            list(APPEND _packages "${package}")
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES _packages)
    list(JOIN _packages "\n" _packages)
    message("${_packages}")
endif()
