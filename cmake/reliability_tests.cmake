# The kill test, short: a few SIGKILLs of a headless autoplay run against the
# dev server, each followed by a restart on the same profile
# (tools/kill_test.py runs the long one by hand). Test builds do not make the
# program otherwise, so one is built for it.
if(RINGFALL_TESTS AND NOT RINGFALL_FUZZ AND NOT RINGFALL_MT_ONLY AND TARGET ringfall_app_lib
   AND TARGET ringfall-devserver)
  if(TARGET ringfall)
    set(kill_program ringfall)
  else()
    add_executable(ringfall_for_tests ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
    target_link_libraries(ringfall_for_tests PRIVATE ringfall_app_lib)
    set(kill_program ringfall_for_tests)
  endif()
  add_test(NAME kill_test_short
           COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/kill_test.py --trials 5 --levels 100 --max-delay 1.0
                   --ringfall $<TARGET_FILE:${kill_program}> --devserver $<TARGET_FILE:ringfall-devserver>)
  set_tests_properties(kill_test_short PROPERTIES LABELS "kill" TIMEOUT 600)
endif()
