# Tests of the workbook's readers and models (no windows).
qm_add_qtest(test_line_cleaner_core SOURCES test_line_cleaner_core.cpp core_test_support.h
             LIBS workbook_core catalogue_core)
qm_add_qtest(test_part_file_core SOURCES test_part_file_core.cpp core_test_support.h LIBS workbook_core)
qm_add_qtest(test_passage_file_core SOURCES test_passage_file_core.cpp core_test_support.h LIBS workbook_core)
qm_add_qtest(test_pages_core SOURCES test_pages_core.cpp LIBS workbook_core)
qm_add_qtest(test_answer_keeper_core SOURCES test_answer_keeper_core.cpp LIBS workbook_core)
