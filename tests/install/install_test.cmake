# Installs the build ZIRU_BUILD_DIR into a fresh prefix under ZIRU_WORK_DIR,
# then builds the example host program in a folder of its own against the
# installed copy, once with find_package(ziru) and once with pkg-config, and
# runs it from the assets folder with scripted input: a command key, the
# scale-lock key, a right click, then Escape. Fails on any step's failure,
# a non-zero exit or a missing reaction.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

set(prefix ${ZIRU_WORK_DIR}/prefix)
set(host ${ZIRU_WORK_DIR}/host)
file(REMOVE_RECURSE ${ZIRU_WORK_DIR})
file(MAKE_DIRECTORY ${host})

# ===== Install ==============================================================
run(${CMAKE_COMMAND} --install ${ZIRU_BUILD_DIR} --prefix ${prefix})
set(inc ${ZIRU_INCLUDEDIR}/ziru)
set(lib ${ZIRU_LIBDIR})
foreach(file ${inc}/window/window.h ${inc}/platform/win.h ${inc}/effects/flame/flame.h
             ${inc}/texture/tga_texture.h ${lib}/cmake/ziru/ziruConfig.cmake
             ${lib}/cmake/ziru/ziruConfigVersion.cmake ${lib}/cmake/ziru/ziruTargets.cmake
             ${lib}/pkgconfig/ziru.pc)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
# One library, static or shared (with its development link), holding every
# module; the modules are not installed one by one.
if(ZIRU_SHARED)
    set(library ${lib}/libziru.so)
else()
    set(library ${lib}/libziru.a)
endif()
if(NOT EXISTS ${prefix}/${library})
    message(FATAL_ERROR "not installed: ${library}")
endif()
file(GLOB modules ${prefix}/${lib}/libziru_*)
if(modules)
    message(FATAL_ERROR "modules installed one by one: ${modules}")
endif()
# The pkg-config file names the prefix it was installed into.
file(STRINGS ${prefix}/${lib}/pkgconfig/ziru.pc pc_prefix REGEX "^prefix=")
if(NOT pc_prefix STREQUAL "prefix=${prefix}")
    message(FATAL_ERROR "ziru.pc says ${pc_prefix}, installed into ${prefix}")
endif()

# The demo's program is installed (tests/install/install_demo_test.cmake
# runs it), the scene library, tools and tests are not.
file(GLOB extras ${prefix}/${lib}/libziru_app* ${prefix}/bin/*test* ${prefix}/bin/snapshot)
if(extras)
    message(FATAL_ERROR "installed beyond the library and the demo: ${extras}")
endif()

# Of the platform layer only what a program calls: no internal records, no
# backend seam, no test hooks.
file(GLOB_RECURSE platform_headers RELATIVE ${prefix}/${inc}/platform ${prefix}/${inc}/platform/*)
list(SORT platform_headers)
set(public_headers base/gdi_types.h base/message_types.h base/types.h base/window_types.h
    core/core.h core/messagebox.h gdi/gdi.h gl/gl.h sdl/sdl.h win.h)
if(NOT platform_headers STREQUAL public_headers)
    message(FATAL_ERROR "installed platform headers: ${platform_headers}\nexpected: ${public_headers}")
endif()

# ===== A host program with find_package ======================================
# It asks for no C++ standard: the package's targets carry C++20.
set(flags "")
if(ZIRU_SANITIZE)
    set(flags "-fsanitize=${ZIRU_SANITIZE}")
endif()
file(WRITE ${host}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(host LANGUAGES CXX)
find_package(ziru 0.1 REQUIRED)
add_executable(host_flame ${ZIRU_SOURCE_DIR}/examples/host/host_flame.cpp)
target_link_libraries(host_flame PRIVATE ziru::flame ziru::render ziru::texture ziru::window)
")
run(${CMAKE_COMMAND} -S ${host} -B ${host}/build -G ${ZIRU_GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${ZIRU_CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
run(${CMAKE_COMMAND} --build ${host}/build)

# ===== The same program with pkg-config ======================================
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/${lib}/pkgconfig)
run(${PKG_CONFIG} --cflags --libs ziru)
# Shared libraries outside the system's folders: the program is told where.
set(rpath "")
if(ZIRU_SHARED)
    set(rpath "-Wl,-rpath,${prefix}/${lib}")
endif()
string(STRIP "${RUN_OUTPUT}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(san_flags UNIX_COMMAND "${flags}")
run(${ZIRU_CXX_COMPILER} -std=c++20 ${san_flags} ${ZIRU_SOURCE_DIR}/examples/host/host_flame.cpp
    -o ${host}/host_flame_pc ${pc_flags} ${rpath})

# ===== Run both from the assets folder =======================================
# By frame: Up (0x26) in frame 5 posts the menu's "windier" command, L
# (0x4C) in frame 10 its scale lock; a right click in frames 15 and 16 opens
# the mouse menu, where Down (0x28) in frame 20 and Return (0x0D) in frame
# 25 (frames of the menu loop) choose its first item, the next length; Alt
# (0x12) in frame 40 then F (0x46) open the bar's Flame menu and C (0x43)
# chooses Calmer; Escape (0x1B) in frame 80 ends the program.
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{ZIRU_TEST_EVENTS} "5:key:0x26;10:key:0x4C;15:down:R,100,100;16:up:R,100,100;20:key:0x28;25:key:0x0D;40:key:0x12;45:key:0x46;50:key:0x43;80:key:0x1B")
foreach(program ${host}/build/host_flame ${host}/host_flame_pc)
    execute_process(COMMAND ${program} WORKING_DIRECTORY ${ZIRU_SOURCE_DIR}/assets
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${program} ended with ${rc}\n${out}\n${err}")
    endif()
    foreach(expected "length 2.5 | sway 0.25 | scale lock on" "command: 101 windier"
                     "sway 0.50 | scale lock on" "command: 103 scale lock"
                     "sway 0.50 | scale lock off" "command: 104 next length"
                     "length 4.0 | sway 0.50 | scale lock off" "command: 102 calmer"
                     "length 4.0 | sway 0.25 | scale lock off")
        string(FIND "${out}" "${expected}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${program}: no \"${expected}\" in its output:\n${out}\n${err}")
        endif()
    endforeach()
endforeach()
# ===== The first program of docs/library.md, as written there =================
# It is built as the page says and run in the installed texture folder,
# with diagnostics on: both textures must load.
include(${CMAKE_CURRENT_LIST_DIR}/doc_files.cmake)
set(first ${ZIRU_WORK_DIR}/first)
doc_files(${ZIRU_SOURCE_DIR}/docs/library.md "~/first/" ${first})
run(${CMAKE_COMMAND} -S ${first} -B ${first}/build -G ${ZIRU_GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${ZIRU_CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
run(${CMAKE_COMMAND} --build ${first}/build)
set(ENV{ZIRU_DIAGNOSTICS} 1)
set(ENV{ZIRU_TEST_EVENTS} "20:down:L,300,300;21:move:360,300;22:up:L,360,300;40:key:0x1B")
execute_process(COMMAND ${first}/build/first
    WORKING_DIRECTORY ${prefix}/${ZIRU_DATADIR}/ziru/flames
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
unset(ENV{ZIRU_DIAGNOSTICS})
if(NOT rc EQUAL 0 OR err MATCHES "not loaded")
    message(FATAL_ERROR "the first program ended with ${rc}\n${out}\n${err}")
endif()

file(REMOVE_RECURSE ${ZIRU_WORK_DIR})
message(STATUS "installed library builds and runs a host program and the first program")
