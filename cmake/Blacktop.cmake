# Shared compile settings for every target of the project.
add_library(blacktop_options INTERFACE)
target_compile_options(blacktop_options INTERFACE -Wall -Wextra -Wpedantic)
if(BLACKTOP_WARNINGS_AS_ERRORS)
  target_compile_options(blacktop_options INTERFACE -Werror)
endif()
target_include_directories(blacktop_options INTERFACE ${PROJECT_SOURCE_DIR})
if(EMSCRIPTEN)
  # The web build runs without exception catching; keep the native builds honest about it too.
  target_compile_options(blacktop_options INTERFACE -fno-exceptions)
endif()

# blacktop_library(NAME [DEPS ...]): one library per top folder, sources globbed from the
# calling folder so adding a file needs no CMake edit.
function(blacktop_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/backend/")
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC blacktop_options ${ARGN})
endfunction()
