# The Windows program as a user gets it: installed into one folder with the
# Qt DLLs and plugins it loads, the compiler's runtime DLLs, Qt's German
# catalogue and Qt's licence texts, and packed by NSIS into
# Brennola-VERSION-setup.exe in the build directory (cmake/installer/).
install(TARGETS brennola RUNTIME DESTINATION .)
install(FILES "${PROJECT_SOURCE_DIR}/cmake/installer/qt.conf" DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
    DESTINATION plugins/platforms)
# The native look: the style the toolkit chooses on Windows.
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin DESTINATION plugins/styles)
install(FILES ${BRENNOLA_MINGW_RUNTIME} DESTINATION .)
install(FILES "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_de.qm"
    DESTINATION translations)
install(DIRECTORY "${QT6_INSTALL_PREFIX}/licenses/" DESTINATION licenses/Qt)

find_program(BRENNOLA_MAKENSIS makensis)
if(BRENNOLA_MAKENSIS)
    set(BRENNOLA_INSTALLER "${PROJECT_BINARY_DIR}/Brennola-${PROJECT_VERSION}-setup.exe")
    add_custom_command(OUTPUT "${BRENNOLA_INSTALLER}"
        COMMAND "${CMAKE_COMMAND}"
            "-DBUILD_DIR=${PROJECT_BINARY_DIR}"
            "-DSTAGE=${PROJECT_BINARY_DIR}/installer-stage"
            "-DOUTFILE=${BRENNOLA_INSTALLER}"
            "-DMAKENSIS=${BRENNOLA_MAKENSIS}"
            "-DVERSION=${PROJECT_VERSION}"
            "-DICON=${PROJECT_SOURCE_DIR}/data/icons/brennola.ico"
            -P "${PROJECT_SOURCE_DIR}/cmake/installer/make.cmake"
        DEPENDS brennola
            "${PROJECT_SOURCE_DIR}/cmake/installer/make.cmake"
            "${PROJECT_SOURCE_DIR}/cmake/installer/brennola.nsi"
            "${PROJECT_SOURCE_DIR}/cmake/installer/qt.conf"
        COMMENT "Making the installer ${BRENNOLA_INSTALLER}"
        VERBATIM)
    add_custom_target(brennola_installer ALL DEPENDS "${BRENNOLA_INSTALLER}")
endif()
