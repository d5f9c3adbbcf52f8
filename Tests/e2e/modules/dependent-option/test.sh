# plon_dependent_option over a sequence of configures of one build tree: the default while the
# conditions hold, the forced value and a hidden entry while they do not, the user's value
# kept through both, a condition of several words; a second call once the conditions hold; and
# the help of the modules of this area.
. "$TESTS/e2e/lib.sh"
mkdir src b
cat >src/PlonLists.txt <<'X2'
plon_minimum_required(VERSION 2.8)
project(Opt C)
include(PlonDependentOption)
option(USE_A "Use A" ON)
plon_dependent_option(USE_B "Use B" ON "USE_A;NOT NO_B" OFF)
plon_dependent_option(USE_C "Use C" OFF "USE_A" ON)
message(STATUS "B=${USE_B} C=${USE_C}")
if(USE_B)
  add_definitions(-DWITH_B)
endif()
if(USE_C)
  add_definitions(-DWITH_C)
endif()
add_executable(opt opt.c)
install(TARGETS opt DESTINATION bin)
X2
cat >src/opt.c <<'X2'
#include <stdio.h>
int main(void)
{
#ifdef WITH_B
  puts("B");
#endif
#ifdef WITH_C
  puts("C");
#endif
  return 0;
}
X2

# Each row: the options of one more configure of the same tree, the values the project sees,
# and the cache entries of USE_B and USE_C afterwards.
while IFS='|' read -r label args want entries; do
  run sh -c "cd b && plon $args ../src"
  status_is "$label" 0
  [ "$(grep '^-- B=' .out.txt)" = "-- $want" ] || fail "$label: [$(content .out.txt)], wanted [$want]"
  [ -s .err.txt ] && fail "$label: stderr [$(content .err.txt)]"
  got=$(grep -E '^USE_[BC]:' b/PlonCache.txt | LC_ALL=C sort | tr '\n' ' ')
  [ "$got" = "$entries" ] || fail "$label: cache [$got], wanted [$entries]"
done <<'T'
defaults||B=ON C=OFF|USE_B:BOOL=ON USE_C:BOOL=OFF 
user value kept|-DUSE_B=OFF|B=OFF C=OFF|USE_B:BOOL=OFF USE_C:BOOL=OFF 
conditions false: forced, hidden|-DUSE_A=OFF|B=OFF C=ON|USE_B:INTERNAL=OFF USE_C:INTERNAL=OFF 
conditions true again: user value back|-DUSE_A=ON|B=OFF C=OFF|USE_B:BOOL=OFF USE_C:BOOL=OFF 
user changes it|-DUSE_B=ON|B=ON C=OFF|USE_B:BOOL=ON USE_C:BOOL=OFF 
second condition false|-DNO_B=1|B=OFF C=OFF|USE_B:INTERNAL=ON USE_C:BOOL=OFF 
second condition true|-UNO_B|B=ON C=OFF|USE_B:BOOL=ON USE_C:BOOL=OFF 
nothing changed|-DUSE_A=ON|B=ON C=OFF|USE_B:BOOL=ON USE_C:BOOL=OFF 
T

# The last choice builds, runs and installs; one more configure says nothing new.
(cd b && make && make install DESTDIR=../stage) >build.log 2>&1 || fail "build: $(content build.log)"
check "built program" 0 "B
" "" b/opt
check "installed program" 0 "B
" "" "$(find stage -path '*/bin/opt')"
cp b/PlonCache.txt cache.before
run plon b
stdout_is "second configure" "-- B=ON C=OFF
-- Configuring done
-- Generating done
-- Build files have been written to: $PWD/b
"
cmp -s cache.before b/PlonCache.txt || fail "the second configure changed the cache"

# Conditions false from the first configure: no entry until the option is offered, then its
# default.
mkdir b2
run sh -c "cd b2 && plon -DUSE_A=OFF ../src"
out_has "fresh, conditions false" "-- B=OFF C=ON"
grep -qE '^USE_[BC]:' b2/PlonCache.txt && fail "fresh, conditions false: [$(grep -E '^USE_' b2/PlonCache.txt)]"
run sh -c "cd b2 && plon -DUSE_A=ON ../src"
out_has "offered later" "-- B=ON C=OFF"

# Called again in the same configure once its condition holds, the option is offered: the
# value the first call forced is gone.
mkdir again again/b
cat >again/PlonLists.txt <<'X2'
plon_minimum_required(VERSION 2.8)
project(Again NONE)
include(PlonDependentOption)
set(A OFF)
plon_dependent_option(OPT_B "b" ON "A" OFF)
message(STATUS "first OPT_B=${OPT_B}")
set(A ON)
plon_dependent_option(OPT_B "b" ON "A" OFF)
message(STATUS "again OPT_B=${OPT_B}")
X2
run sh -c "cd again/b && plon .."
status_is "called again" 0
out_has "called again" "-- first OPT_B=OFF" "-- again OPT_B=ON"

# The modules' help: the brief from the "# - " line, the text after it.
while IFS='|' read -r module brief; do
  run plon --help-module-list
  grep -qxF "$module" .out.txt || fail "$module not in the module list"
  run plon --help-module "$module"
  status_is "help $module" 0
  # The help text is wrapped for the terminal.
  tr -s ' \n' '  ' <.out.txt | grep -qF -- "$module $brief" || fail "help $module: [$(content .out.txt)]"
done <<'T'
PlonDependentOption|Defines plon_dependent_option(), an option that other settings can switch off.
GNUInstallDirs|Defines the GNU standard installation directories.
PlonPackageConfigHelpers|Writes relocatable package configuration files and their version files.
Pruvo|Configures a project for testing with pruvo and for dashboard runs.
T
finish
