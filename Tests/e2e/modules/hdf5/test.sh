# FindHDF5 against the machine's HDF5 (Debian's libhdf5-dev, serial flavour): the directories
# its wrapper h5cc compiles with, the version it reports, and programs calling the C library,
# and the C++ and high-level ones, that build and run.  A component it does not know, a version
# it does not have, and a search re-rooted into an empty directory leave it not found (REQUIRED
# stops naming what is missing, QUIET prints nothing); a wrapper that hangs is skipped and the
# usual places are searched.
. "$TESTS/e2e/lib.sh"
command -v h5cc >/dev/null || fail "libhdf5-dev is not installed: no h5cc"
inc=$(h5cc -show | tr ' ' '\n' | sed -n 's/^-I//p' | head -1)
libdir=$(h5cc -show | tr ' ' '\n' | sed -n 's/^-L//p' | head -1)
version=$(h5cc -showconfig | sed -n 's/^ *HDF5 Version: *//p')
[ -f "$inc/hdf5.h" ] && [ -f "$libdir/libhdf5.so" ] && [ -n "$version" ] ||
  fail "h5cc answers no usable HDF5: [$inc] [$libdir] [$version]"
mkdir -p src empty shims
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.8)
project(Data C CXX)
if(HIDE)
  set(PLON_FIND_ROOT_PATH "${HIDE}")
  set(PLON_FIND_ROOT_PATH_MODE_PROGRAM ONLY)
  set(PLON_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(PLON_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
endif()
find_package(HDF5 ${WANT})
foreach(v HDF5_FOUND HDF5_INCLUDE_DIRS HDF5_INCLUDE_DIR HDF5_LIBRARIES HDF5_HL_LIBRARIES
    HDF5_VERSION HDF5_C_FOUND HDF5_CXX_FOUND HDF5_HL_FOUND HDF5_Fortran_FOUND)
  message(STATUS "${v}=${${v}}")
endforeach()
if(HDF5_FOUND)
  include_directories(${HDF5_INCLUDE_DIR})
  add_definitions(${HDF5_DEFINITIONS})
  add_executable(open open.c)
  target_link_libraries(open ${HDF5_LIBRARIES})
  if(HDF5_CXX_FOUND AND HDF5_HL_FOUND)
    add_executable(table table.cxx)
    target_link_libraries(table ${HDF5_HL_LIBRARIES} ${HDF5_LIBRARIES})
  endif()
endif()
P
cat >src/open.c <<'P'
#include <hdf5.h>
#include <stdio.h>
int main(void)
{
  unsigned major, minor, release;
  if (H5open() < 0 || H5get_libversion(&major, &minor, &release) < 0)
    return 1;
  printf("%u.%u.%u\n", major, minor, release);
  return 0;
}
P
cat >src/table.cxx <<'P'
#include <H5Cpp.h>
#include <hdf5_hl.h>
#include <cstdio>
int main()
{
  H5::H5File file("data.h5", H5F_ACC_TRUNC);
  int values[3] = { 4, 5, 6 };
  hsize_t dims[1] = { 3 };
  if (H5LTmake_dataset_int(file.getId(), "/values", 1, dims, values) < 0)
    return 1;
  int back[3] = { 0, 0, 0 };
  if (H5LTread_dataset_int(file.getId(), "/values", back) < 0)
    return 1;
  std::printf("%d %d %d\n", back[0], back[1], back[2]);
  return 0;
}
P

# The C library, found through the wrapper's answers, builds a program that runs.
mkdir b
run sh -c 'cd b && plon ../src'
status_is "configure" 0
stderr_is "configure" ""
out_has "configure" "-- Found HDF5: $libdir/libhdf5.so (found version \"$version\")" \
  "-- HDF5_FOUND=TRUE" "-- HDF5_INCLUDE_DIRS=$inc" "-- HDF5_INCLUDE_DIR=$inc" \
  "-- HDF5_LIBRARIES=$libdir/libhdf5.so" "-- HDF5_VERSION=$version" "-- HDF5_C_FOUND=TRUE"
file_has "cache" b/PlonCache.txt "HDF5_INCLUDE_DIR:PATH=$inc" \
  "HDF5_C_LIBRARY:FILEPATH=$libdir/libhdf5.so" "HDF5_C_COMPILER_EXECUTABLE:FILEPATH=$(command -v h5cc)"
run make -C b
status_is "make" 0
run b/open
status_is "open" 0
stdout_is "open" "$version
"

# The C++ and high-level libraries: the program writes and reads a data set.
mkdir c
run sh -c "cd c && plon '-DWANT=COMPONENTS;C;CXX;HL' ../src"
status_is "components" 0
out_has "components" "-- HDF5_FOUND=TRUE" "-- HDF5_CXX_FOUND=TRUE" "-- HDF5_HL_FOUND=TRUE" \
  "-- HDF5_LIBRARIES=$libdir/libhdf5_cpp.so;$libdir/libhdf5.so" \
  "-- HDF5_HL_LIBRARIES=$libdir/libhdf5_hl_cpp.so;$libdir/libhdf5_hl.so"
run make -C c
status_is "components make" 0
run sh -c 'cd c && ./table'
status_is "table" 0
stdout_is "table" "4 5 6
"

# Request | status | a line it prints (standard output, or the error read as one line)
while IFS='|' read -r want code line; do
  dir="w-${want//;/-}"
  mkdir "$dir"
  run sh -c "cd '$dir' && plon '-DWANT=$want' ../src"
  status_is "$want" "$code"
  tr -s ' \n' '  ' <.err.txt >.err.flat
  grep -qF -- "$line" .out.txt .err.flat || fail "$want: [$(content .out.txt)] [$(content .err.txt)]"
done <<T
1.8;REQUIRED|0|-- Found HDF5: $libdir/libhdf5.so (found version "$version")
$version;EXACT;REQUIRED|0|-- HDF5_FOUND=TRUE
99;REQUIRED|1|Could NOT find HDF5: Found unsuitable version "$version", but required is at least "99"
COMPONENTS;Fortran;REQUIRED|1|Could NOT find HDF5 (missing: HDF5_Fortran_LIBRARY)
COMPONENTS;CXX;Fortran|0|-- HDF5_Fortran_FOUND=FALSE
T

# Nothing to find: QUIET says nothing, REQUIRED stops naming what is missing.
for want in QUIET REQUIRED; do
  mkdir "hidden-$want"
  run sh -c "cd hidden-$want && plon -DHIDE=$PWD/empty -DWANT=$want ../src"
  case $want in
    QUIET)
      status_is "hidden QUIET" 0
      out_has "hidden QUIET" "-- HDF5_FOUND=FALSE"
      grep -q 'Could NOT\|Found HDF5' .out.txt .err.txt && fail "hidden QUIET: [$(content .out.txt)]"
      ;;
    REQUIRED)
      status_is "hidden REQUIRED" 1
      grep -qF 'Could NOT find HDF5 (missing: HDF5_C_LIBRARY HDF5_INCLUDE_DIR)' .err.txt ||
        fail "hidden REQUIRED: [$(content .err.txt)]"
      ;;
  esac
done

# A wrapper first on PATH that never answers is skipped within seconds; the headers and the
# library are found in the usual places all the same.
printf '#!/bin/sh\nexec sleep 120\n' >shims/h5cc
chmod +x shims/h5cc
mkdir hung
SECONDS=0
run sh -c "cd hung && PATH=$PWD/shims:\$PATH PL_TEST_MARK=$case_mark timeout 60 plon ../src"
took=$SECONDS
status_is "hung" 0
[ "$took" -lt 40 ] || fail "hung: the configure took ${took}s"
grep -q "^-- Skipping the answers of $PWD/shims/h5cc: it does not run" .out.txt ||
  fail "hung: [$(content .out.txt)]"
out_has "hung" "-- HDF5_FOUND=TRUE" "-- HDF5_INCLUDE_DIRS=$inc"
no_survivors "hung"
finish
