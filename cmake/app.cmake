# The program: everything of src/app but main() is a library, so tests can
# drive the headless runner and the command line.
find_package(CLI11 REQUIRED)
file(GLOB_RECURSE RINGFALL_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
list(REMOVE_ITEM RINGFALL_APP_SOURCES ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
add_library(ringfall_app_lib STATIC ${RINGFALL_APP_SOURCES})
# The folders it includes (see cmake/folders.cmake).
target_link_libraries(ringfall_app_lib PUBLIC ringfall_engine ringfall_replay nlohmann_json::nlohmann_json CLI11::CLI11
  PRIVATE ringfall_ads ringfall_analytics ringfall_ball ringfall_cash_rewards ringfall_config ringfall_data
  ringfall_i18n ringfall_menus ringfall_profile ringfall_round ringfall_scenes ringfall_tower)
ringfall_register_folder(app ringfall_app_lib)
include(${PROJECT_SOURCE_DIR}/cmake/app_deps.cmake)
if(RINGFALL_APP AND NOT RINGFALL_MT_ONLY)
  add_executable(ringfall ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(ringfall PRIVATE ringfall_app_lib)
endif()
