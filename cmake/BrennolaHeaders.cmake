# Each library publishes its own folder and nothing beside it. Its headers are
# included as "FOLDER/header.h" through an include root of the library's own
# in the build tree, which holds one link, FOLDER, to that folder (or, with
# HEADERS, a folder FOLDER of links to those headers alone). With the source
# root on the include path instead, every library would see every other's
# headers, those above it too: a library reaches only what it links.
#
#   brennola_publish_headers(TARGET [DIRECTORY folder] [HEADERS header...])
#
# DIRECTORY is the folder to publish (the current source folder by default).
function(brennola_publish_headers target)
    cmake_parse_arguments(ARG "" "DIRECTORY" "HEADERS" ${ARGN})
    if(NOT ARG_DIRECTORY)
        set(ARG_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    get_filename_component(name "${ARG_DIRECTORY}" NAME)
    set(root "${PROJECT_BINARY_DIR}/include/${target}")
    set(link "${root}/${name}")
    file(MAKE_DIRECTORY "${root}")
    if(ARG_HEADERS)
        # A link to the whole folder, from an earlier configuration, would
        # take the header links into the source folder itself.
        if(IS_SYMLINK "${link}")
            file(REMOVE "${link}")
        endif()
        file(MAKE_DIRECTORY "${link}")
        foreach(header IN LISTS ARG_HEADERS)
            file(CREATE_LINK "${ARG_DIRECTORY}/${header}" "${link}/${header}" SYMBOLIC)
        endforeach()
    else()
        if(IS_DIRECTORY "${link}" AND NOT IS_SYMLINK "${link}")
            file(REMOVE_RECURSE "${link}")
        endif()
        file(CREATE_LINK "${ARG_DIRECTORY}" "${link}" SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()
