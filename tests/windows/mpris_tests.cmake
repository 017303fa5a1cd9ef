# The panel as a media player, on a private D-Bus session bus started by each test.
add_executable(orvalin_mpris_tests ${CMAKE_CURRENT_LIST_DIR}/mpris/mpris_test.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/mpris/private_bus.h)
target_link_libraries(orvalin_mpris_tests PRIVATE
    orvalin::mpris orvalin::engine_fakes Qt6::Test orvalin::qt_test_main orvalin::warnings)
gtest_discover_tests(orvalin_mpris_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
