# Read by CPack before it makes packages (CPACK_PROJECT_CONFIG_FILE): only a
# build configured for packages makes them. Any other build would make
# packages of the same names and version with other contents (a static
# demo, a library without its shared half, paths under /usr/local).
if(NOT CPACK_ZIRU_PACKAGING)
    message(FATAL_ERROR
        "This build is not configured for Debian packages; make them with:\n"
        "  cmake --workflow --preset packages\n"
        "(the packages are then in build-packages/).")
endif()
