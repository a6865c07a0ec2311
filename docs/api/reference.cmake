# Makes the API reference, failing on any gap (target docs, test
# docs.reference):
#   cmake -DDOXYGEN=<doxygen> -DDOXYFILE=<Doxyfile> -P reference.cmake
# Doxygen checks only headers it is told are documented: every public
# header must open with a "/// @file" comment (its description), or its
# undocumented functions would pass unnoticed. Then Doxygen runs, and any of
# its warnings (an undocumented function, variable or type, a parameter or
# return value without its text) fails it.
file(READ ${DOXYFILE} doxyfile)
string(REGEX MATCH "\nINPUT[ ]*=[^\n]*" input "${doxyfile}")
string(REGEX MATCHALL "\"[^\"]+\"" headers "${input}")
set(missing "")
foreach(header IN LISTS headers)
    string(REPLACE "\"" "" header "${header}")
    file(STRINGS ${header} first LIMIT_COUNT 1)
    if(NOT first STREQUAL "/// @file")
        list(APPEND missing ${header})
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "Public headers that do not open with a \"/// @file\" comment:\n  ${missing}")
endif()
get_filename_component(dir ${DOXYFILE} DIRECTORY)
execute_process(COMMAND ${DOXYGEN} ${DOXYFILE} WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The API reference has gaps (Doxygen's warnings above); "
                        "docs/api/README.md says how to write the comments.")
endif()
