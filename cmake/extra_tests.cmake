# Tests that are not gtest programs; included after them.
add_test(NAME tables_generator_agrees COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/gen_tables.py --check)
add_test(NAME localization_generator_agrees COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/gen_localization.py --check)
add_test(NAME levels_solvable COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/check_solvability.py)
add_test(NAME solvability_check_names_blocked_layers COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/check_solvability.py
  --grade-set ${PROJECT_SOURCE_DIR}/tests/app/balance_fixtures/GradeSet.csv
  --hell ${PROJECT_SOURCE_DIR}/tests/app/balance_fixtures/GradeSetHell.csv
  --layers ${PROJECT_SOURCE_DIR}/tests/app/balance_fixtures/Layers
  --expect ${PROJECT_SOURCE_DIR}/tests/app/balance_fixtures/expected_blocked.txt)
# Every #include in src/ against the folder libraries' declared links (and
# no cycle); the second checks the check on small trees of its own.
add_test(NAME layers_declared COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/check_layers.py
  --src ${PROJECT_SOURCE_DIR}/src --links ${CMAKE_BINARY_DIR}/folder_links.txt)
add_test(NAME layers_check_finds_faults COMMAND python3 -m unittest -q check_layers_test
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/tools)
# The committed sounds, sprites and program icons against the record their
# generators keep of what they wrote (drawing them all again takes seconds).
add_test(NAME generated_assets_agree COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/check_generated.py)
add_test(NAME generated_assets_check_finds_faults COMMAND python3 -m unittest -q generated_manifest_test
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/tools)
# The style check's list of names it lets stand (tools/naming_exceptions.py).
add_test(NAME naming_exceptions_match COMMAND python3 -m unittest -q naming_exceptions_test
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/tools)
# These check the Python generators and tables, not compiled code: the
# sanitizer suites skip them (ctest -LE generators).
set_tests_properties(tables_generator_agrees localization_generator_agrees levels_solvable
  solvability_check_names_blocked_layers generated_assets_agree generated_assets_check_finds_faults
  naming_exceptions_match PROPERTIES LABELS "generators")
