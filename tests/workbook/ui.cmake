qm_add_qtest(test_main_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_main_layout.cpp LIBS workbook_ui)
qm_add_qtest(test_workbook_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_workbook_window.cpp LIBS app_ui)
