# ringfall-devserver: the development stand-in for the game's servers.
# Its testable parts form a small library; routes/ form an object library
# (every object is linked, so each route file's self-registration is kept)
# that the programs share.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)

set(devserver_dir ${PROJECT_SOURCE_DIR}/server)
set(devserver_default_json ${devserver_dir}/default_config.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${devserver_default_json})
file(READ ${devserver_default_json} devserver_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," DEVSERVER_DEFAULT_CONFIG_BYTES "${devserver_hex}")
configure_file(${devserver_dir}/default_config_data.cpp.in ${CMAKE_BINARY_DIR}/generated/default_config_data.cpp @ONLY)

file(GLOB devserver_core_sources CONFIGURE_DEPENDS ${devserver_dir}/*.cpp)
list(REMOVE_ITEM devserver_core_sources ${devserver_dir}/main.cpp)
add_library(ringfall_devserver_core STATIC ${devserver_core_sources} ${CMAKE_BINARY_DIR}/generated/default_config_data.cpp)
target_include_directories(ringfall_devserver_core PUBLIC ${devserver_dir})
target_link_libraries(ringfall_devserver_core PUBLIC PkgConfig::HTTPLIB PkgConfig::OPENSSL PkgConfig::SQLITE3
  nlohmann_json::nlohmann_json Threads::Threads ringfall_data_folder)

# Under ThreadSanitizer the server is built plain: it runs as a child process
# of the tests, and its prebuilt HTTP library is not instrumented.
function(devserver_strip_tsan target)
  if(RINGFALL_SANITIZE MATCHES "thread")
    foreach(prop COMPILE_OPTIONS LINK_OPTIONS)
      get_target_property(opts ${target} ${prop})
      if(opts)
        list(FILTER opts EXCLUDE REGEX "sanitize")
        set_target_properties(${target} PROPERTIES ${prop} "${opts}")
      endif()
    endforeach()
  endif()
endfunction()

if(NOT RINGFALL_FUZZ)
  file(GLOB_RECURSE devserver_route_sources CONFIGURE_DEPENDS ${devserver_dir}/routes/*.cpp)
  add_library(ringfall_server_routes OBJECT ${devserver_route_sources})
  target_link_libraries(ringfall_server_routes PUBLIC ringfall_devserver_core)
  add_executable(ringfall-devserver ${devserver_dir}/main.cpp)
  target_link_libraries(ringfall-devserver PRIVATE ringfall_server_routes ringfall_devserver_core)
  devserver_strip_tsan(ringfall_data_folder)
  devserver_strip_tsan(ringfall_devserver_core)
  devserver_strip_tsan(ringfall_server_routes)
  devserver_strip_tsan(ringfall-devserver)

  # Tests start the real server as a child process (tests/support/dev_server.cpp).
  if(TARGET ringfall_test_support)
    target_compile_definitions(ringfall_test_support PRIVATE RINGFALL_DEVSERVER="$<TARGET_FILE:ringfall-devserver>")
  endif()
  foreach(t test_server test_server_mt test_config_mt test_net_mt)
    if(TARGET ${t})
      add_dependencies(${t} ringfall-devserver)
    endif()
  endforeach()
  if(TARGET test_server)
    # ringfall_app_lib: the cash autoplay tests run the whole program as a child.
    target_link_libraries(test_server PRIVATE ringfall_devserver_core ringfall_app_lib)
  endif()
  # The TLS refusal tests make their certificates and start servers with them.
  if(TARGET test_net_mt)
    target_link_libraries(test_net_mt PRIVATE ringfall_devserver_core)
  endif()
endif()

if(TARGET fuzz_devserver_faults)
  target_link_libraries(fuzz_devserver_faults PRIVATE ringfall_devserver_core)
endif()
if(TARGET fuzz_report_frame)
  target_link_libraries(fuzz_report_frame PRIVATE ringfall_devserver_core)
endif()
if(TARGET fuzz_report_batch)
  target_link_libraries(fuzz_report_batch PRIVATE ringfall_devserver_core)
endif()

include(${PROJECT_SOURCE_DIR}/cmake/reliability_tests.cmake)

# ringfall-server: the same routes on PostgreSQL (libpqxx), for operators.
pkg_check_modules(PQXX IMPORTED_TARGET libpqxx)
if(PQXX_FOUND AND NOT RINGFALL_FUZZ)
  set(production_dir ${devserver_dir}/production)
  file(GLOB production_core_sources CONFIGURE_DEPENDS ${production_dir}/*.cpp)
  list(REMOVE_ITEM production_core_sources ${production_dir}/main.cpp)
  add_library(ringfall_production_core STATIC ${production_core_sources})
  target_include_directories(ringfall_production_core PUBLIC ${production_dir})
  target_link_libraries(ringfall_production_core PUBLIC ringfall_devserver_core PkgConfig::PQXX)
  add_executable(ringfall-server ${production_dir}/main.cpp)
  target_link_libraries(ringfall-server PRIVATE ringfall_server_routes ringfall_production_core)
  devserver_strip_tsan(ringfall_production_core)
  devserver_strip_tsan(ringfall-server)
elseif(NOT RINGFALL_FUZZ)
  message(STATUS "libpqxx not found: ringfall-server is not built")
endif()

# The production server's tests start it, and a PostgreSQL cluster through
# the tools script, as child processes.
if(NOT RINGFALL_FUZZ)
  foreach(t test_server test_server_mt)
    if(TARGET ${t})
      if(TARGET ringfall-server)
        add_dependencies(${t} ringfall-server)
        target_compile_definitions(${t} PRIVATE RINGFALL_PRODUCTION_SERVER="$<TARGET_FILE:ringfall-server>")
      else()
        target_compile_definitions(${t} PRIVATE RINGFALL_PRODUCTION_SERVER="")
      endif()
      target_compile_definitions(${t} PRIVATE RINGFALL_PG_CLUSTER_SCRIPT="${PROJECT_SOURCE_DIR}/tools/pg_cluster.sh")
    endif()
  endforeach()
  if(TARGET test_server_mt)
    target_link_libraries(test_server_mt PRIVATE ringfall_devserver_core)
  endif()
endif()

# ringfall-loadgen: simulated players against a server on this machine.
if(NOT RINGFALL_FUZZ)
  add_executable(ringfall-loadgen ${devserver_dir}/loadgen/main.cpp)
  target_link_libraries(ringfall-loadgen PRIVATE PkgConfig::HTTPLIB PkgConfig::OPENSSL nlohmann_json::nlohmann_json
    Threads::Threads)
  devserver_strip_tsan(ringfall-loadgen)
endif()
