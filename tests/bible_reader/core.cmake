qm_add_qtest(test_cstringbuilder SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cstringbuilder.cpp LIBS bible_reader_core)
qm_add_qtest(test_bible_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_bible_files.cpp LIBS bible_reader_core)
qm_add_qtest(test_reader_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_reader_page.cpp LIBS bible_reader_core)
qm_add_qtest(test_notes_print SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_notes_print.cpp LIBS bible_reader_core)
