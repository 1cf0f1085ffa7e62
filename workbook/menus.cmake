# The menu bar the workbook and the catalogue share. It shows the shared windows (Bible reader,
# maps, information windows) but knows nothing of the windows that carry it.
add_library(study_menus STATIC
    ${CMAKE_CURRENT_LIST_DIR}/study_menus.cpp ${CMAKE_CURRENT_LIST_DIR}/study_menus.h)
target_include_directories(study_menus PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(study_menus PUBLIC bible_reader_ui map_viewer_ui launcher_ui platform_ui)
