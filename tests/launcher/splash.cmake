if(TARGET splash_ui)
    qm_add_qtest(test_splash_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_splash_window.cpp LIBS app_ui)
endif()
