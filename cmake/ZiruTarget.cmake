# The library's modules in the build tree. Each folder of lib/ and each
# layer of platform/ is a module: a static library of its own (ziru_NAME,
# alias ziru::NAME) that links only the modules it builds on, so that a
# dependency against the layering does not link. The tests, tools,
# benchmarks and examples link the modules they use, internals and test
# hooks included. What is installed is one library made of all the modules
# (cmake/ZiruLibrary.cmake); the modules themselves are never installed.

# ziru_module(TARGET SOURCES ... LINKS ... PRIVATE_LINKS ... INCLUDES ...):
# the static library TARGET.
function(ziru_module target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS;INCLUDES" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${ARG_INCLUDES})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
    # Hidden by default: of the shared library's code only what the public
    # headers declare is exported (they open with "#pragma GCC visibility
    # push(default)"); internals and test hooks stay inside. The objects go
    # into the shared library too, so they are position-independent then.
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        POSITION_INDEPENDENT_CODE ${BUILD_SHARED_LIBS})
    ziru_warnings(${target})
endfunction()

# ziru_library(NAME SOURCES ... DEPS ... PRIVATE_DEPS ...): the module of a
# folder of lib/, ziru_NAME with the alias ziru::NAME. Its headers are
# included as "NAME/header.h" relative to lib/ (or the install prefix's
# include/ziru).
function(ziru_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    ziru_module(ziru_${name}
        SOURCES ${ARG_SOURCES}
        LINKS ${ARG_DEPS}
        PRIVATE_LINKS ${ARG_PRIVATE_DEPS}
        INCLUDES ${PROJECT_SOURCE_DIR}/lib ${PROJECT_SOURCE_DIR})
    add_library(ziru::${name} ALIAS ziru_${name})
endfunction()

function(ziru_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
