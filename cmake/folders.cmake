# One static library per folder of src/: ringfall_<folder> holds every .cpp
# under src/<folder>/ (found by glob, so adding a file needs no edit here) and
# links the folder libraries that folder includes: PUBLIC when one of its
# headers includes them, else PRIVATE. tools/check_layers.py (ctest
# layers_declared) fails on an include this declaration lacks and on a cycle;
# a renamed folder changes its own line and the lines that name it.
#
#   ringfall_folder_library(NAME [PUBLIC folder...] [PRIVATE folder...])

function(ringfall_register_folder folder target)
  set_property(GLOBAL APPEND PROPERTY RINGFALL_FOLDERS ${folder})
  set_property(GLOBAL PROPERTY RINGFALL_FOLDER_TARGET_${folder} ${target})
  set_property(GLOBAL PROPERTY RINGFALL_TARGET_FOLDER_${target} ${folder})
endfunction()

function(ringfall_folder_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(ringfall_${folder} STATIC ${sources})
  target_include_directories(ringfall_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  list(TRANSFORM arg_PUBLIC PREPEND ringfall_)
  list(TRANSFORM arg_PRIVATE PREPEND ringfall_)
  target_link_libraries(ringfall_${folder} PUBLIC ${arg_PUBLIC} nlohmann_json::nlohmann_json tl::expected PRIVATE ${arg_PRIVATE})
  ringfall_register_folder(${folder} ringfall_${folder})
endfunction()

# Writes BUILD/folder_links.txt for the layer check: per folder, each folder
# library its target links, public or private, read back from the targets
# once the whole project is declared (so links added anywhere count).
function(ringfall_write_folder_links)
  get_property(folders GLOBAL PROPERTY RINGFALL_FOLDERS)
  set(text "# folder public|private dependency; written by cmake/folders.cmake\n")
  foreach(folder IN LISTS folders)
    get_property(target GLOBAL PROPERTY RINGFALL_FOLDER_TARGET_${folder})
    get_target_property(all ${target} LINK_LIBRARIES)
    get_target_property(public ${target} INTERFACE_LINK_LIBRARIES)
    string(APPEND text "${folder}\n")
    foreach(lib IN LISTS all)
      get_property(dep GLOBAL PROPERTY RINGFALL_TARGET_FOLDER_${lib})
      if(NOT dep)
        continue()
      endif()
      if(lib IN_LIST public)
        string(APPEND text "${folder} public ${dep}\n")
      else()
        string(APPEND text "${folder} private ${dep}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/folder_links.txt "${text}")
  # A folder of src/ without a library would not be built at all.
  file(GLOB entries LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/src/*)
  foreach(entry IN LISTS entries)
    get_filename_component(name ${entry} NAME)
    if(IS_DIRECTORY ${entry} AND NOT name IN_LIST folders AND NOT (name STREQUAL "app" AND RINGFALL_FUZZ))
      message(FATAL_ERROR "src/${name} has no library: add ringfall_folder_library(${name} ...) to cmake/folders.cmake")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL ringfall_write_folder_links)

# The engine (src/engine, its own CMake lines in ringfall_targets.cmake) is
# the bottom layer; the game's folders above it, lowest first.
ringfall_register_folder(engine ringfall_engine)
ringfall_folder_library(platform PUBLIC engine)
ringfall_folder_library(i18n PUBLIC engine)
ringfall_folder_library(data PUBLIC engine)
ringfall_folder_library(profile PUBLIC engine data)
ringfall_folder_library(net PUBLIC engine PRIVATE platform)
ringfall_folder_library(config PUBLIC engine platform PRIVATE i18n)
ringfall_folder_library(analytics PUBLIC engine config platform PRIVATE net)
ringfall_folder_library(ball PUBLIC engine config data platform)
ringfall_folder_library(round PUBLIC engine ball platform PRIVATE data i18n profile)
ringfall_folder_library(tower PUBLIC engine data platform PRIVATE ball i18n profile round)
ringfall_folder_library(menus PUBLIC engine platform round PRIVATE ball data i18n profile)
ringfall_folder_library(ads PUBLIC engine config platform PRIVATE analytics i18n)
ringfall_folder_library(cash_rewards PUBLIC engine i18n PRIVATE menus net platform)
# Scene assembly: builds the game and boot scenes from the features' own
# builders and wires ads, cash rewards and menus into the round.
ringfall_folder_library(scenes PUBLIC engine ball round tower PRIVATE ads analytics cash_rewards config data i18n menus profile)
ringfall_folder_library(replay PUBLIC engine round PRIVATE ball config menus profile scenes tower)
# The build version replays carry, written at every build (see
# cmake/build_version.cmake); only src/replay/build_version.cpp reads it.
set(RINGFALL_VERSION_INC ${CMAKE_BINARY_DIR}/generated/ringfall_build_version.inc)
add_custom_target(ringfall_build_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DPROJECT_VERSION=${PROJECT_VERSION}
          -DOUT=${RINGFALL_VERSION_INC} -P ${PROJECT_SOURCE_DIR}/cmake/build_version.cmake
  BYPRODUCTS ${RINGFALL_VERSION_INC}
  COMMENT "Build version")
add_dependencies(ringfall_replay ringfall_build_version)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/replay/build_version.cpp PROPERTIES
  OBJECT_DEPENDS ${RINGFALL_VERSION_INC}
  INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/generated)

# Every game folder at once, for the tests, benchmarks and fuzz targets.
add_library(ringfall_game INTERFACE)
get_property(game_folders GLOBAL PROPERTY RINGFALL_FOLDERS)
list(TRANSFORM game_folders PREPEND ringfall_)
target_link_libraries(ringfall_game INTERFACE ${game_folders})
