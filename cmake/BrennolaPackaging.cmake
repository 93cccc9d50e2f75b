# The Debian package, made by `cpack -G DEB` in the build directory. Its
# dependencies come from dpkg-shlibdeps reading the installed program, so
# they follow whatever Qt and C++ runtime it was linked against.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "brennola")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Brennola-Entwickler <brennola@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
# A cross build is packaged for the architecture it is built for; CPack
# would ask dpkg, which names the build machine's. dpkg-shlibdeps finds the
# libraries of that architecture by itself (multiarch).
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
    find_program(BRENNOLA_DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
    execute_process(
        COMMAND ${BRENNOLA_DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION "math")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window font's stand-in and Qt's German translation are no libraries, so
# dpkg-shlibdeps cannot find them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Mischrechner für Zweitaktgemisch (two-stroke fuel mixing calculator)")
# CPack indents these lines for the control file and turns the empty one into
# the paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Brennola berechnet die Ölmenge in ganzen Millilitern für eine Benzinmenge
und ein Mischungsverhältnis von 1:n, und mit dem Benzinpreis sowie Preis
und Größe einer Ölpackung den Preis eines Liters Gemisch.

Brennola works out how much two-stroke oil a given amount of petrol needs
at a ratio of 1:n, and what one litre of the mixture costs.")

# A Debian package carries its copyright and changelog in its doc directory;
# the changelog in Debian's format, compressed without a time stamp. Its
# release is the metainfo's, at noon UTC.
if(UNIX AND NOT APPLE)
    execute_process(
        COMMAND date -u -R -d "${BRENNOLA_RELEASE_DATE} 12:00:00"
        OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(doc "${PROJECT_BINARY_DIR}/packaging/doc")
    file(WRITE "${doc}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Brennola

Files: *
Copyright: 2026 Brennola-Entwickler
License: LicenseRef-proprietary
 Alle Rechte vorbehalten. All rights reserved.
")
    file(WRITE "${doc}/changelog"
"brennola (${PROJECT_VERSION}) unstable; urgency=medium

  * Erste Ausgabe: Ölmenge und Preis eines Liters Gemisch.

 -- ${CPACK_PACKAGE_CONTACT}  ${release_date}
")
    brennola_gzip("${doc}/changelog")
    install(FILES "${doc}/copyright" "${doc}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

include(CPack)
