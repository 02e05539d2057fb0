# cmake -DSMT_ROOT=<source tree> -DSCRATCH=<dir> -DTIME_LIMIT=<seconds>
#       -P FuzzToolchainCheck.cmake
# Configures one build tree of fuzz-toolchain/ again and again against a
# stand-in clang++ that links only while its runtime archive exists, and
# names that archive the way clang's driver does (-###):
#  - a tree whose link worked does not link again while the archive is there;
#  - the archive gone, the next configure warns and leaves the entries out,
#    as a new tree without it does;
#  - the archive back, the entries come back.
# TIME_LIMIT bounds each configure.

file(REMOVE_RECURSE ${SCRATCH})
set(runtime ${SCRATCH}/lib/libclang_rt.fuzzer-x86_64.a)
set(links ${SCRATCH}/links.log)
set(clang ${SCRATCH}/bin/clang++)
file(WRITE ${runtime} "")
file(WRITE ${SCRATCH}/clang++.in [=[#!/bin/sh
out=
prev=
for a in "$@"; do
  [ "$prev" = -o ] && out=$a
  prev=$a
done
for a in "$@"; do
  if [ "$a" = "-###" ]; then
    echo " \"/usr/bin/ld\" \"-o\" \"$out\" \"--dynamic-list=@runtime@.syms\" \"@runtime@\"" >&2
    exit 0
  fi
done
echo link >> "@links@"
[ -f "@runtime@" ] || { echo "/usr/bin/ld: cannot find @runtime@: No such file or directory" >&2; exit 1; }
: > "$out"
]=])
configure_file(${SCRATCH}/clang++.in ${clang} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Configures the tree; `said` gets everything it wrote, `linked` how many
# links the stand-in has made so far.
function(configure said linked)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/fuzz-toolchain
                          -B ${SCRATCH}/tree -DSMT_ROOT=${SMT_ROOT} -DSMT_CLANGXX=${clang}
                  TIMEOUT ${TIME_LIMIT} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the configure failed:\n${out}")
  endif()
  set(count 0)
  if(EXISTS ${links})
    file(STRINGS ${links} lines)
    list(LENGTH lines count)
  endif()
  set(${said} "${out}" PARENT_SCOPE)
  set(${linked} ${count} PARENT_SCOPE)
endfunction()

function(expect step said linked usable links)
  if(NOT said MATCHES "fuzz toolchain usable: ${usable}\n")
    message(FATAL_ERROR "${step}: not usable: ${usable}:\n${said}")
  endif()
  string(FIND "${said}" "CMake Warning" warned)
  if(usable AND NOT warned EQUAL -1 OR NOT usable AND warned EQUAL -1)
    message(FATAL_ERROR "${step}: the warning is not as the entries are:\n${said}")
  endif()
  if(NOT linked EQUAL links)
    message(FATAL_ERROR "${step}: ${linked} links so far, not ${links}:\n${said}")
  endif()
endfunction()

configure(said linked)
expect("a new tree" "${said}" ${linked} ON 1)
configure(said linked)
expect("configured again" "${said}" ${linked} ON 1)
file(RENAME ${runtime} ${runtime}.gone)
configure(said linked)
expect("the runtime gone" "${said}" ${linked} OFF 2)
configure(said linked)
expect("still gone" "${said}" ${linked} OFF 3)
file(RENAME ${runtime}.gone ${runtime})
configure(said linked)
expect("the runtime back" "${said}" ${linked} ON 4)
