# The program: everything of src/app but main() is a library, so tests can
# drive the headless runner and the command line.
find_package(CLI11 REQUIRED)
file(GLOB_RECURSE RINGFALL_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
list(REMOVE_ITEM RINGFALL_APP_SOURCES ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
add_library(ringfall_app_lib STATIC ${RINGFALL_APP_SOURCES})
target_link_libraries(ringfall_app_lib PUBLIC ringfall_game CLI11::CLI11)
include(${PROJECT_SOURCE_DIR}/cmake/app_deps.cmake)
if(RINGFALL_APP AND NOT RINGFALL_MT_ONLY)
  add_executable(ringfall ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(ringfall PRIVATE ringfall_app_lib)
endif()
