# CPack runs this once the packages' files are staged and before it makes
# the packages (CPACK_PRE_BUILD_SCRIPTS), to strip what CPack itself does
# not, as Debian's dh_strip would: the static library loses its debugging
# information (CPack moves only programs' and shared libraries' into the
# -dbgsym packages), and every ELF file loses the compiler's .comment and
# .note sections. Build ids stay, so the debugging symbols still match.
file(GLOB_RECURSE files LIST_DIRECTORIES false ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(file IN LISTS files)
    if(IS_SYMLINK ${file})
        continue()
    endif()
    file(READ ${file} magic LIMIT 8 HEX)
    if(magic STREQUAL "213c617263683e0a")
        # "!<arch>\n": a static library.
        set(command strip --strip-debug --remove-section=.comment --remove-section=.note
                          --enable-deterministic-archives ${file})
    elseif(magic MATCHES "^7f454c46")
        set(command objcopy --remove-section=.comment --remove-section=.note ${file})
    else()
        continue()
    endif()
    execute_process(COMMAND ${command} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "strip: ${command} failed:\n${err}")
    endif()
endforeach()
