# smt_library(<name> SOURCES ... [LIBS ...])
# One static library per source folder.
function(smt_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# smt_qtest(<name> SOURCES ... [LIBS ...])
# One small Qt Test binary, registered with CTest. Widgets run on the
# offscreen platform; every test gets its own scratch working directory.
function(smt_qtest name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${A_LIBS})
  target_compile_definitions(${name} PRIVATE
    SMT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SMT_BINARY_DIR="${CMAKE_BINARY_DIR}"
    SMT_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  set(workdir ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${workdir})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${workdir})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
