# The glyph sheet is a PNG that ImageMagick reads as 8-bit grey (coverage
# fonts) or 8-bit RGBA (colour fonts) at the size the table implies, and the
# standard-library reader finds the table consistent with it.
#   cmake -DIDENTIFY=... -DPYTHON=... -DCHECKER=... -DFONT=<folder>/<name> -DCOLOUR=0|1 -P SheetCheck.cmake
execute_process(COMMAND ${IDENTIFY} -format "%m %z %[channels]" ${FONT}.png
                OUTPUT_VARIABLE info RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "identify does not read ${FONT}.png")
endif()
if(COLOUR)
  set(expected "PNG 8 srgba")
else()
  set(expected "PNG 8 gray")
endif()
if(NOT info MATCHES "^${expected}")
  message(FATAL_ERROR "${FONT}.png is \"${info}\", expected \"${expected}\"")
endif()
execute_process(COMMAND ${PYTHON} ${CHECKER} check ${FONT}.fmc ${FONT}.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FONT}.fmc does not match its sheet")
endif()
