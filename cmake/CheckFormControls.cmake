# The names of the controls that the calculations read and write are written
# once, beside the interface through which they do (namespace control in
# calc/mixture.h). The window meets them in its form description: this
# checks that the form has a control of each name, of a kind whose text the
# window hands to the calculations. Run when the window is built, and fails
# the build naming the control.
#
#   cmake -DNAMES=calc/mixture.h -DFORM=ui/Unit1.ui -DKINDS=kind,... [-DSTAMP=file]
#         -P CheckFormControls.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable IN ITEMS NAMES FORM KINDS)
    if(NOT ${variable})
        message(FATAL_ERROR "CheckFormControls: ${variable} is not given")
    endif()
endforeach()

string(REPLACE "," ";" KINDS "${KINDS}")

# The names: the string constants of namespace control, each named as its
# text (so that the code reads control::EdtBenzin where the form says
# EdtBenzin).
file(READ "${NAMES}" header)
string(REGEX MATCH "namespace control {(.*)} *// namespace control" list "${header}")
string(REGEX MATCHALL "std::string_view [A-Za-z0-9_]+ = \"[^\"]*\"" constants
    "${CMAKE_MATCH_1}")
if(NOT constants)
    message(FATAL_ERROR "${NAMES}: no control names found in namespace control")
endif()
set(names)
foreach(constant IN LISTS constants)
    string(REGEX MATCH "std::string_view ([A-Za-z0-9_]+) = \"([^\"]*)\"" _ "${constant}")
    if(NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
        message(FATAL_ERROR
            "${NAMES}: control::${CMAKE_MATCH_1} names \"${CMAKE_MATCH_2}\", not its own name")
    endif()
    list(APPEND names "${CMAKE_MATCH_1}")
endforeach()

# The form's widgets as Designer and uic write them: <widget class="..." name="...">.
file(READ "${FORM}" form)
string(REGEX MATCHALL "<widget class=\"[^\"]+\" name=\"[^\"]+\"" widgets "${form}")
foreach(name IN LISTS names)
    set(kind)
    foreach(widget IN LISTS widgets)
        if(widget MATCHES "class=\"([^\"]+)\" name=\"${name}\"$")
            set(kind "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(NOT kind)
        message(FATAL_ERROR "${FORM} has no control ${name}, which the calculations use")
    endif()
    if(NOT kind IN_LIST KINDS)
        list(JOIN KINDS ", " kinds)
        message(FATAL_ERROR "${FORM}: ${name} is a ${kind}, whose text the window does not "
            "hand to the calculations (${kinds})")
    endif()
endforeach()

if(STAMP)
    file(TOUCH "${STAMP}")
endif()
