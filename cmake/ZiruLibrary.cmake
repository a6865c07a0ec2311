# The installed library: one libziru holding every module, as SDL2 ships
# one libSDL2 and GLFW one libglfw.
#
#   BUILD_SHARED_LIBS OFF  libziru.a                            ziru::ziru
#   BUILD_SHARED_LIBS ON   libziru.so.0 (libziru.so.0.1.0)      ziru::ziru
#     and ZIRU_ALSO_STATIC libziru.a beside it                  ziru::ziru_static
#
# The library is made of the modules' objects, compiled once for both (and
# for the tests, which link the modules themselves). The shared library
# exports only the public API: the modules are compiled with hidden
# visibility and the public headers declare their names with default
# visibility; the linker's version script (libziru.map) then keeps of those
# only the ziru:: names, so that no instantiation of the C++ standard
# library leaks into the ABI. Its soname is libziru.so.<major version>.
#
# The installed CMake package names every module as before (ziru::window,
# ziru::render, ..., ziru::platform and its layers): each is an interface
# target that links ziru::ziru, so a program keeps linking the modules it
# uses and gets the one library.

option(ZIRU_ALSO_STATIC "With BUILD_SHARED_LIBS, also build the static libziru.a (ziru::ziru_static)" OFF)

# ziru_one_library(MODULES module... NAMES name...): the library target
# ziru (alias ziru::ziru), and ziru_static where asked, made of the modules
# ziru_MODULE; the installed package names each MODULE and each of NAMES
# (further in-tree names, like the umbrella "platform") as ziru::NAME.
# Call it once every module exists: what the library links comes from the
# modules themselves, public links public, private links private.
function(ziru_one_library)
    cmake_parse_arguments(ARG "" "" "MODULES;NAMES" ${ARGN})
    set(objects "")
    set(public "")
    set(private "")
    foreach(module IN LISTS ARG_MODULES)
        list(APPEND objects $<TARGET_OBJECTS:ziru_${module}>)
        get_target_property(links ziru_${module} INTERFACE_LINK_LIBRARIES)
        foreach(lib IN LISTS links)
            if(lib AND NOT lib MATCHES "^(ziru|\\$<LINK_ONLY:)")
                list(APPEND public ${lib})
            endif()
        endforeach()
    endforeach()
    foreach(module IN LISTS ARG_MODULES)
        get_target_property(links ziru_${module} LINK_LIBRARIES)
        foreach(lib IN LISTS links)
            if(lib AND NOT lib MATCHES "^ziru" AND NOT lib IN_LIST public)
                list(APPEND private ${lib})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES public)
    list(REMOVE_DUPLICATES private)

    set(kind STATIC)
    if(BUILD_SHARED_LIBS)
        set(kind SHARED)
    endif()
    add_library(ziru ${kind} ${objects})
    set(targets ziru)
    if(BUILD_SHARED_LIBS AND ZIRU_ALSO_STATIC)
        add_library(ziru_static STATIC ${objects})
        set_target_properties(ziru_static PROPERTIES OUTPUT_NAME ziru)
        add_library(ziru::ziru_static ALIAS ziru_static)
        list(APPEND targets ziru_static)
    endif()
    add_library(ziru::ziru ALIAS ziru)
    foreach(target IN LISTS targets)
        target_include_directories(${target} PUBLIC
            $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/lib>
            $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ziru>)
        # The headers are C++20: a program built against them gets it
        # without asking.
        target_compile_features(${target} PUBLIC cxx_std_20)
        target_link_libraries(${target} PUBLIC ${public} PRIVATE ${private})
        # What a module asks of whoever links it the library asks as well:
        # the platform's start-up, linked by name (--undefined); in the
        # build tree also what is added later, a sanitizer's runtime in the
        # fuzzers' build, whose instrumented objects this library holds too
        # (read when the build is generated).
        foreach(module IN LISTS ARG_MODULES)
            get_target_property(options ziru_${module} INTERFACE_LINK_OPTIONS)
            if(options)
                target_link_options(${target} INTERFACE $<INSTALL_INTERFACE:${options}>)
            endif()
            target_link_options(${target} PUBLIC
                $<BUILD_INTERFACE:$<TARGET_PROPERTY:ziru_${module},INTERFACE_LINK_OPTIONS>>)
        endforeach()
    endforeach()
    if(BUILD_SHARED_LIBS)
        set(map ${PROJECT_SOURCE_DIR}/cmake/libziru.map)
        set_target_properties(ziru PROPERTIES
            VERSION ${PROJECT_VERSION}
            SOVERSION ${PROJECT_VERSION_MAJOR}
            LINK_DEPENDS ${map})
        # Every symbol the library uses must come from a library it links:
        # an undefined one is a link error here, not a load error later.
        target_link_options(ziru PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined")
        # Records the exported symbols in the packages' symbols file, which
        # the packaging checks (packaging/check_symbols.cmake).
        add_custom_target(ziru_symbols
            COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:ziru>
                    -DSYMBOLS=${PROJECT_SOURCE_DIR}/packaging/libziru0.symbols
                    -DVERSION=${PROJECT_VERSION}
                    -P ${PROJECT_SOURCE_DIR}/packaging/update_symbols.cmake
            DEPENDS ziru
            COMMENT "Recording libziru's exported symbols in packaging/libziru0.symbols"
            VERBATIM)
    endif()

    if(NOT ZIRU_INSTALL)
        return()
    endif()
    set(names "")
    foreach(name IN LISTS ARG_MODULES ARG_NAMES)
        add_library(ziru_name_${name} INTERFACE)
        target_link_libraries(ziru_name_${name} INTERFACE ziru)
        set_target_properties(ziru_name_${name} PROPERTIES EXPORT_NAME ${name})
        list(APPEND names ziru_name_${name})
    endforeach()
    install(TARGETS ${targets} ${names} EXPORT ziruTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libs NAMELINK_COMPONENT dev)
endfunction()
