# The catalogue window's layout pass in twips (no widgets), and the catalogue window.
add_library(catalogue_layout STATIC
    ${CMAKE_CURRENT_LIST_DIR}/contents_layout.cpp ${CMAKE_CURRENT_LIST_DIR}/contents_layout.h)
target_include_directories(catalogue_layout PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(catalogue_layout PUBLIC platform_core qm_options)

add_library(catalogue_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/frm_contents.cpp ${CMAKE_CURRENT_LIST_DIR}/frm_contents.h)
target_include_directories(catalogue_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(catalogue_ui PUBLIC catalogue_layout catalogue_core workbook_ui panel_ui
    qm_resources)
