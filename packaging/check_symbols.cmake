# CPack runs this once the packages' files are staged and before it makes
# the packages (CPACK_PRE_BUILD_SCRIPTS): the shared library's exported
# symbols must be exactly those packaging/libziru0.symbols records, or the
# packaging fails with the difference. The file is Debian's symbols file
# template (dpkg-gensymbols), with demangled C++ names; from it the check
# writes the package's own symbols file, which dpkg-shlibdeps reads when
# other packages are built against the library.
#
# A changed ABI is a decision, not an accident: after adding (or removing)
# a public function, update the file with the target ziru_symbols of the
# packages' build, and read its difference before committing it.
set(staging ${CPACK_TEMPORARY_DIRECTORY}/libs)
file(GLOB libraries ${staging}/usr/${CPACK_ZIRU_LIBDIR}/libziru.so.*.*.*)
if(NOT libraries)
    message(FATAL_ERROR "check_symbols: no libziru.so in ${staging}")
endif()
get_filename_component(out_dir ${CPACK_ZIRU_SYMBOLS_CONTROL} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
# -c4: fail on any difference, new symbols included.
execute_process(
    COMMAND dpkg-gensymbols -plibziru0 -v${CPACK_ZIRU_UPSTREAM_VERSION} -P${staging}
            -I${CPACK_ZIRU_SYMBOLS_FILE} -O${CPACK_ZIRU_SYMBOLS_CONTROL} -c4
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR
        "The library's exported symbols differ from packaging/libziru0.symbols:\n"
        "${out}${err}\n"
        "If the change is meant, update the file (cmake --build build-packages "
        "--target ziru_symbols) and commit it with the change.")
endif()
message(STATUS "libziru.so exports the symbols packaging/libziru0.symbols records")
