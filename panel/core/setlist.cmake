# SPDX-License-Identifier: GPL-3.0-or-later
# The setlist: named entries of tempo, meter, tuplet, sound set and practice settings, the
# rules of stepping through them, and setlist.ini. Plain C++, no Qt.
add_library(orvalin_setlist STATIC
    ${CMAKE_CURRENT_LIST_DIR}/setlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/setlist_file.cpp
)
add_library(orvalin::setlist ALIAS orvalin_setlist)
target_include_directories(orvalin_setlist PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_setlist
    PUBLIC orvalin::engine orvalin::practice
    PRIVATE orvalin::base orvalin::settings_core orvalin::warnings)
