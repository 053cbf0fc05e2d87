# The libraries and programs of the project, and the fence between the layers.

# Compiled once and read by every source file.
function(add_precompiled_headers name)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
  target_link_libraries(${name} PRIVATE PkgConfig::LIBRARIES)
  target_precompile_headers(${name} PRIVATE
    <algorithm> <array> <cmath> <coroutine> <functional> <map> <memory> <optional> <span> <string> <string_view>
    <unordered_map> <vector> <fmt/format.h> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> ${ARGN})
endfunction()
add_precompiled_headers(common_headers)

# add_layer(name [ON lower] [FOLDERS folder...])
# src/ itself is never on the include path. A layer's folders are reached through links that only the layers built on
# it can see, so an include that goes the wrong way does not compile.
function(add_layer name)
  cmake_parse_arguments(LAYER "" "ON" "FOLDERS" ${ARGN})
  if(NOT LAYER_FOLDERS)
    set(LAYER_FOLDERS ${name})
  endif()

  set(links ${PROJECT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${links})
  set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
  foreach(folder ${LAYER_FOLDERS})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${links}/${folder} SYMBOLIC)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  # Entry points and modules that are loaded at run time have targets of their own.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$|/module/[^/]*$")

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${links})
  target_link_libraries(${name} PUBLIC ${LAYER_ON})
  target_precompile_headers(${name} REUSE_FROM common_headers)
endfunction()

# add_program(name layer source...)
function(add_program name layer)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${layer})
  target_precompile_headers(${name} REUSE_FROM common_headers)
endfunction()
