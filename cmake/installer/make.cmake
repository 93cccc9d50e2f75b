# Makes the Windows installer: installs the build into a staging folder,
# writes the installer's two lists of it (the files to write, and what to
# remove again, deepest first) and runs makensis on brennola.nsi.
#
#   cmake -DBUILD_DIR=... -DSTAGE=... -DOUTFILE=... -DMAKENSIS=... -DVERSION=...
#         -DICON=... -P make.cmake
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}" --strip
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT files)
set(install "")
set(remove "")
set(folders "")
set(current "-")
set(bytes 0)
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    string(REPLACE "/" "\\" windows_folder "${folder}")
    if(NOT folder STREQUAL current)
        if(folder)
            string(APPEND install "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
        else()
            string(APPEND install "SetOutPath \"$INSTDIR\"\n")
        endif()
        set(current "${folder}")
        # Every folder on the way, so that each is removed when empty.
        set(path "${folder}")
        while(path)
            list(APPEND folders "${path}")
            get_filename_component(path "${path}" DIRECTORY)
        endwhile()
    endif()
    string(APPEND install "File \"${STAGE}/${file}\"\n")
    string(APPEND remove "Delete \"$INSTDIR\\${windows_file}\"\n")
    file(SIZE "${STAGE}/${file}" size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()
list(REMOVE_DUPLICATES folders)
# Deepest first: a folder is removed after everything in it.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND remove "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
math(EXPR kilobytes "(${bytes} + 1023) / 1024")

get_filename_component(lists "${OUTFILE}" DIRECTORY)
file(WRITE "${lists}/installer-files.nsh" "${install}")
file(WRITE "${lists}/installer-remove.nsh" "${remove}")
execute_process(
    COMMAND "${MAKENSIS}" -V2 -NOCD
        "-DVERSION=${VERSION}" "-DOUTFILE=${OUTFILE}" "-DICON=${ICON}"
        "-DFILES=${lists}/installer-files.nsh" "-DREMOVE=${lists}/installer-remove.nsh"
        "-DSIZE_KB=${kilobytes}" "${CMAKE_CURRENT_LIST_DIR}/brennola.nsi"
    COMMAND_ERROR_IS_FATAL ANY)
