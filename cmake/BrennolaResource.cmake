# The Windows resource of the program: the icon "MAINICON" and the version
# record, written on every platform (and without the window, too), so that
# the resource can be checked where no Windows program is built.
string(REPLACE "." "," BRENNOLA_VERSION_COMMAS "${PROJECT_VERSION}")
set(BRENNOLA_RESOURCE_SCRIPT "${PROJECT_BINARY_DIR}/program/brennola.rc")
configure_file("${PROJECT_SOURCE_DIR}/program/brennola.rc.in" "${BRENNOLA_RESOURCE_SCRIPT}" @ONLY)
