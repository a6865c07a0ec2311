# CPack runs this once it has made the packages (CPACK_POST_BUILD_SCRIPTS),
# to finish them as Debian's own tools would, where CPack 3.25 does not:
# - Multi-Arch: same for the library's packages (their files lie in the
#   multiarch folder or are the same on every architecture), so that
#   libziru0:amd64 and libziru0:i386 can be installed together;
# - no maintainer scripts in libziru0: CPack writes postinst and postrm
#   calling ldconfig for any package with a library under /usr/lib, while
#   the package's ldconfig trigger already refreshes the cache;
# - -dbgsym packages with their md5sums relative to the root (CPack lists
#   the staging folder's absolute paths) and, as debhelper makes them, their
#   documentation folder a link to that of the package they belong to.
# Each package concerned is unpacked with dpkg-deb and built again.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND dpkg-deb -f ${deb} Package
        OUTPUT_VARIABLE package OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "debian_fields: cannot read ${deb}")
    endif()
    set(multiarch OFF)
    set(no_scripts OFF)
    set(dbgsym OFF)
    if(package IN_LIST CPACK_ZIRU_MULTIARCH_SAME)
        set(multiarch ON)
    endif()
    if(package IN_LIST CPACK_ZIRU_NO_MAINTAINER_SCRIPTS)
        set(no_scripts ON)
    endif()
    if(package MATCHES "^(.+)-dbgsym$")
        set(dbgsym ON)
        set(owner ${CMAKE_MATCH_1})
    endif()
    if(NOT multiarch AND NOT no_scripts AND NOT dbgsym)
        continue()
    endif()

    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/ziru-fields/${package})
    file(REMOVE_RECURSE ${tree})
    file(MAKE_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY}/ziru-fields)
    execute_process(COMMAND dpkg-deb -R ${deb} ${tree} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "debian_fields: cannot unpack ${deb}")
    endif()
    if(multiarch)
        file(READ ${tree}/DEBIAN/control control)
        string(REGEX REPLACE "(^|\n)(Architecture: [^\n]*\n)" "\\1\\2Multi-Arch: same\n"
                             control "${control}")
        file(WRITE ${tree}/DEBIAN/control "${control}")
    endif()
    if(no_scripts)
        foreach(script postinst postrm)
            if(EXISTS ${tree}/DEBIAN/${script})
                file(READ ${tree}/DEBIAN/${script} text)
                # Only CPack's own ldconfig calls go; anything else would be
                # a script someone meant.
                string(REGEX REPLACE
                    "#![^\n]*|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi|[ \t\n]" ""
                    rest "${text}")
                if(NOT rest STREQUAL "")
                    message(FATAL_ERROR "debian_fields: ${package}'s ${script} does more than "
                                        "call ldconfig:\n${text}")
                endif()
                file(REMOVE ${tree}/DEBIAN/${script})
            endif()
        endforeach()
    endif()
    if(dbgsym)
        file(MAKE_DIRECTORY ${tree}/usr/share/doc)
        file(CREATE_LINK ${owner} ${tree}/usr/share/doc/${package} SYMBOLIC)
        file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
        list(SORT files)
        set(sums "")
        foreach(file IN LISTS files)
            if(NOT IS_SYMLINK ${tree}/${file})
                file(MD5 ${tree}/${file} sum)
                string(APPEND sums "${sum}  ${file}\n")
            endif()
        endforeach()
        file(WRITE ${tree}/DEBIAN/md5sums "${sums}")
    endif()
    execute_process(COMMAND dpkg-deb --root-owner-group -b ${tree} ${deb}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "debian_fields: cannot build ${deb} again:\n${out}${err}")
    endif()
    file(REMOVE_RECURSE ${tree})
endforeach()
