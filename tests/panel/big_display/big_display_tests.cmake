# SPDX-License-Identifier: GPL-3.0-or-later
# The big beat display window on the offscreen platform.
add_executable(orvalin_big_display_tests
    ${CMAKE_CURRENT_LIST_DIR}/big_display_test.cpp
)
target_link_libraries(orvalin_big_display_tests PRIVATE
    orvalin::big_display Qt6::Test orvalin::qt_test_main orvalin::warnings)
gtest_discover_tests(orvalin_big_display_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
