# The platform script PlonSystemSpecificInformation.plon: a project's own copy on
# PLON_MODULE_PATH is read in place of the shipped one (here it reads the shipped one too), and
# the packager names the script when it cannot read it.
. "$TESTS/e2e/bundo/lib.sh"
mkdir -p src/mods build
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
set(PLON_MODULE_PATH ${PLON_CURRENT_SOURCE_DIR}/mods)
project(own C)
message(STATUS "loaded ${PLON_SYSTEM_SPECIFIC_INFORMATION_LOADED} unix ${UNIX}")
add_executable(hello hello.c)
X
cat >src/mods/PlonSystemSpecificInformation.plon <<'X'
message(STATUS "the project's own platform script")
include(${PLON_ROOT}/Modules/PlonSystemSpecificInformation.plon)
X
printf 'int main(void){return 0;}\n' >src/hello.c
cd build
run plon ../src
status_is "own copy" 0
out_has "own copy" "-- the project's own platform script" "-- loaded 1 unix 1"
run make
status_is "own copy make" 0
[ -x hello ] || fail "own copy: no program"
cd ..

# A modules tree without the script: the packager stops at once with the script's name.
mkdir -p root/Modules
cp "$TESTS"/../Modules/Plon.plon "$TESTS"/../Modules/PlonDetermineSystem.plon \
  "$TESTS"/../Modules/PlonSystem.plon.in root/Modules/
mkdir out
cd out
PLON_ROOT=$OLDPWD/root run bundo -G TGZ $proj_options -D "BUNDO_INSTALLED_DIRECTORIES=$PWD;."
status_is "no script" 1
file_has "no script" .err.txt "Bundo Error: Error reading PlonSystemSpecificInformation.plon"
finish
