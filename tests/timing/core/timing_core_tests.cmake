# Tests of the listening core: onsets in synthetic recordings with and without the click's
# bleed, matching to the click grid, the figures, the run file and the history.
add_executable(orvalin_timing_core_tests
    ${CMAKE_CURRENT_LIST_DIR}/change_point_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hit_listener_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hit_matcher_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/synthetic_recording.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timing_figures_test.cpp)
target_link_libraries(orvalin_timing_core_tests PRIVATE
    orvalin::timing_core orvalin::engine orvalin::warnings GTest::gtest_main)
gtest_discover_tests(orvalin_timing_core_tests)
