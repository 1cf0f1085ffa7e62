# The reader window and its layout pass.
add_library(bible_reader_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/bible_layout.cpp ${CMAKE_CURRENT_LIST_DIR}/bible_layout.h
    ${CMAKE_CURRENT_LIST_DIR}/frm_bible.cpp ${CMAKE_CURRENT_LIST_DIR}/frm_bible.h)
target_include_directories(bible_reader_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bible_reader_ui PUBLIC bible_reader_core panel_ui platform_ui qm_resources Qt6::PrintSupport)
