# Installs the build ZIRU_BUILD_DIR into a fresh prefix under ZIRU_WORK_DIR
# and starts the installed demo as a user would, through bin/flames, from a
# folder that holds no texture files, on the offscreen driver: the question
# box cannot be shown (its answer is 0: full screen), the picture of frame
# 30 is written (ZIRU_FRAME_DUMP) and checked for a textured floor by
# ZIRU_FLOOR_CHECK, and the close box ends the program in frame 40. Then,
# with a texture file taken away, the launcher says so on standard error.
cmake_minimum_required(VERSION 3.25)

set(prefix ${ZIRU_WORK_DIR}/prefix)
set(elsewhere ${ZIRU_WORK_DIR}/elsewhere)
file(REMOVE_RECURSE ${ZIRU_WORK_DIR})
file(MAKE_DIRECTORY ${elsewhere})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${ZIRU_BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed (${rc}): ${err}")
endif()
set(data ${prefix}/${ZIRU_DATADIR}/ziru/flames)
foreach(file ${ZIRU_BINDIR}/flames ${ZIRU_LIBEXECDIR}/ziru/flames
             ${ZIRU_DATADIR}/ziru/flames/Floor04.bmp ${ZIRU_DATADIR}/ziru/flames/ParticleFire.tga
             ${ZIRU_DATADIR}/man/man1/flames.1.gz ${ZIRU_DATADIR}/applications/ziru-flames.desktop
             ${ZIRU_DATADIR}/icons/hicolor/scalable/apps/ziru-flames.svg)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The demo as a user starts it, from another folder.
set(picture ${ZIRU_WORK_DIR}/frame30.ppm)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
        SDL_VIDEODRIVER=offscreen ZIRU_TEST_EVENTS=40:close ZIRU_FRAME_DUMP=30:${picture}
        ${prefix}/${ZIRU_BINDIR}/flames
    WORKING_DIRECTORY ${elsewhere}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed flames ended with ${rc}\n${out}\n${err}")
endif()
if(err MATCHES "missing")
    message(FATAL_ERROR "the installed flames reports missing files:\n${err}")
endif()
execute_process(COMMAND ${ZIRU_FLOOR_CHECK} ${picture} RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed demo's picture (${picture}): ${err}")
endif()

# Without its floor texture the launcher says so.
file(REMOVE ${data}/Floor04.bmp)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
        SDL_VIDEODRIVER=offscreen ZIRU_TEST_EVENTS=5:close ${prefix}/${ZIRU_BINDIR}/flames
    WORKING_DIRECTORY ${elsewhere}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT err MATCHES "texture files missing from [^\n]*: Floor04.bmp")
    message(FATAL_ERROR "no word of the missing texture (exit ${rc}):\n${err}")
endif()
file(REMOVE_RECURSE ${ZIRU_WORK_DIR})
message(STATUS "the installed demo draws its textured floor from any folder")
