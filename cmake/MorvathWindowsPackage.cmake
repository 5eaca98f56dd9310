# Windows: the program's folder, Morvath.exe with the Qt DLLs, the plugins it
# loads, Qt's Chinese translations and the licences, laid out at build time
# beside the program (so build-windows/Morvath.exe runs as it is) and by
# `cmake --install` for the zip and the installer.
set_target_properties(morvath PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")

# Qt's Chinese texts come with the kit, of the same Qt as its DLLs.
set(_translations
    "${QT6_INSTALL_PREFIX}/translations/qtbase_zh_CN.qm"
    "${QT6_INSTALL_PREFIX}/translations/qtbase_zh_TW.qm")
foreach(file IN LISTS _translations)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is missing: the Qt kit is not one that scripts/windows-kit.sh made")
    endif()
endforeach()

set(_dlls $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
set(_platform $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
set(_style $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
set(_licenses "${QT6_INSTALL_PREFIX}/licenses")

set(_dir "${PROJECT_BINARY_DIR}")
add_custom_target(morvath_folder ALL
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${_dlls} "${_dir}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dir}/platforms" "${_dir}/styles"
        "${_dir}/translations"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${_platform} "${_dir}/platforms"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${_style} "${_dir}/styles"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${_translations} "${_dir}/translations"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${_licenses}" "${_dir}/licenses/qt"
    COMMENT "Laying out the program folder"
    VERBATIM)
add_dependencies(morvath_folder morvath)

install(TARGETS morvath RUNTIME DESTINATION .)
install(FILES ${_dlls} DESTINATION .)
install(FILES ${_platform} DESTINATION platforms)
install(FILES ${_style} DESTINATION styles)
install(FILES ${_translations} DESTINATION translations)
install(DIRECTORY "${_licenses}/" DESTINATION licenses/qt)
# `--strip` strips Qt's DLLs too: the GCC runtime linked into them brings
# debug sections, a third of their size.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE dlls \"\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(dll IN LISTS dlls)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

unset(_translations)
unset(_dlls)
unset(_platform)
unset(_style)
unset(_licenses)
unset(_dir)

# `cmake --build build-windows --target dist`: the portable zip and the
# installer in dist/.
find_program(MORVATH_MAKENSIS makensis)
set(MORVATH_PUBLISHER "Morvath")
set(_stage "${PROJECT_BINARY_DIR}/stage")
set(_dist "${PROJECT_BINARY_DIR}/dist")
set(_name "Morvath-${MORVATH_DISPLAY_VERSION}-win64")
set(_nsis "${PROJECT_SOURCE_DIR}/resources/windows")
add_custom_target(dist
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${_stage}" "${_dist}"
    COMMAND "${CMAKE_COMMAND}" --install "${PROJECT_BINARY_DIR}" --prefix "${_stage}/Morvath"
        --strip
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dist}"
    COMMAND "${CMAKE_COMMAND}" -E chdir "${_stage}"
        "${CMAKE_COMMAND}" -E tar cf "${_dist}/${_name}.zip" --format=zip Morvath
    COMMAND "${CMAKE_COMMAND}" -DSOURCE=${_stage}/Morvath -DFILES=${_stage}/files.nsh
        -DMANIFEST=${_stage}/uninstall.files -P "${_nsis}/nsis_lists.cmake"
    COMMAND "${MORVATH_MAKENSIS}" -V2 -INPUTCHARSET UTF8
        "-DVERSION=${PROJECT_VERSION}"
        "-DDISPLAY_VERSION=${MORVATH_DISPLAY_VERSION}"
        "-DPUBLISHER=${MORVATH_PUBLISHER}" "-DDESCRIPTION=${MORVATH_FILE_DESCRIPTION}"
        "-DHOME_PAGE=${MORVATH_HOME_PAGE_ADDRESS}"
        "-DFILES=${_stage}/files.nsh" "-DMANIFEST=${_stage}/uninstall.files"
        "-DICON=${PROJECT_SOURCE_DIR}/resources/icons/morvath.ico"
        "-DOUTFILE=${_dist}/${_name}-setup.exe"
        "${_nsis}/morvath.nsi"
    DEPENDS morvath morvath_folder
    COMMENT "Making the zip and the installer in ${_dist}"
    VERBATIM)
unset(_stage)
unset(_dist)
unset(_name)
unset(_nsis)
