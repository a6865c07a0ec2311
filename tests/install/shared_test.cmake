# The library built as shared libraries, in a small build of its own (no
# tests, examples or tools) under ZIRU_WORK_DIR: installed and used by host
# programs (install_test.cmake), its demo installed and started
# (install_demo_test.cmake), and its Debian packages checked
# (package_test.cmake), each script run on that build.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

set(build ${ZIRU_WORK_DIR}/build)
file(REMOVE_RECURSE ${ZIRU_WORK_DIR})
run(${CMAKE_COMMAND} -S ${ZIRU_SOURCE_DIR} -B ${build} -G ${ZIRU_GENERATOR}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${ZIRU_CXX_COMPILER}
    -DBUILD_SHARED_LIBS=ON -DZIRU_BUILD_TESTS=OFF -DZIRU_BUILD_EXAMPLES=OFF)
run(${CMAKE_COMMAND} --build ${build} -j2)
include(GNUInstallDirs)
set(dirs -DZIRU_LIBDIR=${CMAKE_INSTALL_LIBDIR} -DZIRU_INCLUDEDIR=${CMAKE_INSTALL_INCLUDEDIR}
    -DZIRU_DATADIR=${CMAKE_INSTALL_DATADIR} -DZIRU_BINDIR=${CMAKE_INSTALL_BINDIR}
    -DZIRU_LIBEXECDIR=${CMAKE_INSTALL_LIBEXECDIR})
set(here ${CMAKE_CURRENT_LIST_DIR})
run(${CMAKE_COMMAND} -DZIRU_BUILD_DIR=${build} -DZIRU_SOURCE_DIR=${ZIRU_SOURCE_DIR}
    -DZIRU_WORK_DIR=${ZIRU_WORK_DIR}/install -DZIRU_GENERATOR=${ZIRU_GENERATOR}
    -DZIRU_CXX_COMPILER=${ZIRU_CXX_COMPILER} -DZIRU_SHARED=ON ${dirs}
    -P ${here}/install_test.cmake)
run(${CMAKE_COMMAND} -DZIRU_BUILD_DIR=${build} -DZIRU_WORK_DIR=${ZIRU_WORK_DIR}/demo
    -DZIRU_FLOOR_CHECK=${ZIRU_FLOOR_CHECK} ${dirs} -P ${here}/install_demo_test.cmake)
run(${CMAKE_COMMAND} -DZIRU_BUILD_DIR=${build} -DZIRU_WORK_DIR=${ZIRU_WORK_DIR}/package
    -DZIRU_CPACK=${ZIRU_CPACK} -DZIRU_SHARED=ON -P ${here}/package_test.cmake)
file(REMOVE_RECURSE ${ZIRU_WORK_DIR})
