# SPDX-License-Identifier: GPL-3.0-or-later
# One interface target carries the project's warning flags; every target links it.
add_library(orvalin_warnings INTERFACE)
add_library(orvalin::warnings ALIAS orvalin_warnings)
target_compile_options(orvalin_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wimplicit-fallthrough
    $<$<BOOL:${ORVALIN_WERROR}>:-Werror>)
