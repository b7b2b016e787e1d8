# Sources compiled on their own in a unity build (CMAKE_UNITY_BUILD, as the test script builds):
# each holds a file-local name (an anonymous-namespace helper, constant or test fixture) that a
# neighbour in its batch defines too.
set(DW_UNITY_APART
    src/content/gallery_scene.cpp
    src/content/game_sounds.cpp
    src/devtools/tower_commands.cpp
    tests/platform/physics/contact_shapes_test.cpp
    tests/platform/present/audio_test.cpp
    tests/platform/present/gallery_screenshot_test.cpp
    tests/platform/present/render_scene_test.cpp
    tests/platform/present/render_sdl_test.cpp
    tests/platform/present/sprite_cache_test.cpp)
function(dw_keep_apart sources)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
    if(relative IN_LIST DW_UNITY_APART)
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# dw_module(NAME "dir1;dir2" [DEPS lib...])
# Builds the .cpp files directly inside the given folders into a static library.
# A module without sources yet becomes an interface library, so that dependants
# link the same way before and after the folder gains code.
function(dw_module name dirs)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    dw_keep_apart("${sources}")
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_definitions(${name} PUBLIC DW_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resources"
                                              DW_INSTALLED_RESOURCES="${DW_INSTALLED_RESOURCES}"
                                              DW_VERSION="${PROJECT_VERSION}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    target_compile_definitions(${name} INTERFACE DW_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resources"
                                                 DW_INSTALLED_RESOURCES="${DW_INSTALLED_RESOURCES}"
                                                 DW_VERSION="${PROJECT_VERSION}")
  endif()
endfunction()

# dw_test_area(AREA DEPS lib...)
# One GoogleTest binary per folder of tests/ ("platform/core" -> test_platform_core),
# discovered by CTest.
function(dw_test_area area)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp")
  if(NOT found)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${area}")
  add_executable(${target} ${found})
  dw_keep_apart("${found}")
  target_link_libraries(${target} PRIVATE ${T_DEPS} dw_testkit GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
