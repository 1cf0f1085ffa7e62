qm_add_qtest(test_contents_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_contents_layout.cpp LIBS catalogue_layout)
qm_add_qtest(test_catalogue_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_catalogue_window.cpp LIBS app_ui)
