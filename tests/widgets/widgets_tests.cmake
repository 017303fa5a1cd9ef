# SPDX-License-Identifier: GPL-3.0-or-later
# Contracts of the display controls, driven as a user would on the offscreen platform.
add_executable(orvalin_widgets_tests
    ${CMAKE_CURRENT_LIST_DIR}/beside_placement_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_image_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/counter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_button_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mode_switch_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/num_edit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seven_segment_digit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_drag_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_system_move_test.cpp
)
target_link_libraries(orvalin_widgets_tests PRIVATE
    orvalin::widgets Qt6::Test orvalin::qt_test_main orvalin::warnings)
gtest_discover_tests(orvalin_widgets_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
