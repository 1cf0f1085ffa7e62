# The start window. Kept apart from launcher_ui because it opens the catalogue, which itself
# uses the information windows; the catalogue's folder comes before this one.
add_library(splash_ui STATIC ${CMAKE_CURRENT_LIST_DIR}/frm_splash.cpp ${CMAKE_CURRENT_LIST_DIR}/frm_splash.h)
target_include_directories(splash_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(splash_ui PUBLIC launcher_ui catalogue_ui workbook_core qm_resources qm_options)
