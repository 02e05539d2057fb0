# cmake -DBUILD_DIR=<build> -DBINARIES=<binary>,<binary>... -DTIME_LIMIT=<seconds> -P OwnFolderCheck.cmake
# Runs each test binary from the build directory, as a developer does to
# debug one test, and fails when one of them failed, when the build's
# parameter database did not come through unchanged, or when anything
# appeared beside it. A database removed or changed on the way is put
# back, so the tests that run after this one still find it. TIME_LIMIT
# bounds each binary's run (see smt_test_inner_timeout).

if(NOT BUILD_DIR OR NOT BINARIES OR NOT TIME_LIMIT)
  message(FATAL_ERROR "BUILD_DIR, BINARIES and TIME_LIMIT are needed")
endif()
function(Copy from to)
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot copy ${from} to ${to}")
  endif()
endfunction()

set(db ${BUILD_DIR}/smt_param.db)
if(NOT EXISTS ${db})
  message(FATAL_ERROR "${db} is not there to begin with")
endif()
file(SHA256 ${db} db_sum)
string(RANDOM LENGTH 8 tag)
set(kept ${BUILD_DIR}/Testing/Temporary/smt_param.db.${tag})
file(MAKE_DIRECTORY ${BUILD_DIR}/Testing/Temporary)
Copy(${db} ${kept})

# What other tests may add to the build directory meanwhile.
set(others screens Testing)
file(GLOB before RELATIVE ${BUILD_DIR} ${BUILD_DIR}/* ${BUILD_DIR}/.*)

string(REPLACE "," ";" binaries "${BINARIES}")
set(faults)
foreach(binary ${binaries})
  get_filename_component(name ${binary} NAME)
  execute_process(COMMAND ${binary}
                  WORKING_DIRECTORY ${BUILD_DIR}
                  RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out
                  ERROR_VARIABLE out
                  TIMEOUT ${TIME_LIMIT})
  if(NOT rc EQUAL 0)
    list(APPEND faults "${name} started from the build directory failed (${rc}):\n${out}")
  endif()
  if(NOT EXISTS ${db})
    list(APPEND faults "${name} removed ${db}")
    Copy(${kept} ${db})
  else()
    file(SHA256 ${db} now)
    if(NOT now STREQUAL db_sum)
      list(APPEND faults "${name} changed ${db}")
      Copy(${kept} ${db})
    endif()
  endif()
  file(GLOB after RELATIVE ${BUILD_DIR} ${BUILD_DIR}/* ${BUILD_DIR}/.*)
  list(REMOVE_ITEM after ${before} ${others})
  if(after)
    list(APPEND faults "${name} left in the build directory: ${after}")
    list(APPEND before ${after})
  endif()
  message(STATUS "${name}: ${rc}")
endforeach()
file(REMOVE ${kept})

if(faults)
  string(JOIN "\n" text ${faults})
  message(FATAL_ERROR "${text}")
endif()
