# The ringfall program.
find_package(CLI11 REQUIRED)
file(GLOB_RECURSE RINGFALL_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
add_executable(ringfall ${RINGFALL_APP_SOURCES})
target_link_libraries(ringfall PRIVATE ringfall_game CLI11::CLI11)
include(${PROJECT_SOURCE_DIR}/cmake/app_deps.cmake OPTIONAL)
