# The definitions every test binary is compiled with.
function(smt_test_definitions name)
  target_compile_definitions(${name} PRIVATE
    SMT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SMT_BINARY_DIR="${CMAKE_BINARY_DIR}"
    SMT_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
endfunction()

# smt_links_widgets(<out> <target>...): whether any of the targets brings
# Qt5::Widgets, directly or through the libraries it links.
function(smt_links_widgets out)
  set(found OFF)
  foreach(lib ${ARGN})
    if(lib STREQUAL "Qt5::Widgets")
      set(found ON)
    elseif(TARGET ${lib} AND NOT lib MATCHES "::")
      get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
      if(deps)
        smt_links_widgets(sub ${deps})
        if(sub)
          set(found ON)
        endif()
      endif()
    endif()
    if(found)
      break()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A test's own code is built for debugging (-Og): it drives the libraries,
# which keep the configuration's optimisation, and it compiles in three
# quarters of the time. The precompiled headers the tests share get the same
# options, or the compiler would not take them.
function(smt_test_compile_options name)
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
endfunction()

# The two precompiled headers the test binaries share (see smt_qtest).
function(smt_test_pch_targets)
  foreach(kind core widgets)
    add_library(smt_test_pch_${kind} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/empty.cpp)
    smt_test_definitions(smt_test_pch_${kind})
    smt_test_compile_options(smt_test_pch_${kind})
    set_target_properties(smt_test_pch_${kind} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endforeach()
  target_link_libraries(smt_test_pch_core PRIVATE Qt5::Test Qt5::Core)
  target_link_libraries(smt_test_pch_widgets PRIVATE Qt5::Test Qt5::Widgets opencv_core)
  target_include_directories(smt_test_pch_widgets SYSTEM PRIVATE ${OpenCV_INCLUDE_DIRS})
  target_precompile_headers(smt_test_pch_core PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/test_core.h)
  target_precompile_headers(smt_test_pch_widgets PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/test_widgets.h)
endfunction()

# How many times slower the checkers of the sanitizer trees make the code,
# with the whole suite at once loading every core: 3 in either tree, 1 in
# the plain tree. Every time limit of a test entry, and the waits the tests
# scale themselves (tests/common/TimeScale.h), stretch by as much.
function(smt_test_time_scale out)
  if(SMT_SANITIZE OR SMT_TSAN)
    set(${out} 3 PARENT_SCOPE)
  else()
    set(${out} 1 PARENT_SCOPE)
  endif()
endfunction()

# smt_test_timeout(<seconds> <entry>...)
# ctest's limit for each entry: <seconds> in the plain tree, stretched by
# the time scale in the sanitizer trees. Every entry's limit is set here.
function(smt_test_timeout seconds)
  smt_test_time_scale(scale)
  math(EXPR limit "${seconds} * ${scale}")
  set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${limit})
endfunction()

# smt_test_inner_timeout(<out> <seconds> <entry seconds>)
# The limit a script entry puts on a program it runs itself, passed to the
# script with -D: <seconds> in the plain tree, stretched by the time scale
# as the entry's own limit (<entry seconds>, given to smt_test_timeout) is.
# It stays below the entry's limit, so that a hang ends in the script,
# which names the program, not in ctest.
function(smt_test_inner_timeout out seconds entry_seconds)
  if(NOT seconds LESS entry_seconds)
    message(FATAL_ERROR "smt_test_inner_timeout: ${seconds} s is not below the entry's ${entry_seconds} s")
  endif()
  smt_test_time_scale(scale)
  math(EXPR limit "${seconds} * ${scale}")
  set(${out} ${limit} PARENT_SCOPE)
endfunction()

# smt_test_environment(<out>)
# The environment of every test entry that runs our binaries: the offscreen
# platform, and in the sanitizer trees the time scale, Qt Test's limit for
# one test function stretched by it, and the checker's own options, so that
# options set in the shell do not reach the tests.
function(smt_test_environment out)
  set(env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  smt_test_time_scale(scale)
  if(scale GREATER 1)
    math(EXPR function_ms "300000 * ${scale}")
    list(APPEND env "SMT_TEST_TIME_SCALE=${scale}" "QTEST_FUNCTION_TIMEOUT=${function_ms}")
  endif()
  if(SMT_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp")
    # Full unwinding: third-party plugins without frame pointers would cut
    # the allocation stacks short of the names the suppressions match.
    list(APPEND env "ASAN_OPTIONS=fast_unwind_on_malloc=0")
  endif()
  if(SMT_TSAN)
    list(APPEND env "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan.supp halt_on_error=0 exitcode=66 second_deadlock_stack=1 print_suppressions=1")
    # Qt's own event dispatcher instead of GLib's: GLib's main loop locks
    # with its own futexes, which the race checker cannot see.
    list(APPEND env "QT_NO_GLIB=1")
  endif()
  set(${out} "${env}" PARENT_SCOPE)
endfunction()

# smt_qtest(<name> SOURCES ... [LIBS ...] [TIMEOUT <seconds>])
# One small Qt Test binary, registered with CTest. Widgets run on the
# offscreen platform; every run of a test works in a fresh folder of its own.
function(smt_qtest name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${A_LIBS})
  smt_test_definitions(${name})
  # Every test binary takes its Qt headers from one of two shared
  # precompiled headers: with or without the widgets.
  smt_links_widgets(widgets ${A_LIBS})
  if(widgets)
    target_precompile_headers(${name} REUSE_FROM smt_test_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM smt_test_pch_core)
  endif()
  smt_test_compile_options(${name})
  # A test keeps its Q_OBJECT classes in its .cpp and includes "<name>.moc".
  # moc runs on that file alone: the automatic moc step would scan the
  # target, work out the compiler's macros and compile a moc unit of its
  # own, several times what the test's moc costs.
  # The moc files also belong to a target of their own that depends on
  # nothing, so they are made at once instead of after the libraries the
  # test links.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  set(mocdir ${CMAKE_CURRENT_BINARY_DIR}/${name}_moc)
  set(mocs)
  foreach(src ${A_SOURCES})
    if(src MATCHES "\\.cpp$")
      get_filename_component(abs ${src} ABSOLUTE)
      get_filename_component(base ${src} NAME_WE)
      qt5_generate_moc(${abs} ${mocdir}/${base}.moc)
      list(APPEND mocs ${mocdir}/${base}.moc)
    endif()
  endforeach()
  add_custom_target(${name}_moc DEPENDS ${mocs})
  target_sources(${name} PRIVATE ${mocs})
  target_include_directories(${name} PRIVATE ${mocdir})
  # The binary moves into a fresh folder of its own below this one before
  # main(), wherever it is started from (tests/common/OwnFolder.cpp).
  target_sources(${name} PRIVATE $<TARGET_OBJECTS:smt_test_own_folder>)
  set(workdir ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${workdir})
  # One entry for the binary, or one for each of its parts (smt_qtest_parts).
  get_property(parts GLOBAL PROPERTY SMT_QTEST_PARTS_${name})
  set(entries)
  set(selections)
  foreach(part ${parts})
    get_property(selection GLOBAL PROPERTY SMT_QTEST_PART_${name}_${part})
    add_test(NAME ${name}.${part} COMMAND ${name} ${selection} WORKING_DIRECTORY ${workdir})
    list(APPEND entries ${name}.${part})
    list(APPEND selections ${selection})
  endforeach()
  if(NOT parts)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${workdir})
    set(entries ${name})
  endif()
  # Each entry holds a lock of its own name: the entries of one binary run
  # at once, each in its own folder, but never beside the second run that
  # tests/CMakeLists.txt makes of some binaries from the build directory,
  # which takes the locks of all the binary's entries.
  foreach(entry ${entries})
    set_property(TEST ${entry} APPEND PROPERTY RESOURCE_LOCK ${entry})
  endforeach()
  set_property(GLOBAL PROPERTY SMT_QTEST_ENTRIES_${name} ${entries})
  # The seconds an entry takes, for ctest's order before it has times of
  # its own (tests/CMakeLists.txt).
  foreach(entry ${entries})
    foreach(key ${name} ${entry})
      get_property(cost GLOBAL PROPERTY SMT_TEST_COST_${key})
      if(cost)
        set_tests_properties(${entry} PROPERTIES COST ${cost})
        set_property(GLOBAL PROPERTY SMT_TEST_COST_USED_${key} ON)
      endif()
    endforeach()
  endforeach()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  smt_test_environment(env)
  set_tests_properties(${entries} PROPERTIES ENVIRONMENT "${env}")
  smt_test_timeout(${A_TIMEOUT} ${entries})
  if(parts)
    # The parts between them run every test function and data row of the
    # binary, each once: Qt Test runs nothing, and passes, for a data tag
    # it does not know.
    set(parts_limit 60)
    smt_test_inner_timeout(list_limit 50 ${parts_limit})
    add_test(NAME ${name}.parts
             COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:${name}>
                     -DTIME_LIMIT=${list_limit}
                     -P ${CMAKE_SOURCE_DIR}/cmake/QtestPartsCheck.cmake ${selections})
    set_tests_properties(${name}.parts PROPERTIES ENVIRONMENT "${env}")
    smt_test_timeout(${parts_limit} ${name}.parts)
  endif()
endfunction()

# smt_qtest_parts(<name> PART <part> <selection>... [PART <part> <selection>...])
# Registers the test binary <name> as one CTest entry per part,
# <name>.<part>, instead of one for the whole binary, so that its slow test
# functions or data rows run at once instead of one after the other. A
# selection is what Qt Test takes on its command line: "function" or
# "function:data tag". The entry <name>.parts checks that the parts name
# every function and data row of the binary once, and nothing else. Called
# before the binary is declared.
function(smt_qtest_parts name)
  if(TARGET ${name})
    message(FATAL_ERROR "smt_qtest_parts(${name}): the parts are given before the binary is declared")
  endif()
  set(parts)
  set(part "")
  set(next_is_part OFF)
  foreach(arg ${ARGN})
    if(arg STREQUAL "PART")
      set(part "")
      set(next_is_part ON)
    elseif(next_is_part)
      if(NOT arg MATCHES "^[A-Za-z0-9_]+$" OR arg STREQUAL "parts" OR arg IN_LIST parts)
        message(FATAL_ERROR "smt_qtest_parts(${name}): bad or repeated part name \"${arg}\"")
      endif()
      set(part ${arg})
      list(APPEND parts ${part})
      set(next_is_part OFF)
    elseif(NOT part STREQUAL "")
      set_property(GLOBAL APPEND PROPERTY SMT_QTEST_PART_${name}_${part} "${arg}")
    else()
      message(FATAL_ERROR "smt_qtest_parts(${name}): \"${arg}\" before the first PART")
    endif()
  endforeach()
  foreach(part ${parts})
    get_property(selection GLOBAL PROPERTY SMT_QTEST_PART_${name}_${part})
    if(NOT selection)
      message(FATAL_ERROR "smt_qtest_parts(${name}): part ${part} selects nothing")
    endif()
  endforeach()
  if(NOT parts)
    message(FATAL_ERROR "smt_qtest_parts(${name}): no PART given")
  endif()
  set_property(GLOBAL PROPERTY SMT_QTEST_PARTS_${name} ${parts})
endfunction()

# smt_unity_library(<name>)
# Compiles a library's sources in batches of eight, each batch one
# translation unit: the Qt and OpenCV headers are read once a batch instead
# of once a file, which is most of the time a file takes. The files of a
# folder therefore must not define the same name in their anonymous
# namespaces. Set SMT_UNITY_BUILD=OFF to compile file by file.
function(smt_unity_library name)
  if(SMT_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# smt_folder_library(<name> [LIBS ...])
# The library of one source folder: every .cpp, .h, .ui and .qrc directly in
# the folder. A folder without code yet gives an interface library, so the
# folders above can already link against it.
function(smt_folder_library name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${A_LIBS})
    smt_unity_library(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_LIBS})
  endif()
endfunction()

# smt_qtest_folder([SIMULATOR] [LIBS ...])
# Registers every tst_*.cpp of the current test folder as its own test
# binary, linked against LIBS. SIMULATOR adds the simulated controller and
# builds the parameter database (which it and the machine read) first.
# A test that needs more sources or libraries is declared with smt_qtest()
# instead and left out with EXCLUDE.
function(smt_qtest_folder)
  cmake_parse_arguments(A "SIMULATOR" "" "LIBS;EXCLUDE" ${ARGN})
  set(libs ${A_LIBS})
  if(A_SIMULATOR AND TARGET ctrlsim_lib)
    list(APPEND libs ctrlsim_lib)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    if(NOT name IN_LIST A_EXCLUDE)
      smt_qtest(${name} SOURCES ${src} LIBS ${libs})
      if(A_SIMULATOR AND TARGET smt_param_db)
        add_dependencies(${name} smt_param_db)
      endif()
    endif()
  endforeach()
endfunction()

# smt_qtest_screens(<test>...)
# Tests of the folder that take pictures of the screens as the operator sees
# them: they register every page and dialog as start-up does
# (app/PageRegistrations.h) and load the translations as the build makes
# them.
function(smt_qtest_screens)
  foreach(t ${ARGN})
    target_link_libraries(${t} PRIVATE smt_app)
    add_dependencies(${t} smt_translations)
  endforeach()
endfunction()

# Whether clang++ is there and links a libFuzzer target with the fuzz
# projects' sanitizers; when not, the configure step says so once and what
# to install. libFuzzer's runtime is Debian's libclang-rt-14-dev, which
# clang's packages only recommend (`make` installs with FUZZ=ON).
# A link that worked is remembered for that clang++ with the runtime
# archives it linked; while they all exist the link is not tried again, so
# a runtime removed since is noticed by the next configure.
function(smt_fuzz_toolchain out)
  get_property(checked GLOBAL PROPERTY SMT_FUZZ_TOOLCHAIN_CHECKED)
  if(checked)
    get_property(usable GLOBAL PROPERTY SMT_FUZZ_TOOLCHAIN_USABLE)
    set(${out} ${usable} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY SMT_FUZZ_TOOLCHAIN_CHECKED ON)
  set(usable OFF)
  set(packages "the Debian packages clang and libclang-rt-14-dev (libFuzzer's runtime, which clang only recommends)")
  # A runtime archive the last link took that is gone since.
  set(runtime_lost OFF)
  foreach(runtime ${SMT_FUZZ_RUNTIMES})
    if(NOT EXISTS ${runtime})
      set(runtime_lost ON)
    endif()
  endforeach()
  find_program(SMT_CLANGXX NAMES clang++)
  if(NOT SMT_CLANGXX)
    message(WARNING "SMT_FUZZ is ON but clang++ was not found: the fuzz entries are left out. "
                    "They need ${packages}.")
  elseif(SMT_FUZZ_LINKS_WITH STREQUAL SMT_CLANGXX AND SMT_FUZZ_RUNTIMES
         AND NOT runtime_lost)
    set(usable ON)
  else()
    set(dir ${CMAKE_BINARY_DIR}/CMakeFiles/smt_fuzz_toolchain)
    file(WRITE ${dir}/check.cpp
         "#include <cstddef>\n#include <cstdint>\n"
         "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    set(link ${SMT_CLANGXX} -fsanitize=fuzzer,address,undefined ${dir}/check.cpp -o ${dir}/check)
    execute_process(COMMAND ${link} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(result EQUAL 0)
      set(usable ON)
      set(SMT_FUZZ_LINKS_WITH ${SMT_CLANGXX} CACHE INTERNAL "The clang++ that linked a libFuzzer target")
      # The runtime archives of that link, as the driver names them (-###,
      # each path in quotes); none named, the link is tried every time.
      execute_process(COMMAND ${link} "-###" OUTPUT_VARIABLE commands ERROR_VARIABLE commands)
      string(REGEX MATCHALL "\"/[^\"]*libclang_rt[^\"]*\\.a\"" runtimes "${commands}")
      string(REPLACE "\"" "" runtimes "${runtimes}")
      list(REMOVE_DUPLICATES runtimes)
      set(SMT_FUZZ_RUNTIMES "${runtimes}" CACHE INTERNAL "The runtime archives that link took")
    else()
      unset(SMT_FUZZ_LINKS_WITH CACHE)
      string(REGEX MATCH "[^\n]*(cannot find|error)[^\n]*" first_error "${said}")
      if(NOT first_error)
        set(first_error "${result}")
      endif()
      message(WARNING "SMT_FUZZ is ON but ${SMT_CLANGXX} cannot link with -fsanitize=fuzzer: "
                      "the fuzz entries are left out. "
                      "They need ${packages}. The link said: ${first_error}")
    endif()
  endif()
  set_property(GLOBAL PROPERTY SMT_FUZZ_TOOLCHAIN_USABLE ${usable})
  set(${out} ${usable} PARENT_SCOPE)
endfunction()

# smt_fuzz_test(<name> SECONDS <n> [SEEDS <dir>...] [ARGS <libFuzzer flag>...])
# The libFuzzer target <name> of the folder's fuzz/ project, built with clang
# and run for a bounded time as a test, when fuzzing is switched on
# (SMT_FUZZ, on in CI) and clang can link it (smt_fuzz_toolchain); otherwise
# the entry is left out. The corpus grows in the build tree.
function(smt_fuzz_test name)
  cmake_parse_arguments(A "" "SECONDS" "SEEDS;ARGS" ${ARGN})
  if(NOT SMT_FUZZ)
    return()
  endif()
  smt_fuzz_toolchain(usable)
  if(NOT usable)
    return()
  endif()
  include(ExternalProject)
  set(fuzz_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
  ExternalProject_Add(${name}_build
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fuzz
    BINARY_DIR ${fuzz_dir}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${SMT_CLANGXX} -DSMT_ROOT=${CMAKE_SOURCE_DIR}
               -DCMAKE_BUILD_TYPE=RelWithDebInfo
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${fuzz_dir} --parallel 4
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
    COMMAND ${fuzz_dir}/${name} -max_total_time=${A_SECONDS} -rss_limit_mb=2048
            -print_final_stats=0 ${A_ARGS} ${corpus} ${A_SEEDS})
  smt_test_timeout(120 ${name})
endfunction()

# smt_tsan_annotate_programs()
# In the SMT_TSAN tree, every executable the build makes with the checker
# (test binaries, the race probe, and the programs the tests start: ctrlsim,
# smt-sysstacks, smt, Varnolt, the benchmarks) gets the Qt annotations
# (cmake/tsan/QtSyncAnnotations.cpp): without them the checker takes the
# hand-overs Qt makes for races and ends the program with its exit code.
# Called once, after every folder is added, so a new program needs no line
# of its own. A target linked with -fno-sanitize=thread (a build step such
# as smt_png2bmp) is left as it is.
function(smt_tsan_annotate_programs)
  if(NOT SMT_TSAN)
    return()
  endif()
  smt_property_below(${CMAKE_SOURCE_DIR} BUILDSYSTEM_TARGETS targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(options ${t} LINK_OPTIONS)
    if(type STREQUAL "EXECUTABLE" AND NOT "-fno-sanitize=thread" IN_LIST options)
      target_sources(${t} PRIVATE $<TARGET_OBJECTS:smt_tsan_qt>)
      target_link_libraries(${t} PRIVATE ${CMAKE_DL_LIBS})
    endif()
  endforeach()
endfunction()

# smt_property_below(<dir> <property> <out>): a directory property's lists
# (BUILDSYSTEM_TARGETS, TESTS) of <dir> and of the folders below it.
function(smt_property_below dir property out)
  get_property(values DIRECTORY ${dir} PROPERTY ${property})
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    smt_property_below(${sub} ${property} more)
    list(APPEND values ${more})
  endforeach()
  set(${out} ${values} PARENT_SCOPE)
endfunction()
