qm_add_qtest(test_bible_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_bible_layout.cpp LIBS bible_reader_ui)
qm_add_qtest(test_bible_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_bible_window.cpp LIBS bible_reader_ui app_ui)
