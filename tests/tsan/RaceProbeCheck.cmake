# cmake -DPROBE=<race_probe> -DCASE=<case> -DTIME_LIMIT=<seconds> -P RaceProbeCheck.cmake
# Runs one case of race_probe under the race checker (TSAN_OPTIONS as the
# tests get them). A "race-..." case passes only when the checker reports
# the race on the shared int and the run ends with the checker's exit code
# (66); a "fatal-..." case only when Qt stops the program for a thread
# deleted while it runs, without a report; any other case only when the run
# ends cleanly without a report. TIME_LIMIT bounds the run (see
# smt_test_inner_timeout).

cmake_minimum_required(VERSION 3.16)

if(NOT PROBE OR NOT CASE OR NOT TIME_LIMIT)
  message(FATAL_ERROR "PROBE, CASE and TIME_LIMIT are needed")
endif()
execute_process(COMMAND ${PROBE} ${CASE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${TIME_LIMIT})
set(all "${out}${err}")
string(FIND "${all}" "WARNING: ThreadSanitizer" report_at)
if(CASE MATCHES "^race-")
  if(NOT rc EQUAL 66 OR report_at EQUAL -1 OR NOT all MATCHES "data race" OR NOT all MATCHES "g_shared")
    message(FATAL_ERROR "race_probe ${CASE}: the race on g_shared went unreported (exit ${rc}):\n${all}")
  endif()
elseif(CASE MATCHES "^fatal-")
  if(rc EQUAL 0 OR rc EQUAL 66 OR NOT report_at EQUAL -1
     OR NOT all MATCHES "QThread: Destroyed while thread is still running")
    message(FATAL_ERROR "race_probe ${CASE}: the program went on (exit ${rc}):\n${all}")
  endif()
else()
  if(NOT rc EQUAL 0 OR NOT report_at EQUAL -1)
    message(FATAL_ERROR "race_probe ${CASE}: expected a clean run without a report (exit ${rc}):\n${all}")
  endif()
endif()
message(STATUS "race_probe ${CASE}: as expected (exit ${rc})")
