# Where a desktop finds the program: the executable, its desktop entry, its
# icon in the hicolor theme and its AppStream metainfo, all under the one
# reverse-DNS id. Every destination is relative to the install prefix.
install(TARGETS brennola RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Compresses FILE into FILE.gz as Debian wants it: best, without a name or
# time stamp, so that two builds give the same bytes.
function(brennola_gzip file)
    find_program(BRENNOLA_GZIP gzip REQUIRED)
    execute_process(
        COMMAND ${BRENNOLA_GZIP} -9nf "${file}"
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(UNIX AND NOT APPLE)
    set(data "${PROJECT_SOURCE_DIR}/data")
    install(FILES "${data}/${BRENNOLA_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    set(metainfo "${PROJECT_BINARY_DIR}/${BRENNOLA_APP_ID}.metainfo.xml")
    configure_file("${data}/${BRENNOLA_APP_ID}.metainfo.xml.in" "${metainfo}" @ONLY)
    install(FILES "${metainfo}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES "${data}/icons/${BRENNOLA_APP_ID}.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    # The manual page, compressed as Debian installs them.
    configure_file("${data}/brennola.1.in" "${PROJECT_BINARY_DIR}/brennola.1" @ONLY)
    brennola_gzip("${PROJECT_BINARY_DIR}/brennola.1")
    install(FILES "${PROJECT_BINARY_DIR}/brennola.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    foreach(size IN LISTS BRENNOLA_ICON_SIZES)
        install(FILES "${data}/icons/${size}/MAINICON.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${BRENNOLA_APP_ID}.png)
    endforeach()
endif()
