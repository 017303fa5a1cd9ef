# SPDX-License-Identifier: GPL-3.0-or-later
# orvalin::assets: every picture of the program (SVG) in the Qt resource system.
# Linking the target is enough: the resources register themselves when the program starts,
# no init call is needed. The SVG files are drawn by draw_pictures.py and committed.
set(_pictures
    panel/body.svg panel/vol.svg panel/volume_bar.svg
    about/card.svg manual/page.svg app/icon.svg)
foreach(_n RANGE 1 12)
    list(APPEND _pictures panel/button${_n}.svg panel/button${_n}_down.svg)
endforeach()
foreach(_n RANGE 0 3)
    list(APPEND _pictures panel/slider${_n}.svg)
endforeach()
foreach(_n RANGE 0 2)
    list(APPEND _pictures panel/tutor_switch${_n}.svg panel/lamp${_n}.svg)
endforeach()
foreach(_n RANGE 1 7)
    list(APPEND _pictures panel/beat${_n}.svg panel/meter${_n}.svg)
endforeach()
foreach(_n RANGE 1 5)
    list(APPEND _pictures panel/sound${_n}.svg)
endforeach()
foreach(_n RANGE 1 10)
    list(APPEND _pictures panel/tuplet${_n}.svg)
endforeach()
set(ORVALIN_PICTURES ${_pictures} CACHE INTERNAL "Resource paths of the pictures, under :/")

add_library(orvalin_assets STATIC ${CMAKE_CURRENT_LIST_DIR}/assets.cpp)
add_library(orvalin::assets ALIAS orvalin_assets)
target_link_libraries(orvalin_assets PUBLIC Qt6::Core PRIVATE orvalin::warnings)
# With a target, qt_add_resources builds the resource as an object library whose objects
# travel with orvalin::assets to every executable that links it, so no Q_INIT_RESOURCE.
qt_add_resources(orvalin_assets orvalin_pictures
    PREFIX /
    BASE ${CMAKE_CURRENT_LIST_DIR}
    FILES ${_pictures})

# The panel's pictures also go in as raw pixels (.argb), rendered from the SVG at build time by
# the program's own renderer: the first window then needs neither the SVG parser, nor the fonts
# of the pictures' text, nor an image format plug-in to draw itself. renderSvg() falls back to
# the SVG for any other size or pixel ratio.
set(_panel_pictures ${_pictures})
list(FILTER _panel_pictures INCLUDE REGEX "^panel/")
add_executable(orvalin_prerender_pictures ${CMAKE_CURRENT_LIST_DIR}/prerender_pictures.cpp)
target_link_libraries(orvalin_prerender_pictures PRIVATE Qt6::Gui Qt6::Svg orvalin::warnings)
set(_prerendered_dir ${CMAKE_CURRENT_BINARY_DIR}/prerendered)
set(_prerendered)
set(_panel_sources)
foreach(_svg IN LISTS _panel_pictures)
    string(REGEX REPLACE "\\.svg$" ".argb" _raw ${_svg})
    list(APPEND _prerendered ${_raw})
    list(APPEND _panel_sources ${CMAKE_CURRENT_LIST_DIR}/${_svg})
endforeach()
list(TRANSFORM _prerendered PREPEND ${_prerendered_dir}/ OUTPUT_VARIABLE _prerendered_files)
add_custom_command(
    OUTPUT ${_prerendered_files}
    COMMAND orvalin_prerender_pictures ${_prerendered_dir} ${CMAKE_CURRENT_LIST_DIR}
            ${_panel_pictures}
    DEPENDS orvalin_prerender_pictures ${_panel_sources}
    COMMENT "Rendering the panel's pictures to raw pixels"
    VERBATIM)
qt_add_resources(orvalin_assets orvalin_prerendered_pictures
    PREFIX /
    BASE ${_prerendered_dir}
    FILES ${_prerendered_files})

# Developer tool, not part of the program: renders every picture to PNG and composes the
# panel in each mode, to look at the artwork at 1:1.
add_executable(orvalin_render_preview ${CMAKE_CURRENT_LIST_DIR}/render_preview.cpp)
target_link_libraries(orvalin_render_preview PRIVATE orvalin::assets Qt6::Gui Qt6::Svg
                                                     orvalin::warnings)
set_target_properties(orvalin_render_preview PROPERTIES EXCLUDE_FROM_ALL ON)
