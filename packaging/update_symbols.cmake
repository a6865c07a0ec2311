# Records the shared library's exported symbols in packaging/libziru0.symbols
# (target ziru_symbols of a build with the shared library, for example
# "cmake --build build-packages --target ziru_symbols"). Symbols already
# recorded keep the version they first appeared in; new ones get this
# version; vanished ones stay as "#MISSING" comments, for whoever reads the
# difference to decide (a vanished symbol breaks programs built before:
# that needs a new soname). Names are written demangled, one "(c++)" line
# each, sorted, so that the file's difference reads as the API's.
#   cmake -DLIBRARY=<libziru.so.X.Y.Z> -DSYMBOLS=<file> -DVERSION=<version> -P update_symbols.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(dir ${LIBRARY} DIRECTORY)
execute_process(
    COMMAND dpkg-gensymbols -plibziru0 -v${VERSION} -P${dir} -e${LIBRARY} -I${SYMBOLS} -t -O -c0 -q
    RESULT_VARIABLE rc OUTPUT_VARIABLE template ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-gensymbols failed:\n${err}")
endif()
# What the library exports, demangled: a recorded (c++) name that is not
# among them has vanished (dpkg-gensymbols keeps an unmatched pattern as it
# is), and is marked as dpkg-gensymbols marks a vanished plain symbol.
execute_process(COMMAND nm -D --defined-only --format=posix ${LIBRARY}
    OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/exported.txt RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
execute_process(COMMAND c++filt INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/exported.txt
    OUTPUT_VARIABLE exported)
string(REPLACE ";" "\\;" exported "${exported}")
string(REPLACE "\n" ";" exported "${exported}")
set(names "")
foreach(line IN LISTS exported)
    # "NAME TYPE VALUE SIZE": the name may hold blanks, the rest does not.
    if(line MATCHES "^(.+) [A-Za-z] [0-9a-f]+( [0-9a-f]+)?$")
        list(APPEND names "${CMAKE_MATCH_1}")
    endif()
endforeach()
string(REGEX REPLACE "\n$" "" template "${template}")
string(REPLACE ";" "\\;" template "${template}")
string(REPLACE "\n" ";" lines "${template}")
list(POP_FRONT lines header)
set(entries "")
foreach(line IN LISTS lines)
    # Fields of the library ("* Build-Depends-Package: ...") follow the
    # header line.
    if(line MATCHES "^\\* ")
        string(APPEND header "\n${line}")
        continue()
    endif()
    # A new symbol comes mangled: " _ZN...@Base 0.1.0".
    if(line MATCHES "^ (_Z[^@ ]+)@Base (.+)$")
        set(version ${CMAKE_MATCH_2})
        execute_process(COMMAND c++filt ${CMAKE_MATCH_1} OUTPUT_VARIABLE name
                        OUTPUT_STRIP_TRAILING_WHITESPACE)
        set(line " (c++)\"${name}@Base\" ${version}")
    endif()
    if(line MATCHES "^ \\(c\\+\\+\\)\"(.+)@Base\" (.+)$" AND NOT CMAKE_MATCH_1 IN_LIST names)
        set(line "#MISSING: ${VERSION}# ${line}")
    endif()
    list(APPEND entries "${line}")
endforeach()
list(SORT entries)
list(JOIN entries "\n" body)
file(WRITE ${SYMBOLS} "${header}\n${body}\n")
message(STATUS "Wrote ${SYMBOLS}: read its difference before committing it")
