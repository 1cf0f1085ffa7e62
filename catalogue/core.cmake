# The catalogue's reader: the study list, each study's head and the tree's nodes as data.
add_library(catalogue_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/catalogue_reader.cpp ${CMAKE_CURRENT_LIST_DIR}/catalogue_reader.h)
target_include_directories(catalogue_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(catalogue_core PUBLIC workbook_core platform_core)
