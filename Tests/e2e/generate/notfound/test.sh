# Variables left at NOTFOUND that a project links or includes are reported once, after every
# directory's final pass, each with where it is used.
. "$TESTS/e2e/lib.sh"

mkdir -p src/sub build
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(P NONE)
set(FOO_LIB FOO_LIB-NOTFOUND CACHE FILEPATH "foo")
mark_as_advanced(FOO_LIB)
set(BAR_INC BAR_INC-NOTFOUND CACHE PATH "bar")
add_executable(app main.c)
target_link_libraries(app ${FOO_LIB} NOTFOUND -NOTFOUND)
add_subdirectory(sub)
X
cat >src/sub/PlonLists.txt <<'X'
add_library(lib STATIC lib.c)
target_link_libraries(lib ${FOO_LIB})
include_directories(${BAR_INC})
X
: >src/main.c
: >src/sub/lib.c
top=$(pwd)
cd build

check "report" 1 "-- Configuring incomplete, errors occurred!
" "Plon Error: The following variables are used in this project, but they are set to NOTFOUND.
Please set them or make sure they are set and tested correctly in the Plon files:
BAR_INC
   used as include directory in directory $top/src/sub
FOO_LIB (ADVANCED)
    linked by target \"app\" in directory $top/src
    linked by target \"lib\" in directory $top/src/sub

" plon ../src
[ -e PlonFiles/TargetDirectories.txt ] && fail "a failed configure generated"
finish
