qm_add_qtest(test_splash_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_splash_window.cpp LIBS app_ui PLAYS_MEDIA)
qm_add_qtest(test_window_keys SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_window_keys.cpp LIBS app_ui PLAYS_MEDIA)
