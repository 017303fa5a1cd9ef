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

# Developer tool, not part of the program: renders every picture to PNG and composes the
# panel in each mode, to look at the artwork at 1:1.
add_executable(orvalin_render_preview ${CMAKE_CURRENT_LIST_DIR}/render_preview.cpp)
target_link_libraries(orvalin_render_preview PRIVATE orvalin::assets Qt6::Gui Qt6::Svg
                                                     orvalin::warnings)
set_target_properties(orvalin_render_preview PROPERTIES EXCLUDE_FROM_ALL ON)
