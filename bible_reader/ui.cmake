# The reader window and its layout pass.
add_library(bible_reader_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/bible_layout.cpp ${CMAKE_CURRENT_LIST_DIR}/bible_layout.h)
target_include_directories(bible_reader_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bible_reader_ui PUBLIC platform_ui)
