# Tests that are not gtest programs; included after them.
add_test(NAME tables_generator_agrees COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/gen_tables.py --check)
add_test(NAME localization_generator_agrees COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/gen_localization.py --check)
