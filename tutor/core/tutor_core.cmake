# SPDX-License-Identifier: GPL-3.0-or-later
# The tutor's plain C++ core: message tree model, its file format, seed files. No Qt.

add_library(orvalin_tutor_tree STATIC
    ${CMAKE_CURRENT_LIST_DIR}/message_tree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/node_look.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_node.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tree_writer.cpp)
add_library(orvalin::tutor_tree ALIAS orvalin_tutor_tree)
target_include_directories(orvalin_tutor_tree PUBLIC ${PROJECT_SOURCE_DIR})
# Text encodings and atomic file writing come from the foundation.
target_link_libraries(orvalin_tutor_tree PRIVATE orvalin::base orvalin::warnings)

# The seed files are generated with tutor_tree's own writer (tools/seeds) and the help
# builder (tools/help), then embedded as byte arrays.
set(_seed_dir ${PROJECT_BINARY_DIR}/tools/seeds)
set(_help_file ${PROJECT_BINARY_DIR}/tools/help/orvalin.chm)
set(_seed_source ${CMAKE_CURRENT_BINARY_DIR}/seed_data.cpp)
add_custom_command(
    OUTPUT ${_seed_source}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_seed_source}
            "-DFILES=orvalin_chm=${_help_file}|example1_qms=${_seed_dir}/example1.qms|data_dat=${_seed_dir}/data.dat"
            -P ${PROJECT_SOURCE_DIR}/tools/seeds/embed_files.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/seeds/embed_files.cmake orvalin_seed_trees
            orvalin_help_file ${_help_file} ${_seed_dir}/data.dat ${_seed_dir}/example1.qms
    COMMENT "Embedding the seed files"
    VERBATIM)

add_library(orvalin_tutor_core STATIC ${CMAKE_CURRENT_LIST_DIR}/seed_files.cpp ${_seed_source})
add_library(orvalin::tutor_core ALIAS orvalin_tutor_core)
target_link_libraries(orvalin_tutor_core PUBLIC orvalin::tutor_tree PRIVATE orvalin::warnings)
