# Libraries, program, tests, benchmarks and fuzz targets. Sources are found by
# folder, so adding a file needs no edit here.

# Finding the program's data is shared with the servers, which do not link the engine.
set(RINGFALL_DATA_FOLDER_SOURCE ${PROJECT_SOURCE_DIR}/src/engine/core/data_folder.cpp)
add_library(ringfall_data_folder STATIC ${RINGFALL_DATA_FOLDER_SOURCE})
target_include_directories(ringfall_data_folder PUBLIC ${PROJECT_SOURCE_DIR}/src)

file(GLOB_RECURSE RINGFALL_ENGINE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/engine/*.cpp)
list(REMOVE_ITEM RINGFALL_ENGINE_SOURCES ${RINGFALL_DATA_FOLDER_SOURCE})
add_library(ringfall_engine STATIC ${RINGFALL_ENGINE_SOURCES})
target_include_directories(ringfall_engine PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(ringfall_engine PUBLIC Threads::Threads tl::expected ringfall_data_folder PRIVATE PkgConfig::SQLITE3)
target_compile_definitions(ringfall_engine PUBLIC RINGFALL_VERSION="${PROJECT_VERSION}")
# Programs find their data at run time (src/engine/core/data_folder.h); one
# run from this build folder finds the source tree's assets through this file.
file(WRITE ${CMAKE_BINARY_DIR}/ringfall-source-tree.txt "${PROJECT_SOURCE_DIR}\n")
include(${PROJECT_SOURCE_DIR}/cmake/engine_deps.cmake)

# The game: one library, one source group per subsystem folder.
set(RINGFALL_GAME_FOLDERS profile data tower ball round ui ads config i18n net redpacket analytics platform replay)
set(RINGFALL_GAME_SOURCES)
foreach(folder IN LISTS RINGFALL_GAME_FOLDERS)
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  source_group(${folder} FILES ${folder_sources})
  list(APPEND RINGFALL_GAME_SOURCES ${folder_sources})
endforeach()
add_library(ringfall_game STATIC ${RINGFALL_GAME_SOURCES})
# The build version replays carry, written at every build (see
# cmake/build_version.cmake); only src/replay/build_version.cpp reads it.
set(RINGFALL_VERSION_INC ${CMAKE_BINARY_DIR}/generated/ringfall_build_version.inc)
add_custom_target(ringfall_build_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DPROJECT_VERSION=${PROJECT_VERSION}
          -DOUT=${RINGFALL_VERSION_INC} -P ${PROJECT_SOURCE_DIR}/cmake/build_version.cmake
  BYPRODUCTS ${RINGFALL_VERSION_INC}
  COMMENT "Build version")
add_dependencies(ringfall_game ringfall_build_version)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/replay/build_version.cpp PROPERTIES
  OBJECT_DEPENDS ${RINGFALL_VERSION_INC}
  INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(ringfall_game PUBLIC ringfall_engine nlohmann_json::nlohmann_json)

if(NOT RINGFALL_FUZZ)
  include(${PROJECT_SOURCE_DIR}/cmake/app.cmake)
endif()

if(RINGFALL_TESTS AND NOT RINGFALL_FUZZ)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  enable_testing()
  file(GLOB test_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/*)
  foreach(dir IN LISTS test_dirs)
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(name ${dir} NAME)
    file(GLOB_RECURSE all_tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    file(GLOB_RECURSE mt_tests CONFIGURE_DEPENDS ${dir}/*_mt_test.cpp)
    file(GLOB_RECURSE helpers CONFIGURE_DEPENDS ${dir}/*_fixture.cpp)
    set(st_tests ${all_tests})
    if(mt_tests)
      list(REMOVE_ITEM st_tests ${mt_tests})
    endif()
    # Tests that cross threads get their own program, so the TSan build runs only them.
    if(mt_tests)
      add_executable(test_${name}_mt ${mt_tests} ${helpers})
      target_link_libraries(test_${name}_mt PRIVATE ringfall_game GTest::gtest GTest::gtest_main GTest::gmock)
      if(name STREQUAL "app")
        target_link_libraries(test_${name}_mt PRIVATE ringfall_app_lib)
      endif()
      target_compile_definitions(test_${name}_mt PRIVATE RINGFALL_TEST_DIR="${dir}" RINGFALL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      gtest_discover_tests(test_${name}_mt DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "mt;${name}")
    endif()
    if(st_tests AND NOT RINGFALL_MT_ONLY)
      add_executable(test_${name} ${st_tests} ${helpers})
      target_link_libraries(test_${name} PRIVATE ringfall_game GTest::gtest GTest::gtest_main GTest::gmock)
      # data: the stored-keys pin plays the game headless.
      if(name STREQUAL "app" OR name STREQUAL "replay" OR name STREQUAL "data")
        target_link_libraries(test_${name} PRIVATE ringfall_app_lib)
      endif()
      target_compile_definitions(test_${name} PRIVATE RINGFALL_TEST_DIR="${dir}" RINGFALL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
      gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${name}")
    endif()
  endforeach()
  include(${PROJECT_SOURCE_DIR}/cmake/extra_tests.cmake)
endif()

if(RINGFALL_BENCH AND NOT RINGFALL_SANITIZE AND NOT RINGFALL_FUZZ AND NOT RINGFALL_MT_ONLY)
  find_package(benchmark REQUIRED)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS bench_sources)
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE ringfall_game benchmark::benchmark benchmark::benchmark_main)
    if(TARGET ringfall_app_lib)  # benchmarks of the headless runner
      target_link_libraries(bench_${name} PRIVATE ringfall_app_lib)
    endif()
  endforeach()
endif()

if(RINGFALL_FUZZ)
  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
  foreach(src IN LISTS fuzz_sources)
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_link_libraries(fuzz_${name} PRIVATE ringfall_game)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
