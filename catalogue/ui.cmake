# The catalogue window's layout pass in twips (no widgets).
add_library(catalogue_layout STATIC
    ${CMAKE_CURRENT_LIST_DIR}/contents_layout.cpp ${CMAKE_CURRENT_LIST_DIR}/contents_layout.h)
target_include_directories(catalogue_layout PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(catalogue_layout PUBLIC qm_options)
