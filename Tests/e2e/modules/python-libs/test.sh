# FindPythonLibs against the machine's Python: the library and headers python3-dev installed,
# the version its headers declare, and a program embedding Python through them that runs.
# Version requests: of the major version asked for and not older, and none that the machine
# lacks (a Python 2 request on a Python 3 machine is not found, naming the version, with gcc
# and clang alike); a search re-rooted into an empty directory finds nothing and leaves the
# cache searched again.
. "$TESTS/e2e/lib.sh"
arch=$(gcc -print-multiarch)
pyver=$(sed -n 's/^#define PY_VERSION *"\(.*\)"/\1/p' /usr/include/python3*/patchlevel.h | head -1)
mm=${pyver%.*}
lib=/usr/lib/$arch/libpython$mm.so inc=/usr/include/python$mm
[ -f "$lib" ] && [ -d "$inc" ] || fail "python3-dev is not installed: no $lib or $inc"
mkdir -p src empty
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Embed C)
if(HIDE)
  set(PLON_FIND_ROOT_PATH "${HIDE}")
  set(PLON_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(PLON_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
endif()
find_package(PythonLibs ${WANT})
foreach(v PYTHONLIBS_FOUND PythonLibs_FOUND PYTHON_LIBRARIES PYTHON_INCLUDE_DIRS
    PYTHON_INCLUDE_PATH PYTHONLIBS_VERSION_STRING)
  message(STATUS "${v}=${${v}}")
endforeach()
if(PYTHONLIBS_FOUND)
  include_directories(${PYTHON_INCLUDE_DIRS})
  add_executable(embed embed.c)
  target_link_libraries(embed ${PYTHON_LIBRARIES})
endif()
P
cat >src/embed.c <<'P'
#include <Python.h>
#include <stdio.h>
int main(void)
{
  Py_Initialize();
  printf("%s\n", Py_GetVersion());
  fflush(stdout);
  PyRun_SimpleString("print(sum(range(10)))");
  Py_Finalize();
  return 0;
}
P

mkdir b
run sh -c 'cd b && plon ../src'
status_is "configure" 0
stderr_is "configure" ""
out_has "configure" "-- Found PythonLibs: $lib (found version \"$pyver\")" "-- PYTHONLIBS_FOUND=TRUE" \
  "-- PythonLibs_FOUND=TRUE" "-- PYTHON_LIBRARIES=$lib" "-- PYTHON_INCLUDE_DIRS=$inc" \
  "-- PYTHON_INCLUDE_PATH=$inc" "-- PYTHONLIBS_VERSION_STRING=$pyver"
file_has "cache" b/PlonCache.txt "PYTHON_LIBRARY:FILEPATH=$lib" "PYTHON_INCLUDE_DIR:PATH=$inc"
grep -q '_PYTHONLIBS' b/PlonCache.txt && fail "cache: scratch entries left: $(grep _PYTHONLIBS b/PlonCache.txt)"
run make -C b
status_is "make" 0
run b/embed
status_is "embed" 0
printf '%s\n' "$(head -1 .out.txt)" | grep -q "^$pyver " || fail "embed: version [$(content .out.txt)]"
[ "$(sed -n 2p .out.txt)" = 45 ] || fail "embed: [$(content .out.txt)]"

# Compiler | request | status | the line that says it
major=${pyver%%.*}
while IFS='|' read -r cc want code line; do
  label="$cc version $want"
  dir="v-$cc-${want//;/-}"
  mkdir "$dir"
  run sh -c "cd '$dir' && plon -DPLON_C_COMPILER=$cc '-DWANT=$want' ../src"
  status_is "$label" "$code"
  [ "$cc" = clang ] && ! grep -q '^-- The C compiler identification is Clang' .out.txt &&
    fail "$label: not clang [$(content .out.txt)]"
  tr -s ' \n' '  ' <.err.txt >.err.flat
  grep -qF -- "$line" .out.txt .err.flat || fail "$label: [$(content .out.txt)] [$(content .err.txt)]"
  if [ "$code" = 0 ] && [ "${line#-- Found}" = "$line" ]; then
    out_has "$label" "-- PYTHONLIBS_FOUND=FALSE" "-- PYTHON_LIBRARIES=PYTHON_LIBRARY-NOTFOUND"
  fi
done <<T
gcc|$major;REQUIRED|0|-- Found PythonLibs: $lib (found version "$pyver")
gcc|$mm;REQUIRED|0|-- Found PythonLibs: $lib (found version "$pyver")
gcc|$pyver;EXACT;REQUIRED|0|-- Found PythonLibs: $lib (found version "$pyver")
gcc|2.7;REQUIRED|1|Could NOT find PythonLibs of version "2.7" or a later 2.x (missing: PYTHON_LIBRARIES PYTHON_INCLUDE_DIRS)
gcc|2.7|0|-- Could NOT find PythonLibs of version "2.7" or a later 2.x (missing: PYTHON_LIBRARIES PYTHON_INCLUDE_DIRS)
gcc|2;REQUIRED|1|Could NOT find PythonLibs of version "2" or a later 2.x (missing: PYTHON_LIBRARIES PYTHON_INCLUDE_DIRS)
gcc|$major.0;EXACT;REQUIRED|1|Could NOT find PythonLibs of exact version "$major.0" (missing: PYTHON_LIBRARIES PYTHON_INCLUDE_DIRS)
gcc|$((major + 1));REQUIRED|1|Could NOT find PythonLibs of version "$((major + 1))" or a later $((major + 1)).x (missing:
gcc|$mm.99;REQUIRED|1|Found unsuitable version "$pyver", but required is at least "$mm.99"
clang|2.7;REQUIRED|1|Could NOT find PythonLibs of version "2.7" or a later 2.x (missing: PYTHON_LIBRARIES PYTHON_INCLUDE_DIRS)
clang|2.7|0|-- Could NOT find PythonLibs of version "2.7" or a later 2.x (missing: PYTHON_LIBRARIES PYTHON_INCLUDE_DIRS)
clang|$major|0|-- Found PythonLibs: $lib (found version "$pyver")
clang||0|-- Found PythonLibs: $lib (found version "$pyver")
T
# What clang found builds and runs as gcc's did.
run make -C "v-clang-"
status_is "clang make" 0
run v-clang-/embed
status_is "clang embed" 0
[ "$(sed -n 2p .out.txt)" = 45 ] || fail "clang embed: [$(content .out.txt)]"

mkdir hidden
run sh -c "cd hidden && plon -DHIDE=$PWD/empty ../src"
status_is "hidden" 0
out_has "hidden" "-- Could NOT find PythonLibs (missing: PYTHON_LIBRARIES PYTHON_INCLUDE_DIRS)" \
  "-- PYTHONLIBS_FOUND=FALSE" "-- PYTHON_LIBRARIES=PYTHON_LIBRARY-NOTFOUND"
file_has "hidden cache" hidden/PlonCache.txt "PYTHON_LIBRARY:FILEPATH=PYTHON_LIBRARY-NOTFOUND" \
  "PYTHON_INCLUDE_DIR:PATH=PYTHON_INCLUDE_DIR-NOTFOUND"
# What was not found is searched again, and a library the user names is used with its headers.
run sh -c "cd hidden && plon -DHIDE= -DPYTHON_LIBRARY=$lib ."
status_is "again" 0
out_has "again" "-- Found PythonLibs: $lib (found version \"$pyver\")" "-- PYTHON_INCLUDE_DIRS=$inc"

# A library already in the cache is of the major version asked for, or not found: one found by
# a request without a version (an earlier configure, or a subdirectory's request after the top
# one's), and one the user names.
cp -r src two && mkdir two/sub
printf 'add_subdirectory(sub)\n' >>two/PlonLists.txt
printf 'find_package(PythonLibs 2.7 REQUIRED)\nmessage(STATUS "sub found")\n' >two/sub/PlonLists.txt
unsuitable="Found unsuitable version \"$pyver\", but required is \"2.7\" or a later 2.x (found $lib)"
mkdir b-two
run sh -c 'cd b-two && plon ../two'
status_is "subdirectory 2.7" 1
tr -s ' \n' '  ' <.err.txt >.err.flat
grep -qF "Could NOT find PythonLibs: $unsuitable" .err.flat || fail "subdirectory 2.7: [$(content .err.txt)]"
grep -q -- "-- sub found" .out.txt && fail "subdirectory 2.7: found [$(content .out.txt)]"
while IFS='|' read -r label dir args; do
  # shellcheck disable=SC2086
  run sh -c "cd $dir && plon -DWANT=2.7 $args"
  status_is "$label" 0
  out_has "$label" "-- Could NOT find PythonLibs: $unsuitable" "-- PYTHONLIBS_FOUND=FALSE"
  grep -q -- "-- Found PythonLibs" .out.txt && fail "$label: found [$(content .out.txt)]"
done <<T
cached by an earlier configure|b|.
named by the user|v-clang-|-DPYTHON_LIBRARY=$lib -DPYTHON_INCLUDE_DIR=$inc .
T
# Headers of another major version named without a library: the library is what is missing.
mkdir headers-only
run sh -c "cd headers-only && plon -DWANT=2.7 -DPYTHON_INCLUDE_DIR=$inc ../src"
status_is "headers only" 0
out_has "headers only" \
  "-- Could NOT find PythonLibs of version \"2.7\" or a later 2.x (missing: PYTHON_LIBRARIES)"

# A QUIET request after one that found the library says nothing, unsuitable as the version is.
mkdir quiet quiet/b
cat >quiet/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Quiet C)
find_package(PythonLibs)
message(STATUS "first")
find_package(PythonLibs 2.7 QUIET)
message(STATUS "second PYTHONLIBS_FOUND=${PYTHONLIBS_FOUND}")
P
run sh -c 'cd quiet/b && plon ..'
status_is "quiet" 0
stderr_is "quiet" ""
[ "$(sed -n '/^-- first$/,/^-- second/p' .out.txt)" = "-- first
-- second PYTHONLIBS_FOUND=FALSE" ] || fail "quiet: [$(content .out.txt)]"
finish
