# cmake -DWORK=<scratch folder> -P TestSourcesCheck.cmake: a tree placed
# under folders named e2e and fuzz still yields its own tests, and only its
# own fuzz/ and e2e/ folders are left out.
include(${CMAKE_CURRENT_LIST_DIR}/TestSources.cmake)
set(root ${WORK}/e2e/fuzz/checkout/tests)
file(REMOVE_RECURSE ${WORK}/e2e)
foreach(file runtime/A.cpp runtime/deep/B.cpp runtime/fuzz/C.cpp runtime/e2e/D.cpp runtime/xe2e/E.cpp)
  file(WRITE ${root}/${file} "")
endforeach()
tarnwick_test_sources(sources ${root} runtime)
file(REMOVE_RECURSE ${WORK}/e2e)
list(SORT sources)
set(expected ${root}/runtime/A.cpp ${root}/runtime/deep/B.cpp ${root}/runtime/xe2e/E.cpp)
if(NOT sources STREQUAL expected)
  message(FATAL_ERROR "test sources: ${sources}\nexpected: ${expected}")
endif()
