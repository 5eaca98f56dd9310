# The installer made again, by the very command the dist target runs, from
# two copies of the program folder under other folder names, one of them with
# other file times: all three byte for byte the same.
# usage: cmake -DSTAGE=dir -DOUTFILE=setup.exe -DWORK=dir -DCOMMAND=arg|arg|... -P reproducible_installer.cmake
string(REPLACE "|" ";" COMMAND "${COMMAND}")
file(REMOVE_RECURSE "${WORK}")
set(made "${OUTFILE}")
foreach(copy IN ITEMS one a-much-longer-folder-name)
    set(dir "${WORK}/${copy}")
    file(MAKE_DIRECTORY "${dir}")
    # file(COPY) keeps the files' times; the second copy gets new ones.
    file(COPY "${STAGE}/Morvath" DESTINATION "${dir}/stage")
    if(copy STREQUAL "a-much-longer-folder-name")
        file(GLOB_RECURSE files "${dir}/stage/*")
        execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1)
        file(TOUCH ${files})
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${dir}/stage/Morvath"
        "-DFILES=${dir}/stage/files.nsh" "-DMANIFEST=${dir}/stage/uninstall.files"
        -P "${CMAKE_CURRENT_LIST_DIR}/../../cmake/nsis_lists.cmake" COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "${STAGE}" "${dir}/stage" command "${COMMAND}")
    string(REPLACE "${OUTFILE}" "${dir}/made-again.exe" command "${command}")
    execute_process(COMMAND ${command} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "makensis failed in ${dir}")
    endif()
    list(APPEND made "${dir}/made-again.exe")
endforeach()
set(first "")
foreach(installer IN LISTS made)
    file(SHA256 "${installer}" hash)
    file(SIZE "${installer}" size)
    message(STATUS "${installer}: ${size} bytes, SHA-256 ${hash}")
    if(first STREQUAL "")
        set(first "${hash}")
    elseif(NOT hash STREQUAL first)
        message(FATAL_ERROR "${installer} differs from ${OUTFILE}")
    endif()
endforeach()
