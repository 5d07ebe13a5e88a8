# Pictures are SVG sources under assets/; the game loads them as PNG files rasterised here at build
# time, at twice their declared size so they stay sharp when a screen is larger than the layout.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) is needed to rasterise the SVG pictures")
endif()

# blacktop_pictures(TARGET SOURCE_DIR OUTPUT_DIR): every SOURCE_DIR/<path>.svg to OUTPUT_DIR/<path>.png.
function(blacktop_pictures target source_dir output_dir)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS ${source_dir}/*.svg)
  set(pngs)
  foreach(svg IN LISTS svgs)
    file(RELATIVE_PATH relative ${source_dir} ${svg})
    string(REGEX REPLACE "\\.svg$" ".png" relative ${relative})
    set(png ${output_dir}/${relative})
    get_filename_component(folder ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${RSVG_CONVERT} --zoom 2 --format png --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rasterising ${relative}"
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${pngs})
endfunction()
