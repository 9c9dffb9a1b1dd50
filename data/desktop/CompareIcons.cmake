# cmake -DRSVG=... -DCOMPARE=... -DSVG=icon.svg -DPNG=icon-256.png -DWORK=dir -P CompareIcons.cmake
# Renders SVG at PNG's size and fails when the two pictures differ by more
# than the two renderers' edge smoothing does (root-mean-square over all
# channels, 0 to 1).
set(limit 0.06)
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${RSVG} --width 256 --height 256 --output ${WORK}/scalable.png ${SVG}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "rsvg-convert cannot render ${SVG}")
endif()
# compare exits 1 when the pictures differ at all, 2 on an error.
execute_process(COMMAND ${COMPARE} -metric RMSE ${PNG} ${WORK}/scalable.png null:
                RESULT_VARIABLE status ERROR_VARIABLE metric)
if(status GREATER 1 OR NOT metric MATCHES "\\(([0-9.e-]+)\\)")
  message(FATAL_ERROR "compare failed (${status}): ${metric}")
endif()
set(difference ${CMAKE_MATCH_1})
message(STATUS "difference ${difference}")
if(difference GREATER ${limit})
  message(FATAL_ERROR "the scalable icon differs from the drawn one by ${difference} (limit ${limit})")
endif()
