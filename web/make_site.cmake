# Puts the web page together in SITE beside the module (brennola-core.js and
# .wasm, already there): the page's files, the icons, and the service worker
# with the list of every file and a cache name made from their contents, so
# that a changed file reaches a phone that has the page already.
#
#   cmake -DSOURCE_DIR=web/page -DICONS_DIR=data/icons -DICON_SIZES=192,512 \
#       -DSITE=... -DVERSION=... -P make_site.cmake
foreach(file index.html brennola.css brennola.js)
    configure_file("${SOURCE_DIR}/${file}" "${SITE}/${file}" COPYONLY)
endforeach()
set(files index.html brennola.css brennola.js brennola-core.js brennola-core.wasm
    manifest.webmanifest icons/brennola.svg)

# The icons, and the manifest's list of them.
file(MAKE_DIRECTORY "${SITE}/icons")
configure_file("${ICONS_DIR}/de.brennola.Brennola.svg" "${SITE}/icons/brennola.svg" COPYONLY)
set(BRENNOLA_ICONS "{ \"src\": \"icons/brennola.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\" }")
string(REPLACE "," ";" sizes "${ICON_SIZES}")
foreach(size IN LISTS sizes)
    set(icon "icons/brennola-${size}.png")
    configure_file("${ICONS_DIR}/${size}/MAINICON.png" "${SITE}/${icon}" COPYONLY)
    list(APPEND files "${icon}")
    string(APPEND BRENNOLA_ICONS
        ",\n    { \"src\": \"${icon}\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\" }")
endforeach()
configure_file("${SOURCE_DIR}/manifest.webmanifest" "${SITE}/manifest.webmanifest" @ONLY)
set(contents "")
set(list "\"./\"")
foreach(file IN LISTS files)
    if(NOT EXISTS "${SITE}/${file}")
        message(FATAL_ERROR "The site lacks ${file}")
    endif()
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND contents "${file} ${hash}\n")
    string(APPEND list ", \"${file}\"")
endforeach()
string(SHA256 hash "${contents}")
string(SUBSTRING "${hash}" 0 16 hash)
set(BRENNOLA_CACHE "brennola-${VERSION}-${hash}")
set(BRENNOLA_FILES "${list}")
configure_file("${SOURCE_DIR}/sw.js" "${SITE}/sw.js" @ONLY)
file(TOUCH "${SITE}/site.stamp")
