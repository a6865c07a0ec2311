# Builds the Debian packages of the build ZIRU_BUILD_DIR with CPack into
# ZIRU_WORK_DIR and checks them with dpkg-deb: each package's file list and
# declared dependencies, and then the demo's packages unpacked into a
# scratch root, started there from another folder on the offscreen driver.
# ZIRU_SHARED tells whether the build made shared libraries.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

file(REMOVE_RECURSE ${ZIRU_WORK_DIR})
file(MAKE_DIRECTORY ${ZIRU_WORK_DIR}/root ${ZIRU_WORK_DIR}/elsewhere)
execute_process(COMMAND ${ZIRU_CPACK} -G DEB -B ${ZIRU_WORK_DIR}
    WORKING_DIRECTORY ${ZIRU_BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack failed (${rc})\n${out}\n${err}")
endif()

set(version 0.1.0-1)
set(packages ziru-flames libziru-dev)
if(ZIRU_SHARED)
    list(APPEND packages libziru0)
endif()
file(GLOB made RELATIVE ${ZIRU_WORK_DIR} ${ZIRU_WORK_DIR}/*.deb)
list(LENGTH made count)
list(LENGTH packages expected)
if(NOT count EQUAL expected)
    message(FATAL_ERROR "packages made: ${made}; expected: ${packages}")
endif()

# expect(PACKAGE HAS|LACKS|DEPENDS|NODEPEND TEXT...)
function(expect package what)
    file(GLOB deb ${ZIRU_WORK_DIR}/${package}_${version}_*.deb)
    if(NOT deb)
        message(FATAL_ERROR "no package ${package}")
    endif()
    if(what STREQUAL "DEPENDS" OR what STREQUAL "NODEPEND")
        run(dpkg-deb -f ${deb} Depends)
    else()
        run(dpkg-deb -c ${deb})
    endif()
    foreach(text ${ARGN})
        string(FIND "${RUN_OUTPUT}" "${text}" at)
        if((what STREQUAL "HAS" OR what STREQUAL "DEPENDS") AND at EQUAL -1)
            message(FATAL_ERROR "${package}: no \"${text}\" in\n${RUN_OUTPUT}")
        endif()
        if((what STREQUAL "LACKS" OR what STREQUAL "NODEPEND") AND NOT at EQUAL -1)
            message(FATAL_ERROR "${package}: \"${text}\" should not be in\n${RUN_OUTPUT}")
        endif()
    endforeach()
endfunction()

# ===== The demo ===============================================================
expect(ziru-flames HAS ./usr/bin/flames ./usr/libexec/ziru/flames
    ./usr/share/ziru/flames/Floor04.bmp ./usr/share/ziru/flames/ParticleFire.tga
    ./usr/share/applications/ziru-flames.desktop
    ./usr/share/icons/hicolor/scalable/apps/ziru-flames.svg)
expect(ziru-flames LACKS ./usr/include ./usr/lib/)
expect(ziru-flames DEPENDS libgl1)

# ===== The development files ==================================================
expect(libziru-dev HAS ./usr/include/ziru/window/window.h ./usr/include/ziru/platform/win.h
    ./usr/lib/cmake/ziru/ziruConfig.cmake ./usr/lib/cmake/ziru/ziruTargets.cmake
    ./usr/lib/pkgconfig/ziru.pc)
expect(libziru-dev LACKS ./usr/bin ./usr/libexec ./usr/share/ziru)
expect(libziru-dev DEPENDS libgl-dev libglu1-mesa-dev)
if(ZIRU_SHARED)
    expect(libziru-dev HAS "./usr/lib/libziru.so -> libziru.so.0")
    expect(libziru-dev LACKS ".a\n" libziru.so.0.1.0)
    expect(libziru-dev DEPENDS "libziru0 (= ${version})")
    expect(libziru-dev NODEPEND libsdl2-dev libpixman-1-dev)
    expect(libziru0 HAS ./usr/lib/libziru.so.0.1.0 "./usr/lib/libziru.so.0 ->")
    expect(libziru0 LACKS ./usr/include "./usr/lib/libziru.so ->" libziru_)
    expect(libziru0 DEPENDS libsdl2-2.0-0 libpixman-1-0 libgl1)
    expect(ziru-flames DEPENDS "libziru0 (= ${version})")
else()
    expect(libziru-dev HAS ./usr/lib/libziru.a)
    expect(libziru-dev LACKS libziru_)
    expect(libziru-dev DEPENDS libsdl2-dev libpixman-1-dev)
    # The program carries the static libraries, and so their dependencies.
    expect(ziru-flames DEPENDS libsdl2-2.0-0 libpixman-1-0 libglu1-mesa)
endif()

# ===== The demo unpacked, started from another folder =========================
foreach(package ${packages})
    file(GLOB deb ${ZIRU_WORK_DIR}/${package}_${version}_*.deb)
    run(dpkg-deb -x ${deb} ${ZIRU_WORK_DIR}/root)
endforeach()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
        SDL_VIDEODRIVER=offscreen ZIRU_DIAGNOSTICS=1 ZIRU_TEST_EVENTS=10:close
        ${ZIRU_WORK_DIR}/root/usr/bin/flames
    WORKING_DIRECTORY ${ZIRU_WORK_DIR}/elsewhere
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0 OR err MATCHES "missing|not loaded")
    message(FATAL_ERROR "the packaged demo ended with ${rc}\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${ZIRU_WORK_DIR})
message(STATUS "packages ${packages}: contents and dependencies as expected")
