# Windows: the program's folder, Morvath.exe with the Qt DLLs, the plugins it
# loads, Qt's Chinese translations and the licences, laid out at build time
# beside the program (so build-windows/Morvath.exe runs as it is) and by
# `cmake --install` for the zip and the installer.
set_target_properties(morvath PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")

# Qt's Simplified Chinese texts, the window's language, come with the kit, of
# the same Qt as its DLLs.
set(_translations "${QT6_INSTALL_PREFIX}/translations/qtbase_zh_CN.qm")
foreach(file IN LISTS _translations)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${file} is missing: the Qt kit is not one that scripts/windows-kit.sh made")
    endif()
endforeach()

set(_dlls $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
set(_platform $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
set(_style $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
set(_licenses "${QT6_INSTALL_PREFIX}/licenses")

# A few lines in Chinese on what Morvath is, its use of Qt under the LGPL and
# where Qt's source is; for Notepad, even Windows 7's: UTF-8 with a byte-order
# mark and CRLF line ends.
file(STRINGS "${_licenses}/SOURCE.txt" _source LIMIT_COUNT 1 REGEX "^Qt ")
string(REGEX REPLACE "^Qt ([^:]+):.*" "\\1" MORVATH_QT_SOURCE "${_source}")
set(MORVATH_QT_VERSION "${Qt6_VERSION}")
file(READ "${PROJECT_SOURCE_DIR}/resources/windows/licenses-note.txt.in" _note)
string(CONFIGURE "${_note}" _note @ONLY)
string(REPLACE "\n" "\r\n" _note "${_note}")
string(ASCII 239 187 191 _bom)
set(_note_file "${PROJECT_BINARY_DIR}/generated/licenses-note.txt")
file(CONFIGURE OUTPUT "${_note_file}" CONTENT "${_bom}${_note}")

set(_dir "${PROJECT_BINARY_DIR}")
add_custom_target(morvath_folder ALL
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${_dlls} "${_dir}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dir}/platforms" "${_dir}/styles"
        "${_dir}/translations"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${_platform} "${_dir}/platforms"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${_style} "${_dir}/styles"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${_translations} "${_dir}/translations"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${_licenses}" "${_dir}/licenses/qt"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${_note_file}" "${_dir}/licenses/README.txt"
    COMMENT "Laying out the program folder"
    VERBATIM)
add_dependencies(morvath_folder morvath)

install(TARGETS morvath RUNTIME DESTINATION .)
install(FILES ${_dlls} DESTINATION .)
install(FILES ${_platform} DESTINATION platforms)
install(FILES ${_style} DESTINATION styles)
install(FILES ${_translations} DESTINATION translations)
install(DIRECTORY "${_licenses}/" DESTINATION licenses/qt)
install(FILES "${_note_file}" DESTINATION licenses RENAME README.txt)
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
unset(_source)
unset(_note)
unset(_note_file)
unset(_bom)
unset(_dir)

# morvath_makensis(OUT_VAR VERSION OUTFILE): the command that makes the
# installer of the staged program folder as VERSION (the tests make it as
# other versions too, to see how it compares them).
find_program(MORVATH_MAKENSIS makensis)
set(MORVATH_PUBLISHER "Morvath")
set(MORVATH_STAGE "${PROJECT_BINARY_DIR}/stage")
function(morvath_makensis out_var version outfile)
    morvath_display_version("${version}" display)
    set(nsis "${PROJECT_SOURCE_DIR}/resources/windows")
    # makensis reads its arguments in the locale's charset, and the texts
    # are Chinese: a UTF-8 locale whatever the caller's (LANG may be unset).
    set(${out_var} "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8
        "${MORVATH_MAKENSIS}" -V2 -INPUTCHARSET UTF8
        "-DVERSION=${version}" "-DDISPLAY_VERSION=${display}"
        "-DPUBLISHER=${MORVATH_PUBLISHER}" "-DDESCRIPTION=${MORVATH_FILE_DESCRIPTION}"
        "-DSUMMARY=Morvath 是${MORVATH_SUMMARY}" "-DSIDE_IMAGE_DIR=${nsis}"
        "-DHOME_PAGE=${MORVATH_HOME_PAGE_ADDRESS}"
        "-DFILES=${MORVATH_STAGE}/files.nsh" "-DMANIFEST=${MORVATH_STAGE}/uninstall.files"
        "-DICON=${PROJECT_SOURCE_DIR}/resources/icons/morvath.ico"
        "-DOUTFILE=${outfile}" "${nsis}/morvath.nsi"
        PARENT_SCOPE)
endfunction()

# `cmake --build build-windows --target dist`: the portable zip and the
# installer in dist/.
set(_dist "${PROJECT_BINARY_DIR}/dist")
set(_name "Morvath-${MORVATH_DISPLAY_VERSION}-win64")
morvath_makensis(_makensis "${PROJECT_VERSION}" "${_dist}/${_name}-setup.exe")
add_custom_target(dist
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${MORVATH_STAGE}" "${_dist}"
    COMMAND "${CMAKE_COMMAND}" --install "${PROJECT_BINARY_DIR}" --prefix "${MORVATH_STAGE}/Morvath"
        --strip
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dist}"
    COMMAND "${CMAKE_COMMAND}" -E chdir "${MORVATH_STAGE}"
        "${CMAKE_COMMAND}" -E tar cf "${_dist}/${_name}.zip" --format=zip Morvath
    COMMAND "${CMAKE_COMMAND}" -DSOURCE=${MORVATH_STAGE}/Morvath -DFILES=${MORVATH_STAGE}/files.nsh
        -DMANIFEST=${MORVATH_STAGE}/uninstall.files -P "${PROJECT_SOURCE_DIR}/cmake/nsis_lists.cmake"
    COMMAND ${_makensis}
    DEPENDS morvath morvath_folder
    COMMENT "Making the zip and the installer in ${_dist}"
    VERBATIM)
unset(_dist)
unset(_name)
unset(_makensis)
