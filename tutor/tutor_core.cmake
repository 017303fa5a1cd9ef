# The tutor's plain C++ core: message tree model, its file format, seed files. No Qt.

add_library(orvalin_tutor_tree STATIC
    ${CMAKE_CURRENT_LIST_DIR}/atomic_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_tree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/node_look.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_encoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_node.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_writer.cpp)
add_library(orvalin::tutor_tree ALIAS orvalin_tutor_tree)
target_include_directories(orvalin_tutor_tree PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orvalin_tutor_tree PRIVATE orvalin::warnings)

# tutor_core adds the seed files (generated with tutor_tree's writer) to the model.
add_library(orvalin_tutor_core INTERFACE)
add_library(orvalin::tutor_core ALIAS orvalin_tutor_core)
target_link_libraries(orvalin_tutor_core INTERFACE orvalin::tutor_tree)
