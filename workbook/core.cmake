# The workbook's readers and models: line cleaner, part file, passage file, pages and answers.
add_library(workbook_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/line_cleaner.cpp ${CMAKE_CURRENT_LIST_DIR}/line_cleaner.h
    ${CMAKE_CURRENT_LIST_DIR}/module1.cpp ${CMAKE_CURRENT_LIST_DIR}/module1.h
    ${CMAKE_CURRENT_LIST_DIR}/part_file.cpp ${CMAKE_CURRENT_LIST_DIR}/part_file.h
    ${CMAKE_CURRENT_LIST_DIR}/passage_file.cpp ${CMAKE_CURRENT_LIST_DIR}/passage_file.h
    ${CMAKE_CURRENT_LIST_DIR}/pages.cpp ${CMAKE_CURRENT_LIST_DIR}/pages.h
    ${CMAKE_CURRENT_LIST_DIR}/status_fit.cpp ${CMAKE_CURRENT_LIST_DIR}/status_fit.h
    ${CMAKE_CURRENT_LIST_DIR}/answer_keeper.cpp ${CMAKE_CURRENT_LIST_DIR}/answer_keeper.h)
target_include_directories(workbook_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(workbook_core PUBLIC panel_core platform_core)
