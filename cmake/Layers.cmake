# Every folder of the system is one OBJECT library (a "layer"). Object
# libraries keep every object file, so no class record is dropped by the
# linker. Executables link the objects of all layers they need through
# tarnwick_link_layers, which adds the objects of the whole chain below.

set(TARNWICK_WARNINGS -Wall -Wextra)
set(TARNWICK_LAYER_CHAIN "" CACHE INTERNAL "")

function(tarnwick_apply_flags target)
  target_compile_options(${target} PRIVATE ${TARNWICK_WARNINGS} -fnon-call-exceptions)
  # The collector is thread-aware everywhere (runtime/Collector.h): every
  # file that includes its header must see the same definition.
  target_compile_definitions(${target} PRIVATE GC_THREADS)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(TARNWICK_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=${TARNWICK_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=${TARNWICK_SANITIZE})
  endif()
endfunction()

# tarnwick_layer(name [DIRS dir...] [TREES dir...] [LIBS lib...]): one OBJECT
# library from every .cpp in the DIRS folders and anywhere below the TREES
# folders, depending on every layer declared before it.
function(tarnwick_layer name)
  cmake_parse_arguments(L "" "" "DIRS;TREES;LIBS" ${ARGN})
  set(sources "")
  foreach(dir ${L_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${L_TREES})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// this layer has no sources yet\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} OBJECT ${sources})
  tarnwick_apply_flags(${name})
  set(chain ${TARNWICK_LAYER_CHAIN})
  if(chain)
    target_link_libraries(${name} PUBLIC ${chain})
  endif()
  if(L_LIBS)
    target_link_libraries(${name} PUBLIC ${L_LIBS})
  endif()
  list(APPEND chain ${name})
  set(TARNWICK_LAYER_CHAIN ${chain} CACHE INTERNAL "")
endfunction()

# Links the objects of the layers up to and including `top` into target.
function(tarnwick_link_layers target top)
  set(objs "")
  foreach(layer ${TARNWICK_LAYER_CHAIN})
    list(APPEND objs $<TARGET_OBJECTS:${layer}>)
    if(layer STREQUAL top)
      break()
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${objs})
  target_link_libraries(${target} PRIVATE ${top})
  tarnwick_apply_flags(${target})
endfunction()
