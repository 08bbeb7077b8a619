# One interface target carries the language level, warnings and Qt hygiene
# defines for every library, program and test of the project.
add_library(norvane_options INTERFACE)
target_compile_features(norvane_options INTERFACE cxx_std_20)
target_compile_options(norvane_options INTERFACE
  -Wall -Wextra -Wcast-qual -Wold-style-cast)
if(NORVANE_WERROR)
  target_compile_options(norvane_options INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives from inside libstdc++'s string code at -O2
  # (GCC bugs 105329, 105651); keep them visible but not fatal.
  target_compile_options(norvane_options INTERFACE
    -Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=array-bounds)
endif()
target_compile_definitions(norvane_options INTERFACE
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_KEYWORDS)

if(NORVANE_SANITIZE)
  target_compile_options(norvane_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(norvane_options INTERFACE -fsanitize=address,undefined)
  target_compile_definitions(norvane_options INTERFACE _GLIBCXX_ASSERTIONS)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The sanitizers' instrumentation makes GCC's flow analysis report
    # uninitialised reads that the normal build proves absent.
    target_compile_options(norvane_options INTERFACE -Wno-error=maybe-uninitialized)
  endif()
endif()

if(NORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NORVANE_FUZZ needs clang")
  endif()
  target_compile_options(norvane_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(norvane_options INTERFACE -fsanitize=address,undefined)
endif()

# norvane_library(NAME folder-target SOURCES ... PUBLIC_LIBS ... PRIVATE_LIBS ...)
function(norvane_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC norvane_options ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# norvane_folder_library(NAME [EXCLUDE file...] LIBS lib...): a library of every
# .cpp in the calling folder; an INTERFACE library while the folder has none.
function(norvane_folder_library name)
  cmake_parse_arguments(A "" "" "EXCLUDE;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(x IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC norvane_options ${A_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE norvane_options ${A_LIBS})
  endif()
endfunction()
