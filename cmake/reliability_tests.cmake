# The kill test, short: two short runs to their end whose events must all
# reach the dev server, then a few SIGKILLs of a headless autoplay run against
# the dev server, each followed by a restart on the same profile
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
                   --fast-runs 2 --fast-levels 5
                   --ringfall $<TARGET_FILE:${kill_program}> --devserver $<TARGET_FILE:ringfall-devserver>)
  set_tests_properties(kill_test_short PROPERTIES LABELS "kill" TIMEOUT 600)
  # The soak, short: a few levels under random faults, the exit, sanitizer
  # output and the log scan (too short for an RSS figure); once more with
  # the configuration failing at start, over fewer levels (without the cash
  # server autoplay waits a while before each level).
  foreach(run "0;10" "3;3")
    list(GET run 0 config_faults)
    list(GET run 1 levels)
    add_test(NAME soak_short_config_faults_${config_faults}
             COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/soak.py --levels ${levels} --sample-seconds 0.5 --rss-limit 0
                     --config-faults ${config_faults}
                     --ringfall $<TARGET_FILE:${kill_program}> --devserver $<TARGET_FILE:ringfall-devserver>)
    set_tests_properties(soak_short_config_faults_${config_faults} PROPERTIES LABELS "soak" TIMEOUT 600)
  endforeach()
endif()
