# SPDX-License-Identifier: GPL-3.0-or-later
# The picture library: every resource the windows load by name exists, parses and has its size,
# and renderSvg() shows each panel picture with the SVG's own pixels.
add_executable(orvalin_assets_tests ${CMAKE_CURRENT_LIST_DIR}/assets_test.cpp)
target_link_libraries(orvalin_assets_tests PRIVATE
    orvalin::assets orvalin::widgets Qt6::Gui Qt6::Svg GTest::gtest orvalin::warnings)
gtest_discover_tests(orvalin_assets_tests
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
