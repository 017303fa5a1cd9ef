# The media player rules: status, title, volume scale, play and stop, over a fake panel.
add_executable(orvalin_player_rules_tests ${CMAKE_CURRENT_LIST_DIR}/mpris/player_rules_test.cpp)
target_link_libraries(orvalin_player_rules_tests PRIVATE
    orvalin::player_rules orvalin::warnings GTest::gtest_main)
gtest_discover_tests(orvalin_player_rules_tests)
