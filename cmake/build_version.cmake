# Writes OUT with the build version (PROJECT_VERSION plus "+g<commit>" in a
# git checkout), only when it changed, so a commit without a re-configure
# still names the right build and an unchanged one rebuilds nothing.
execute_process(COMMAND git rev-parse --short=12 HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
set(version "${PROJECT_VERSION}")
if(result EQUAL 0 AND commit)
  set(version "${PROJECT_VERSION}+g${commit}")
endif()
set(text "#define RINGFALL_BUILD_VERSION \"${version}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()
