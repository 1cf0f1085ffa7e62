# Tests of the catalogue's reader (no windows).
qm_add_qtest(test_catalogue_core SOURCES test_catalogue_core.cpp LIBS catalogue_core)
