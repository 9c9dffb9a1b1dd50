# Packs the land theme's pictures with graphics files and animation
# descriptors that each hold one fault (in particle effects, text styles and
# the characters their fonts must draw, frames), and fails unless the data
# check names every one (and passes the file as the build drew it).
#   cmake -DPACKER=... -DDATACHECK=... -DBUILT=<land folder> -DFONTS=<fonts folder> -DWORK=... -P BadGraphics.cmake
file(REMOVE_RECURSE ${WORK})
set(tree ${WORK}/tree)
file(MAKE_DIRECTORY ${tree}/kavrel/gfx/land ${tree}/fonts)
file(GLOB pictures ${BUILT}/*.png)
file(COPY ${pictures} DESTINATION ${tree}/kavrel/gfx/land)
file(GLOB fonts ${FONTS}/*.png ${FONTS}/*.fmc)
file(COPY ${fonts} DESTINATION ${tree}/fonts)
file(READ ${BUILT}/land.gfx good)
file(WRITE ${tree}/kavrel/gfx/good.gfx "${good}")

# name @ text to find @ its replacement @ what the check must say
set(faults
  "missing@\npfx.move.up=@\n# pfx.move.up=@pfx.move.up is missing"
  "split@fx-digits.png|12x1@fx-digits.png|7x1@pfx.number: a 144 x 18 sheet does not split into 7 x 1 frames"
  "picture@fx-heart.png@fx-hart.png@pfx.bonus.life: kavrel/gfx/land/fx-hart.png is not in the archive"
  "sub@&item.get@&item.got@pfx.get.diamond.super: its sub-effect pfx.item.got is missing"
  "font@=!fonts/body.png@=!fonts/none.png@style.timeBonusLabel.font.name: fonts/none.png is not in the archive"
  "icons@toolBonus.font.name=!fonts/body.png@toolBonus.font.name=!fonts/small.png@style.toolBonus.font.name: fonts/small.png: no glyph for U.0080 U.0081 U.0082"
  "equals@timeBonus.font.name=!fonts/body.png@timeBonus.font.name=!fonts/hud.png@style.timeBonus.font.name: fonts/hud.png: no glyph for U.003D")
set(expected)
foreach(fault ${faults})
  string(REPLACE "@" ";" parts "${fault}")
  list(GET parts 0 name)
  list(GET parts 1 find)
  list(GET parts 2 replacement)
  list(GET parts 3 says)
  string(FIND "${good}" "${find}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the land graphics file holds no \"${find}\" to break")
  endif()
  string(REPLACE "${find}" "${replacement}" bad "${good}")
  file(WRITE ${tree}/kavrel/gfx/${name}.gfx "${bad}")
  list(APPEND expected "kavrel/gfx/${name}.gfx: [^\n]*${says}")
endforeach()

# descriptors: one shows a frame past its sheet, one cuts it unevenly
file(STRINGS ${BUILT}/land.anm rows REGEX "^rows=")
string(REPLACE "rows=" "" rows "${rows}")
math(EXPR past "${rows} * 16")
file(WRITE ${tree}/kavrel/gfx/past.anm "image=kavrel/gfx/land/sprites.png\nrows=${rows}\ncols=16\nwalk=0-3@40,${past}@40\n")
file(WRITE ${tree}/kavrel/gfx/uneven.anm "image=kavrel/gfx/land/sprites.png\nrows=${rows}\ncols=7\nwalk=0-3@40\n")
file(COPY ${BUILT}/land.anm DESTINATION ${tree}/kavrel/gfx)
list(APPEND expected "kavrel/gfx/past.anm: [^\n]*frame outside the sheet"
                     "kavrel/gfx/uneven.anm: [^\n]*sheet does not split into 7 x ${rows} frames")

execute_process(COMMAND ${PACKER} ${tree} ${WORK}/bad.bin RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packer failed: ${rc}")
endif()
execute_process(COMMAND ${DATACHECK} ${WORK}/bad.bin RESULT_VARIABLE rc ERROR_VARIABLE errors OUTPUT_VARIABLE report)
if(rc EQUAL 0)
  message(FATAL_ERROR "the data check passed faulty graphics files:\n${errors}")
endif()
foreach(says ${expected})
  if(NOT errors MATCHES "${says}")
    message(FATAL_ERROR "the data check did not say \"${says}\":\n${errors}")
  endif()
endforeach()
if(errors MATCHES "good.gfx|land.anm")
  message(FATAL_ERROR "the data check found fault with the land graphics as built:\n${errors}")
endif()
file(REMOVE_RECURSE ${WORK})
