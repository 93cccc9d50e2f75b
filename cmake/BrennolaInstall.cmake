# Where a desktop finds the program: the executable, its desktop entry, its
# icon in the hicolor theme and its AppStream metainfo, all under the one
# reverse-DNS id. Every destination is relative to the install prefix.
install(TARGETS brennola RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    set(data "${PROJECT_SOURCE_DIR}/data")
    install(FILES "${data}/${BRENNOLA_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES "${data}/${BRENNOLA_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES "${data}/icons/${BRENNOLA_APP_ID}.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    # The manual page, compressed as Debian installs them.
    find_program(BRENNOLA_GZIP gzip REQUIRED)
    set(manual "${PROJECT_BINARY_DIR}/brennola.1.gz")
    execute_process(
        COMMAND ${BRENNOLA_GZIP} -9nc "${data}/brennola.1"
        OUTPUT_FILE "${manual}"
        COMMAND_ERROR_IS_FATAL ANY)
    install(FILES "${manual}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    foreach(size IN ITEMS 16 32 48 64 128 256)
        install(FILES "${data}/icons/${size}/MAINICON.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${BRENNOLA_APP_ID}.png)
    endforeach()
endif()
