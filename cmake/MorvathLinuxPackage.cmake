# Linux: the program, its desktop entry, metainfo and icons under the install
# prefix (`cmake --install`), and the .deb made of them
# (`cmake --build build --target package`).
include(GNUInstallDirs)
set(_resources "${PROJECT_SOURCE_DIR}/resources")
install(TARGETS morvath RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PROJECT_BINARY_DIR}/resources/${MORVATH_APP_ID}.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_BINARY_DIR}/resources/${MORVATH_APP_ID}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
    install(FILES "${_resources}/icons/morvath-${size}.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
        RENAME "${MORVATH_APP_ID}.png")
endforeach()
install(FILES "${_resources}/icons/morvath.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
    RENAME "${MORVATH_APP_ID}.svg")
unset(_resources)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvath)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Morvath")
set(CPACK_PACKAGE_CONTACT "Morvath developers <developers@${MORVATH_HOME_PAGE_HOST}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "golden-section retracement calculator for traders")
set(CPACK_PACKAGE_DESCRIPTION
    "Type the high and the low of the latest price swing; one button fills a
column of seven support prices, another a column of seven resistance
prices, at the golden-section ratios 0.191, 0.382, 0.5, 0.618 and 0.809.
One fixed-size window with Simplified Chinese texts; every digit exact.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MORVATH_HOME_PAGE_ADDRESS}")
# Library dependencies come from dpkg-shlibdeps; the window needs a Song/Ming
# style CJK font besides, the platform plugin to show itself, and Qt's
# translations for its standard texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-arphic-gbsn00lp | fonts-arphic-uming | fonts-noto-cjk, qt6-qpa-plugins, qt6-translations-l10n")
# Qt's Wayland platform, for the desktops that frame Wayland windows
# themselves (KDE Plasma, sway); without it the window goes through XWayland
# there too, as it does on GNOME.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
