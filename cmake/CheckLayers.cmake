# The layer check: every quoted include in platform/, lib/ and app/ points
# to its own folder or to a folder of a lower layer. That keeps the include
# graph of these folders free of cycles, and the platform layer one-way.
# Run as: cmake -DROOT=<source tree> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

# Folder and layer, lowest first. Folders of one layer may not include each
# other.
set(layers
    "lib/runtime:0"
    "platform/base:1"
    "platform/gdi:2"
    "platform/core:3"
    "platform/gl:4"
    "platform/sdl:5" "platform/null:5"
    "platform:6"
    "lib/buttons:7" "lib/texture:7"
    "lib/window:8"
    "lib/render:9"
    "lib/effects:10"
    "lib/effects/flame:11"
    "app:12")

# Headers private to their own folder, whatever the layers: the core's
# inner parts (the layers above read platform/core/window_records.h), GL's
# and the SDL backend's.
set(private_headers
    "platform/core/internal.h"
    "platform/gl/internal.h"
    "platform/sdl/internal.h")

# The folder of a path relative to ROOT, the deepest one listed above.
function(folder_of path out)
    set(best "")
    foreach(entry IN LISTS layers)
        string(REPLACE ":" ";" pair "${entry}")
        list(GET pair 0 folder)
        string(LENGTH "${folder}" n)
        string(LENGTH "${best}" m)
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0 AND n GREATER m)
            set(best "${folder}")
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

function(layer_of folder out)
    foreach(entry IN LISTS layers)
        string(REPLACE ":" ";" pair "${entry}")
        list(GET pair 0 name)
        list(GET pair 1 rank)
        if(name STREQUAL folder)
            set(${out} ${rank} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}
    ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp
    ${ROOT}/lib/*.h ${ROOT}/lib/*.cpp
    ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
set(faults "")
foreach(file IN LISTS files)
    folder_of(${file} from)
    layer_of("${from}" from_rank)
    file(STRINGS ${ROOT}/${file} includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target "${line}")
        # lib/ headers are included relative to lib/, the rest to the root;
        # a name found in neither is the including folder's own.
        if(EXISTS ${ROOT}/lib/${target})
            set(target lib/${target})
        elseif(NOT EXISTS ${ROOT}/${target})
            continue()
        endif()
        folder_of(${target} to)
        if(to STREQUAL from)
            continue()
        endif()
        if(target IN_LIST private_headers)
            list(APPEND faults "${file} includes ${target}: private to ${to}")
            continue()
        endif()
        layer_of("${to}" to_rank)
        if(to_rank STREQUAL "" OR NOT to_rank LESS from_rank)
            list(APPEND faults "${file} includes ${target}: ${from} may not depend on ${to}")
        endif()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
