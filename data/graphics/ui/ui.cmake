# The screens' pictures (dialogs, controls, HUD, cursors, the host, the
# cut-scene pages). draw.py writes SVG and two text files into the build
# tree under their archive paths; rsvg-convert renders each SVG to PNG, and
# the cut-scene pages go on to JPEG through ImageMagick's PPM and cjpeg,
# because the game asks for "kavrel/cartoon/<n>.jpg". Every tool here is
# deterministic, so the same sources give the same bytes.
# Included from tools/CMakeLists.txt; adds to graphics_files and copy_graphics.
set(ui_generator ${CMAKE_CURRENT_LIST_DIR}/draw.py)
set(ui_dir ${TARNWICK_GRAPHICS_DIR}/ui)
find_program(TARNWICK_MAGICK NAMES convert PATHS /usr/bin NO_DEFAULT_PATH)
find_program(TARNWICK_MAGICK NAMES convert REQUIRED)
find_program(TARNWICK_CJPEG cjpeg REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ui_generator})
execute_process(COMMAND ${Python3_EXECUTABLE} ${ui_generator} --list
                OUTPUT_VARIABLE ui_list RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "draw.py --list failed: ${rc}")
endif()
string(REPLACE "\n" ";" ui_list "${ui_list}")
set(ui_svgs)
set(ui_outputs)
set(ui_folders)
foreach(line ${ui_list})
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "^([a-z]+) (.*)$" "\\1" kind "${line}")
  string(REGEX REPLACE "^([a-z]+) (.*)$" "\\2" path "${line}")
  get_filename_component(folder ${path} DIRECTORY)
  string(MAKE_C_IDENTIFIER "${folder}" folder_id)
  list(APPEND ui_folders ${folder})
  if(kind STREQUAL "txt")
    list(APPEND ui_svgs ${ui_dir}/${path})
    set(out ${ui_dir}/${path})
  elseif(kind STREQUAL "png")
    list(APPEND ui_svgs ${ui_dir}/${path}.svg)
    set(out ${ui_dir}/${path}.png)
    add_custom_command(OUTPUT ${out}
      COMMAND ${TARNWICK_RSVG} --output ${out} ${ui_dir}/${path}.svg
      DEPENDS ${ui_dir}/${path}.svg
      COMMENT "Rendering ${path}.png"
      VERBATIM)
  else()
    list(APPEND ui_svgs ${ui_dir}/${path}.svg)
    set(out ${ui_dir}/${path}.jpg)
    add_custom_command(OUTPUT ${out}
      BYPRODUCTS ${ui_dir}/${path}.png ${ui_dir}/${path}.ppm
      COMMAND ${TARNWICK_RSVG} --output ${ui_dir}/${path}.png ${ui_dir}/${path}.svg
      COMMAND ${TARNWICK_MAGICK} ${ui_dir}/${path}.png -background white -flatten ${ui_dir}/${path}.ppm
      COMMAND ${TARNWICK_CJPEG} -quality 88 -optimize -outfile ${out} ${ui_dir}/${path}.ppm
      DEPENDS ${ui_dir}/${path}.svg
      COMMENT "Rendering ${path}.jpg"
      VERBATIM)
  endif()
  list(APPEND ui_outputs ${out})
  list(APPEND ui_in_${folder_id} ${out})
endforeach()
add_custom_command(OUTPUT ${ui_svgs}
  COMMAND ${Python3_EXECUTABLE} ${ui_generator} ${ui_dir}
  DEPENDS ${ui_generator}
  COMMENT "Drawing the screens' pictures"
  VERBATIM)
list(APPEND graphics_files ${ui_outputs})
list(REMOVE_DUPLICATES ui_folders)
foreach(folder ${ui_folders})
  string(MAKE_C_IDENTIFIER "${folder}" folder_id)
  list(APPEND copy_graphics COMMAND ${CMAKE_COMMAND} -E make_directory ${archive_tree}/${folder}
                            COMMAND ${CMAKE_COMMAND} -E copy ${ui_in_${folder_id}} ${archive_tree}/${folder})
endforeach()
set(TARNWICK_UI_GENERATOR ${ui_generator} CACHE INTERNAL "")
set(TARNWICK_UI_DIR ${ui_dir} CACHE INTERNAL "")
