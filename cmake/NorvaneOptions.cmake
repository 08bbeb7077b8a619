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

# norvane_split_library(NAME WIDGETS file... CORE_LIBS lib... LIBS lib...):
# two libraries of the calling folder. NAME_core holds every .cpp not named
# under WIDGETS and links CORE_LIBS (Qt Core at most, never the widget layer);
# NAME holds the WIDGETS files and links NAME_core publicly plus LIBS, so a
# target that links NAME gets both. A new file lands in the core library
# unless it is added to the WIDGETS list.
function(norvane_split_library name)
  cmake_parse_arguments(A "" "" "WIDGETS;CORE_LIBS;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(widget_srcs)
  foreach(x IN LISTS A_WIDGETS)
    set(f ${CMAKE_CURRENT_SOURCE_DIR}/${x})
    if(NOT EXISTS ${f})
      message(FATAL_ERROR "${name}: widget-bound file ${x} does not exist")
    endif()
    list(APPEND widget_srcs ${f})
    list(REMOVE_ITEM srcs ${f})
  endforeach()
  add_library(${name}_core STATIC ${srcs})
  target_include_directories(${name}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC norvane_options ${A_CORE_LIBS})
  norvane_assert_widget_free(${name}_core)
  add_library(${name} STATIC ${widget_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${name}_core norvane_options ${A_LIBS})
endfunction()

# Fails the configuration when the target reaches the widget layer, Qt Gui or
# Qt Widgets through any of its link libraries (the layers' arrows at link
# level).
function(norvane_assert_widget_free target)
  set(todo ${target})
  set(seen)
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t MATCHES "^(ui|Qt6::Widgets|Qt6::Gui|Qt::Widgets|Qt::Gui)$")
      message(FATAL_ERROR "${target} must not link ${t}")
    endif()
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    set(libs)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(l ${t} LINK_LIBRARIES)
      if(l)
        list(APPEND libs ${l})
      endif()
    endif()
    get_target_property(l ${t} INTERFACE_LINK_LIBRARIES)
    if(l)
      list(APPEND libs ${l})
    endif()
    foreach(x IN LISTS libs)
      # Generator expressions name their libraries inside; look at plain names.
      if(NOT x MATCHES "^\\$<")
        list(APPEND todo ${x})
      endif()
    endforeach()
  endwhile()
endfunction()
