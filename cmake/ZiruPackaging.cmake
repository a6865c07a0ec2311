# Install components and Debian packages.
#
# BUILD_SHARED_LIBS (OFF by default) makes the library shared, libziru.so.0
# (cmake/ZiruLibrary.cmake). Everything installed belongs to a component:
#   demo     the demo, its textures, launcher, manual page, desktop entry, icon
#   libs     the shared library
#   dev      headers, the static library, the shared library's link, the
#            CMake package and the pkg-config file
#   licence  LICENSE in share/doc/ziru (a plain install only: each package
#            carries the licence as its copyright file instead)
#
# Debian packages are made by one command, "cmake --workflow --preset
# packages", which configures build-packages/ with ZIRU_PACKAGING (tests,
# examples and benchmarks off, the shared and the static library, prefix
# /usr, Debian's hardening flags), builds it and runs CPack there:
#   libziru0           the shared library (component libs)
#   libziru-dev        the development files (component dev)
#   ziru-flames        the demo (component demo)
#   *-dbgsym (.ddeb)   the debugging symbols CPack strips from the first three
# Debian's fields CPack 3.25 cannot set (Multi-Arch) and the maintainer
# scripts it should not write (ldconfig calls, where the library's trigger
# does the work) are put right after CPack made the packages, and the
# library's exported symbols are checked against packaging/libziru0.symbols
# before it does (packaging/*.cmake).
# Included from the top-level CMakeLists.txt before any target is made.
option(BUILD_SHARED_LIBS "Build libziru as a shared library" OFF)
option(ZIRU_PACKAGING "Configure for Debian packages (set by the packages preset)" OFF)
set(ZIRU_DEB_MAINTAINER "ziru maintainers <maintainer@ziru.invalid>" CACHE STRING
    "The packages' Maintainer (and changelog signer): \"Name <address>\"; the default is a placeholder")

# Install rules that name no component (headers, CMake package, pkg-config
# file, static libraries) are development files.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME dev)

# The Debian revision: the packages' version is PROJECT_VERSION-ZIRU_DEB_RELEASE.
set(ZIRU_DEB_RELEASE 1)
set(ZIRU_DEB_VERSION "${PROJECT_VERSION}-${ZIRU_DEB_RELEASE}")

if(ZIRU_PACKAGING)
    # Packages hold one set of files whoever builds them: the shared and the
    # static library, in Debian's folders (lib/<multiarch triplet> under
    # /usr, which GNUInstallDirs picks for the prefix /usr).
    if(NOT BUILD_SHARED_LIBS OR NOT ZIRU_ALSO_STATIC OR NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
        message(FATAL_ERROR "ZIRU_PACKAGING needs BUILD_SHARED_LIBS, ZIRU_ALSO_STATIC and the "
                            "prefix /usr: configure with --preset packages")
    endif()
endif()

# ===== Licence and changelog =================================================
# LICENSE (the zlib licence) is installed with the library as
# share/doc/ziru/LICENSE. Each Debian package carries it in Debian's
# machine-readable copyright format instead, made from LICENSE and
# packaging/copyright.in: its first line gives the copyright, the rest is
# the licence's text.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE ZIRU_LICENSE)
if(NOT ZIRU_LICENSE MATCHES "^Copyright \\(C\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE must open with a \"Copyright (C) ...\" line and a blank line")
endif()
set(ZIRU_COPYRIGHT "${CMAKE_MATCH_1}")
# A License paragraph's text: each line indented by one space, an empty line
# written as " .".
string(REPLACE "\n\n" "\n.\n" ZIRU_LICENSE_BODY "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " ZIRU_LICENSE_BODY " ${ZIRU_LICENSE_BODY}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in
    ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)

# The packages' changelog, Debian's format, compressed as Debian wants it
# (gzip -9, no name or time stamp). Its newest entry must be this version.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
    ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
file(STRINGS ${PROJECT_BINARY_DIR}/packaging/changelog ZIRU_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ZIRU_CHANGELOG_TOP MATCHES "^ziru \\(${ZIRU_DEB_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog.in: the newest entry is not ${ZIRU_DEB_VERSION}: "
                        "${ZIRU_CHANGELOG_TOP}")
endif()
if(ZIRU_PACKAGING)
    execute_process(COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/packaging/changelog
        OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
        RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "gzip failed on the changelog")
    endif()
endif()

# ziru_package_docs(COMPONENT PACKAGE): the copyright file and the
# changelog of PACKAGE, in its documentation folder. They belong to the
# packages only (EXCLUDE_FROM_ALL): a plain install gets none of them.
function(ziru_package_docs component package)
    if(ZIRU_PACKAGING)
        install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright
                      ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
            COMPONENT ${component} EXCLUDE_FROM_ALL)
    endif()
endfunction()

# ===== Debian packages =======================================================
# A build not configured for packages refuses to make them, rather than
# make packages of the same names with other contents.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/config.cmake)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME ziru)
set(CPACK_PACKAGE_VENDOR "The ziru authors")
set(CPACK_PACKAGE_CONTACT "${ZIRU_DEB_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL demo libs dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed with DESTDIR, so that what is written at install time (the
# pkg-config file) names /usr, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZIRU_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Stripped objects in the packages, their debugging symbols in -dbgsym
# packages.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# Run-time dependencies of the programs and the library are read from the
# binaries themselves (dpkg-shlibdeps), the demo's on the library from the
# library's staging folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "../libs/usr/${CMAKE_INSTALL_LIBDIR}")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/strip.cmake
                            ${PROJECT_SOURCE_DIR}/packaging/check_symbols.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian_fields.cmake)
# Read by packaging/*.cmake when CPack runs (only CPACK_ variables reach
# them).
set(CPACK_ZIRU_PACKAGING ${ZIRU_PACKAGING})
set(CPACK_ZIRU_SYMBOLS_FILE ${PROJECT_SOURCE_DIR}/packaging/libziru0.symbols)
set(CPACK_ZIRU_SYMBOLS_CONTROL ${PROJECT_BINARY_DIR}/packaging/libziru0/symbols)
set(CPACK_ZIRU_LIBDIR ${CMAKE_INSTALL_LIBDIR})
set(CPACK_ZIRU_UPSTREAM_VERSION ${PROJECT_VERSION})
set(CPACK_ZIRU_MULTIARCH_SAME libziru0 libziru-dev libziru0-dbgsym)
set(CPACK_ZIRU_NO_MAINTAINER_SCRIPTS libziru0)

# The first paragraph of the library's two packages.
set(ZIRU_DEB_LIBRARY_TEXT
    "ziru is a C++ graphics library for real-time OpenGL programs: a window
layer with its GL context, menu and status bars and input state, rendering
helpers (vectors, projections, lights, a mouse-driven view), BMP and TGA
textures, a particle emitter with a flame generator, and shaped image
buttons. It runs on a Win32-like platform layer of its own over SDL2, with
a display or without one.")

# Component libs: libziru0, named for its soname.
set(CPACK_DEBIAN_LIBS_PACKAGE_NAME libziru0)
set(CPACK_DEBIAN_LIBS_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBS_DESCRIPTION
    "OpenGL window, texture and particle library (shared library)
${ZIRU_DEB_LIBRARY_TEXT}

This package contains the shared library.")
# Text in menus and status bars is drawn with DejaVu Sans when fontconfig
# has it.
set(CPACK_DEBIAN_LIBS_PACKAGE_RECOMMENDS "fonts-dejavu-core")
# shlibs for programs packaged beside it; the symbols file (more precise)
# for everything else. The ldconfig trigger refreshes the linker's cache.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBS_PACKAGE_CONTROL_EXTRA
    ${CPACK_ZIRU_SYMBOLS_CONTROL} ${PROJECT_SOURCE_DIR}/packaging/libziru0/triggers)
ziru_package_docs(libs libziru0)

# Component dev: libziru-dev. GL and GLU types appear in the headers; the
# static library and ziru.pc need the development files of what the
# library links, and the CMake package finds them with pkg-config.
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libziru-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "OpenGL window, texture and particle library (development files)
${ZIRU_DEB_LIBRARY_TEXT}

This package contains the headers, the static library, the link to the
shared library, a CMake package (find_package(ziru)) and a pkg-config
file (ziru.pc).")
string(JOIN ", " CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "libziru0 (= ${ZIRU_DEB_VERSION})" libgl-dev libglu1-mesa-dev libsdl2-dev libpixman-1-dev
    libfreetype-dev libfontconfig-dev libx11-dev pkgconf)
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "cmake")
ziru_package_docs(dev libziru-dev)

# Component demo: ziru-flames.
set(CPACK_DEBIAN_DEMO_PACKAGE_NAME ziru-flames)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_DEMO_DESCRIPTION
    "real-time OpenGL demo of particle flames on a lit floor
flames draws three swaying particle flames on a lit, textured stone floor,
a glowing flare under each, as fast as the machine allows. Drag with the
left mouse button to turn the scene and with the right button to move it
nearer or farther; Escape ends it. At start it asks (in Italian) whether
to run full screen.

It is the demo of the ziru graphics library.")
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS "libziru0 (= ${ZIRU_DEB_VERSION})")
ziru_package_docs(demo ziru-flames)

include(CPack)
