# The workbook window, the answer window and the window's layout pass.
add_library(workbook_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/main_layout.cpp ${CMAKE_CURRENT_LIST_DIR}/main_layout.h
    ${CMAKE_CURRENT_LIST_DIR}/frm_answer.cpp ${CMAKE_CURRENT_LIST_DIR}/frm_answer.h
    ${CMAKE_CURRENT_LIST_DIR}/status_line.cpp ${CMAKE_CURRENT_LIST_DIR}/status_line.h
    ${CMAKE_CURRENT_LIST_DIR}/frm_main.cpp ${CMAKE_CURRENT_LIST_DIR}/frm_main.h)
target_include_directories(workbook_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(workbook_ui PUBLIC workbook_core panel_ui platform_ui qm_resources)
