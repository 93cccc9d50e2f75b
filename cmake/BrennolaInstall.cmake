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
    foreach(size IN ITEMS 16 32 48 64 128 256)
        install(FILES "${data}/icons/${size}/MAINICON.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${BRENNOLA_APP_ID}.png)
    endforeach()
endif()
