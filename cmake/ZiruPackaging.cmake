# Install components and Debian packages.
#
# BUILD_SHARED_LIBS (OFF by default) makes the library shared, libziru.so.0
# (cmake/ZiruLibrary.cmake). Everything installed belongs to one of three
# components, which are also the Debian packages "cpack -G DEB" makes in the
# build folder:
#   demo  ziru-flames   the demo, its textures, launcher, desktop entry, icon
#   libs  libziru0      the shared library (only with BUILD_SHARED_LIBS)
#   dev   libziru-dev   headers, the static library or the shared library's
#                       link, the CMake package and the pkg-config file
# Included from the top-level CMakeLists.txt before any target is made.
option(BUILD_SHARED_LIBS "Build libziru as a shared library" OFF)

# Install rules that name no component (headers, CMake package, pkg-config
# file, static libraries) are development files.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME dev)

# ===== Licence ===============================================================
# LICENSE (the zlib licence) is installed with the library as
# share/doc/ziru/LICENSE. Each Debian package carries it in Debian's
# machine-readable copyright format instead, made from LICENSE and
# packaging/copyright.in: its first line gives the copyright, the rest is
# the licence's text. Those files belong to the packages' components only
# (EXCLUDE_FROM_ALL): a plain install does not get three copies.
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

# ziru_package_docs(COMPONENT PACKAGE): the copyright file of PACKAGE.
function(ziru_package_docs component package)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
        COMPONENT ${component} EXCLUDE_FROM_ALL)
endfunction()

# ===== Debian packages =======================================================
set(CPACK_PACKAGE_NAME ziru)
set(CPACK_PACKAGE_VENDOR "ziru")
set(CPACK_PACKAGE_CONTACT "ziru developers <ziru@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "OpenGL flame demo and the ziru graphics library")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Run-time dependencies of the programs and shared libraries are read from
# the binaries themselves (dpkg-shlibdeps); the development package names
# what a program built against it needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(ZIRU_DEB_VERSION "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME ziru-flames)
ziru_package_docs(demo ziru-flames)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION games)
set(CPACK_COMPONENT_DEMO_DESCRIPTION
    "OpenGL flame demo\n Three swaying particle flames on a lit, textured floor, drawn as fast as\n the machine allows; drag to turn the scene. Start it with \"flames\".")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libziru-dev)
ziru_package_docs(dev libziru-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "ziru graphics library: development files\n An OpenGL window layer, rendering helpers, BMP and TGA textures, particle\n effects and shaped image buttons on a Win32-like platform layer over SDL2.\n Headers, libraries, a CMake package and a pkg-config file.")
# GL and GLU types appear in the headers, so their development files are
# always needed; static libraries also need what they link themselves.
set(ZIRU_DEB_DEV_DEPENDS "libgl-dev, libglu1-mesa-dev")
if(BUILD_SHARED_LIBS)
    set(CPACK_COMPONENTS_ALL demo libs dev)
    set(CPACK_DEBIAN_LIBS_PACKAGE_NAME libziru0)
    ziru_package_docs(libs libziru0)
    set(CPACK_DEBIAN_LIBS_PACKAGE_SECTION libs)
    set(CPACK_COMPONENT_LIBS_DESCRIPTION
        "ziru graphics library: shared libraries\n The run-time part of the ziru graphics library.")
    # Other packages of this build learn libziru0's libraries from its shlibs.
    set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
    # dpkg-shlibdeps runs in each component's staging folder: the demo's
    # program finds the libraries in the libs component's one beside it
    # (their package is named in the demo's Depends above).
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "../libs/usr/${CMAKE_INSTALL_LIBDIR}")
    set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libziru0 (= ${ZIRU_DEB_VERSION}), ${ZIRU_DEB_DEV_DEPENDS}")
    set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS "libziru0 (= ${ZIRU_DEB_VERSION})")
else()
    set(CPACK_COMPONENTS_ALL demo dev)
    string(JOIN ", " CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${ZIRU_DEB_DEV_DEPENDS}" libsdl2-dev
        libpixman-1-dev libfreetype-dev libfontconfig-dev libx11-dev)
endif()
set(CPACK_DEBIAN_DEV_PACKAGE_RECOMMENDS "pkg-config, cmake")

include(CPack)
