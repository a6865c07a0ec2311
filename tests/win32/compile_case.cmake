# One case of handle_cases.cpp: compiles the snippet CASE against windows.h
# (syntax only; a warning the header causes counts as a failure). EXPECT
# "accept": it must compile. EXPECT "refuse": it must compile as written
# and fail to compile with BAD defined.
#   cmake -DCOMPILER=... -DSOURCE=... -DINCLUDES=a;b -DCASE=... -DEXPECT=... -P compile_case.cmake
cmake_minimum_required(VERSION 3.25)

set(flags -std=c++20 -fsyntax-only -Werror -DCASE_${CASE})
foreach(dir IN LISTS INCLUDES)
    list(APPEND flags -I${dir})
endforeach()

function(try_compile_case out)
    execute_process(COMMAND ${COMPILER} ${flags} ${ARGN} ${SOURCE}
        RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out_text)
    set(${out} ${rc} PARENT_SCOPE)
    set(CASE_ERRORS "${err}" PARENT_SCOPE)
endfunction()

try_compile_case(rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${CASE}: the correct snippet does not compile:\n${CASE_ERRORS}")
endif()
if(EXPECT STREQUAL "refuse")
    try_compile_case(rc -DBAD)
    if(rc EQUAL 0)
        message(FATAL_ERROR "${CASE}: the mistake compiles")
    endif()
endif()
