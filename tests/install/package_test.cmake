# The Debian packages as the README makes them: the source tree copied into
# ZIRU_WORK_DIR/src (the files git knows of, as a fresh clone has them),
# "cmake --workflow --preset packages" run there, and its packages checked:
# - the set made, and each package's control fields and files;
# - the library's control files (ldconfig trigger, symbols, no scripts);
# - every ELF file stripped, hardened and without a run path, and the
#   library exporting only ziru's names;
# - lintian (where installed): no error, and each warning explained in
#   docs/packaging.md; the desktop entry valid (desktop-file-validate);
# - the packages unpacked into a scratch root: the demo started there from
#   another folder, and the first program of docs/library.md built against
#   that root with CMake and run;
# - the packaging build installed into a prefix of its own and used by host
#   programs (install_test.cmake), the shared library's case of that test.
# The packages stay in ZIRU_WORK_DIR/src/build-packages for package.apt.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/doc_files.cmake)

set(src ${ZIRU_WORK_DIR}/src)
set(out ${src}/build-packages)
set(root ${ZIRU_WORK_DIR}/root)
file(REMOVE_RECURSE ${ZIRU_WORK_DIR})
file(MAKE_DIRECTORY ${src} ${root} ${ZIRU_WORK_DIR}/elsewhere)

# ===== A clean copy of the tree, and the packages ============================
execute_process(
    COMMAND git -c core.quotePath=off ls-files --cached --others --exclude-standard
    WORKING_DIRECTORY ${ZIRU_SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE listed)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the package test copies the files git knows of: not a git checkout")
endif()
string(REPLACE ";" "\\;" listed "${listed}")
string(REPLACE "\n" ";" files "${listed}")
foreach(file IN LISTS files)
    if(file AND EXISTS ${ZIRU_SOURCE_DIR}/${file})
        get_filename_component(dir ${file} DIRECTORY)
        file(COPY ${ZIRU_SOURCE_DIR}/${file} DESTINATION ${src}/${dir})
    endif()
endforeach()
# A compiler launcher (ccache) of the build running the test is used again.
if(ZIRU_LAUNCHER)
    set(ENV{CMAKE_CXX_COMPILER_LAUNCHER} ${ZIRU_LAUNCHER})
    set(ENV{CMAKE_C_COMPILER_LAUNCHER} ${ZIRU_LAUNCHER})
endif()
string(TIMESTAMP started "%s")
execute_process(COMMAND ${CMAKE_COMMAND} --workflow --preset packages
    WORKING_DIRECTORY ${src} RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
string(TIMESTAMP ended "%s")
math(EXPR seconds "${ended} - ${started}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --workflow --preset packages failed (${rc}):\n${log}")
endif()
message(STATUS "cmake --workflow --preset packages: ${seconds} s")

set(version 0.1.0-1)
run(dpkg --print-architecture)
string(STRIP "${RUN_OUTPUT}" arch)
run(dpkg-architecture -qDEB_HOST_MULTIARCH)
string(STRIP "${RUN_OUTPUT}" triplet)
file(GLOB made RELATIVE ${out} ${out}/*.deb ${out}/*.ddeb)
list(SORT made)
set(expected libziru-dev_${version}_${arch}.deb libziru0-dbgsym_${version}_${arch}.ddeb
             libziru0_${version}_${arch}.deb ziru-flames-dbgsym_${version}_${arch}.ddeb
             ziru-flames_${version}_${arch}.deb)
if(NOT made STREQUAL expected)
    message(FATAL_ERROR "packages made: ${made}\nexpected: ${expected}")
endif()

# ===== Control fields ========================================================
# field(PACKAGE FIELD VALUE): the field's value is exactly VALUE.
function(field package name value)
    file(GLOB deb ${out}/${package}_${version}_*.deb ${out}/${package}_${version}_*.ddeb)
    run(dpkg-deb -f ${deb} ${name})
    string(STRIP "${RUN_OUTPUT}" got)
    if(NOT got STREQUAL value)
        message(FATAL_ERROR "${package}: ${name} is \"${got}\", expected \"${value}\"")
    endif()
endfunction()
# depends(PACKAGE TEXT...): Depends holds each TEXT.
function(depends package)
    file(GLOB deb ${out}/${package}_${version}_*.deb)
    run(dpkg-deb -f ${deb} Depends)
    foreach(text IN LISTS ARGN)
        string(FIND "${RUN_OUTPUT}" "${text}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${package}: no \"${text}\" in Depends: ${RUN_OUTPUT}")
        endif()
    endforeach()
endfunction()

field(libziru0 Section libs)
field(libziru-dev Section libdevel)
field(ziru-flames Section graphics)
field(libziru0 Multi-Arch same)
field(libziru-dev Multi-Arch same)
field(libziru0-dbgsym Multi-Arch same)
field(ziru-flames Multi-Arch no)
field(libziru0 Maintainer "ziru maintainers <maintainer@ziru.invalid>")
depends(libziru0 libc6 libsdl2-2.0-0 libpixman-1-0 libfreetype6 libfontconfig1 libx11-6 libgl1)
depends(libziru-dev "libziru0 (= ${version})" libgl-dev libglu1-mesa-dev libsdl2-dev
        libpixman-1-dev libfreetype-dev libfontconfig-dev libx11-dev pkgconf)
depends(ziru-flames "libziru0 (= ${version})" libc6)
# Each package says what it is in a summary of its own, with a long
# description after it.
set(summaries "")
foreach(package libziru0 libziru-dev ziru-flames)
    file(GLOB deb ${out}/${package}_${version}_*.deb)
    run(dpkg-deb -f ${deb} Description)
    string(REGEX MATCH "^[^\n]+" summary "${RUN_OUTPUT}")
    string(LENGTH "${RUN_OUTPUT}" length)
    string(LENGTH "${summary}" summary_length)
    if(summary IN_LIST summaries OR length LESS 200 OR summary_length GREATER 80)
        message(FATAL_ERROR "${package}: description \"${RUN_OUTPUT}\"")
    endif()
    list(APPEND summaries "${summary}")
endforeach()

# ===== The library's control files ===========================================
set(control ${ZIRU_WORK_DIR}/control)
run(dpkg-deb -e ${out}/libziru0_${version}_${arch}.deb ${control})
foreach(name postinst postrm preinst prerm)
    if(EXISTS ${control}/${name})
        message(FATAL_ERROR "libziru0 has a maintainer script: ${name}")
    endif()
endforeach()
file(STRINGS ${control}/triggers trigger REGEX "^[^#]")
file(STRINGS ${control}/shlibs shlibs)
file(STRINGS ${control}/symbols symbols_head LIMIT_COUNT 1)
if(NOT trigger STREQUAL "activate-noawait ldconfig" OR
   NOT shlibs STREQUAL "libziru 0 libziru0 (>= ${version})" OR
   NOT symbols_head STREQUAL "libziru.so.0 libziru0 #MINVER#")
    message(FATAL_ERROR "libziru0's control files: trigger \"${trigger}\", shlibs \"${shlibs}\", "
                        "symbols \"${symbols_head}\"")
endif()

# ===== Files =================================================================
# files(PACKAGE HAS|LACKS TEXT...): the package's file list holds (or does
# not hold) each TEXT.
function(files package what)
    file(GLOB deb ${out}/${package}_${version}_*.deb)
    run(dpkg-deb -c ${deb})
    foreach(text IN LISTS ARGN)
        string(FIND "${RUN_OUTPUT}" "${text}" at)
        if(what STREQUAL "HAS" AND at EQUAL -1)
            message(FATAL_ERROR "${package}: no \"${text}\" in\n${RUN_OUTPUT}")
        elseif(what STREQUAL "LACKS" AND NOT at EQUAL -1)
            message(FATAL_ERROR "${package}: \"${text}\" should not be in\n${RUN_OUTPUT}")
        endif()
    endforeach()
endfunction()
set(lib ./usr/lib/${triplet})
foreach(package libziru0 libziru-dev ziru-flames)
    files(${package} HAS ./usr/share/doc/${package}/copyright
          ./usr/share/doc/${package}/changelog.Debian.gz)
endforeach()
files(libziru0 HAS ${lib}/libziru.so.0.1.0 "${lib}/libziru.so.0 -> libziru.so.0.1.0")
files(libziru0 LACKS ./usr/include "libziru.so ->" libziru.a libziru_ ./usr/lib/lib)
files(libziru-dev HAS ./usr/include/ziru/window/window.h ./usr/include/ziru/platform/win.h
      "${lib}/libziru.so -> libziru.so.0" ${lib}/libziru.a ${lib}/cmake/ziru/ziruConfig.cmake
      ${lib}/cmake/ziru/ziruTargets.cmake ${lib}/pkgconfig/ziru.pc)
files(libziru-dev LACKS libziru.so.0.1.0 libziru_ ./usr/bin internal.h testing.h ./usr/lib/lib)
files(ziru-flames HAS ./usr/bin/flames ./usr/libexec/ziru/flames ./usr/share/man/man1/flames.1.gz
      ./usr/share/ziru/flames/Floor04.bmp ./usr/share/ziru/flames/ParticleFire.tga
      ./usr/share/applications/ziru-flames.desktop
      ./usr/share/icons/hicolor/scalable/apps/ziru-flames.svg)
files(ziru-flames LACKS ./usr/include ./usr/lib/ snapshot test)

# ===== The files themselves ==================================================
foreach(deb IN LISTS made)
    if(deb MATCHES "\\.deb$")
        run(dpkg-deb -x ${out}/${deb} ${root})
    endif()
endforeach()
file(GLOB_RECURSE unpacked LIST_DIRECTORIES false ${root}/*)
set(elf_count 0)
foreach(file IN LISTS unpacked)
    if(IS_SYMLINK ${file})
        continue()
    endif()
    file(READ ${file} magic LIMIT 8 HEX)
    if(magic STREQUAL "213c617263683e0a")
        run(readelf -SW ${file})
        if(RUN_OUTPUT MATCHES "\\.debug_")
            message(FATAL_ERROR "${file}: debugging information in the static library")
        endif()
    elseif(magic MATCHES "^7f454c46")
        math(EXPR elf_count "${elf_count} + 1")
        run(readelf -dlSW ${file})
        if(RUN_OUTPUT MATCHES "\\.debug_|\\.symtab" OR RUN_OUTPUT MATCHES "RPATH|RUNPATH" OR
           NOT RUN_OUTPUT MATCHES "BIND_NOW" OR NOT RUN_OUTPUT MATCHES "GNU_RELRO")
            message(FATAL_ERROR "${file}: not stripped, with a run path, or not hardened "
                                "(relro, bind now):\n${RUN_OUTPUT}")
        endif()
    endif()
endforeach()
if(NOT elf_count EQUAL 2)
    message(FATAL_ERROR "${elf_count} ELF files in the packages, expected the library and the demo")
endif()
# The library exports ziru's own names, nothing else (no C++ standard
# library instantiation, no internal function): C++ names in ziru::, and the
# platform's start-up, ziru_platform_start, which programs ask for by name.
run(readelf -dW ${root}/usr/lib/${triplet}/libziru.so.0.1.0)
if(NOT RUN_OUTPUT MATCHES "SONAME\\)[^\n]*\\[libziru\\.so\\.0\\]" OR
   NOT RUN_OUTPUT MATCHES "NEEDED\\)[^\n]*\\[libc\\.so\\.6\\]")
    message(FATAL_ERROR "libziru.so.0.1.0: soname or libc missing:\n${RUN_OUTPUT}")
endif()
run(nm -D --defined-only ${root}/usr/lib/${triplet}/libziru.so.0.1.0)
string(REGEX REPLACE "\n$" "" exported "${RUN_OUTPUT}")
string(REPLACE "\n" ";" exported "${exported}")
set(foreign "")
foreach(line IN LISTS exported)
    if(NOT line MATCHES " (_ZN4ziru|ziru_platform_start$)")
        list(APPEND foreign "${line}")
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "libziru.so exports names that are not ziru's: ${foreign}")
endif()

# ===== lintian and the desktop entry =========================================
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    run(${DESKTOP_FILE_VALIDATE} ${root}/usr/share/applications/ziru-flames.desktop)
endif()
find_program(LINTIAN lintian)
if(LINTIAN)
    execute_process(COMMAND ${LINTIAN} --tag-display-limit 0 ${out}/libziru0_${version}_${arch}.deb
                            ${out}/libziru-dev_${version}_${arch}.deb
                            ${out}/ziru-flames_${version}_${arch}.deb
        OUTPUT_VARIABLE report ERROR_VARIABLE ignored)
    message(STATUS "lintian:\n${report}")
    file(READ ${ZIRU_SOURCE_DIR}/docs/packaging.md explained)
    string(REGEX MATCHALL "(^|\n)[EW]: [^\n]+" tags "${report}")
    foreach(tag IN LISTS tags)
        string(STRIP "${tag}" tag)
        if(tag MATCHES "^E: ")
            message(FATAL_ERROR "lintian reports an error: ${tag}")
        endif()
        string(REGEX REPLACE "^W: [^:]+: ([^ ]+).*" "\\1" name "${tag}")
        string(FIND "${explained}" "`${name}`" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "lintian warns ${tag}: docs/packaging.md does not explain `${name}`")
        endif()
    endforeach()
else()
    message(STATUS "lintian is not installed: its check is left out")
endif()

# ===== The demo, unpacked, started from another folder =======================
# Its help needs no display.
set(libs ${root}/usr/lib/${triplet})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
        --unset=SDL_VIDEODRIVER LD_LIBRARY_PATH=${libs} ${root}/usr/bin/flames --help
    WORKING_DIRECTORY ${ZIRU_WORK_DIR}/elsewhere
    RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT stdout MATCHES "^Usage: flames" OR NOT stderr STREQUAL "")
    message(FATAL_ERROR "the packaged flames --help ended with ${rc}\n${stdout}\n${stderr}")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
        LD_LIBRARY_PATH=${libs} SDL_VIDEODRIVER=offscreen ZIRU_DIAGNOSTICS=1
        ZIRU_TEST_EVENTS=10:close ${root}/usr/bin/flames
    WORKING_DIRECTORY ${ZIRU_WORK_DIR}/elsewhere
    RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 60)
if(NOT rc EQUAL 0 OR stderr MATCHES "missing|not loaded")
    message(FATAL_ERROR "the packaged demo ended with ${rc}\n${stdout}\n${stderr}")
endif()

# ===== The first program against the unpacked packages =======================
# The CMake package finds its place from its own folder, so it works from
# the scratch root as from /usr. No C++ standard is asked for.
set(first ${ZIRU_WORK_DIR}/first)
doc_files(${ZIRU_SOURCE_DIR}/docs/library.md "~/first/" ${first})
run(${CMAKE_COMMAND} -S ${first} -B ${first}/build -DCMAKE_PREFIX_PATH=${root}/usr)
run(${CMAKE_COMMAND} --build ${first}/build)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libs} SDL_VIDEODRIVER=offscreen
        ZIRU_DIAGNOSTICS=1 ZIRU_TEST_EVENTS=20:key:0x1B ${first}/build/first
    WORKING_DIRECTORY ${root}/usr/share/ziru/flames
    RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 60)
if(NOT rc EQUAL 0 OR stderr MATCHES "not loaded")
    message(FATAL_ERROR "the first program ended with ${rc}\n${stdout}\n${stderr}")
endif()
# ziru.pc names /usr, where apt puts it (package.apt builds with it there).
file(STRINGS ${libs}/pkgconfig/ziru.pc pc REGEX "^(prefix|libdir)=")
if(NOT pc STREQUAL "prefix=/usr;libdir=\${prefix}/lib/${triplet}")
    message(FATAL_ERROR "ziru.pc: ${pc}")
endif()

# ===== The shared library installed elsewhere, used by host programs =========
include(GNUInstallDirs)
run(${CMAKE_COMMAND} -DZIRU_BUILD_DIR=${out} -DZIRU_SOURCE_DIR=${ZIRU_SOURCE_DIR}
    -DZIRU_WORK_DIR=${ZIRU_WORK_DIR}/install -DZIRU_GENERATOR=${ZIRU_GENERATOR}
    -DZIRU_CXX_COMPILER=${ZIRU_CXX_COMPILER} -DZIRU_SHARED=ON
    -DZIRU_LIBDIR=lib/${triplet} -DZIRU_INCLUDEDIR=${CMAKE_INSTALL_INCLUDEDIR}
    -DZIRU_DATADIR=${CMAKE_INSTALL_DATADIR}
    -P ${CMAKE_CURRENT_LIST_DIR}/install_test.cmake)

file(REMOVE_RECURSE ${root} ${first} ${control})
message(STATUS "packages ${made}: as Debian makes them")
