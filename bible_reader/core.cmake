# The reader's files, lookup, page, notes and print wrapping; no widgets.
add_library(bible_reader_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/cstringbuilder.cpp ${CMAKE_CURRENT_LIST_DIR}/cstringbuilder.h
    ${CMAKE_CURRENT_LIST_DIR}/bible_files.cpp ${CMAKE_CURRENT_LIST_DIR}/bible_files.h
    ${CMAKE_CURRENT_LIST_DIR}/reader_page.cpp ${CMAKE_CURRENT_LIST_DIR}/reader_page.h
    ${CMAKE_CURRENT_LIST_DIR}/notes.cpp ${CMAKE_CURRENT_LIST_DIR}/notes.h
    ${CMAKE_CURRENT_LIST_DIR}/print_wrap.cpp ${CMAKE_CURRENT_LIST_DIR}/print_wrap.h)
target_include_directories(bible_reader_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bible_reader_core PUBLIC platform_core)
