# The files a page gives for ~/first/, for shell tests:
#   cmake -DPAGE=<page.md> -DDEST=<folder> -P doc_files_main.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/doc_files.cmake)
doc_files(${PAGE} "~/first/" ${DEST})
