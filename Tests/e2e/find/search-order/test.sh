# find_file and find_path over fixture directories: the six groups of places in their order
# and the NO_* options that skip them, PLON_PREFIX_PATH prefixes, PATH_SUFFIXES, the short
# form, names tried across all directories before the next name, ignored directories, and
# PLON_FIND_ROOT_PATH re-rooting with its modes, and the platform group left out for
# compatibility with 2.2.
. "$TESTS/e2e/commands/flow-lib.sh"

T=$PWD
for d in g1 g2 g3 g4a g4b g5 g6 pre/include pre s/x86 "root$T/g6" two/a two/b; do
  mkdir -p "$d"
done
for d in g1 g2 g3 g4a g4b g5 g6 pre/include pre s s/x86 "root$T/g6"; do
  : >"$d/f.h"
done
: >g4a/i.h
: >g4b/i.h
mkdir -p g6/sub g6/adir.h
: >g6/sub/g.h
: >two/a/b.h
: >two/b/a.h
: >g6/plain.h
: >g5/c.h
: >g6/c.h

cat >order.plon <<'X'
set(T "${PLON_CURRENT_LIST_DIR}")
set(PLON_INCLUDE_PATH "${T}/g1")
set(PLON_SYSTEM_INCLUDE_PATH "${T}/g5")
# Every "${T}/" is dropped from the result, also the one inside a re-rooted path.
macro(show label)
  find_file(${label} ${ARGN})
  string(REPLACE "${T}/" "" shown "${${label}}")
  message(STATUS "${label} ${shown}")
endmacro()
show(all f.h HINTS ${T}/g3 PATHS ${T}/g6)
show(no-plon f.h HINTS ${T}/g3 PATHS ${T}/g6 NO_PLON_PATH)
show(no-env f.h HINTS ${T}/g3 PATHS ${T}/g6 NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH)
show(system f.h PATHS ${T}/g6 NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH)
show(include-first i.h NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH)
show(no-sysenv f.h PATHS ${T}/g6 NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH NO_SYSTEM_ENVIRONMENT_PATH)
show(guess f.h PATHS ${T}/g6 NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH NO_SYSTEM_ENVIRONMENT_PATH NO_PLON_SYSTEM_PATH)
show(no-default f.h HINTS ${T}/g3 PATHS ${T}/g6 NO_DEFAULT_PATH)
show(no-system-path f.h PATHS ${T}/g6 NO_SYSTEM_PATH)
show(short f.h ${T}/g6 NO_DEFAULT_PATH)
show(env-paths f.h PATHS ENV DIRS NO_DEFAULT_PATH)
show(suffix f.h PATHS ${T}/s NO_DEFAULT_PATH PATH_SUFFIXES /x86/)
show(relative f.h PATHS g6 NO_DEFAULT_PATH)
show(missing nothere.h HINTS ${T}/g3 PATHS ${T}/g6)
show(a-dir adir.h PATHS ${T}/g6 NO_DEFAULT_PATH)
show(names NAMES a.h b.h PATHS ${T}/two/a ${T}/two/b NO_DEFAULT_PATH)
set(PLON_PREFIX_PATH "${T}/pre")
show(prefix f.h)
unset(PLON_PREFIX_PATH)
set(PLON_IGNORE_PATH "${T}/g1/;${T}/g2")
show(ignored f.h HINTS ${T}/g3)
unset(PLON_IGNORE_PATH)

find_path(dir-of g.h PATHS ${T}/g6/sub NO_DEFAULT_PATH)
find_path(dir-of-sub sub/g.h PATHS ${T}/g6 NO_DEFAULT_PATH)
message(STATUS "path ${dir-of} ${dir-of-sub}")

set(PLON_FIND_ROOT_PATH "${T}/root")
show(rooted f.h PATHS ${T}/g6 NO_DEFAULT_PATH)
show(rooted-only plain.h PATHS ${T}/g6 NO_DEFAULT_PATH ONLY_PLON_FIND_ROOT_PATH)
show(rooted-both plain.h PATHS ${T}/g6 NO_DEFAULT_PATH)
show(rooted-never f.h PATHS ${T}/g6 NO_DEFAULT_PATH NO_PLON_FIND_ROOT_PATH)
set(PLON_FIND_ROOT_PATH_MODE_INCLUDE NEVER)
show(mode-never f.h PATHS ${T}/g6 NO_DEFAULT_PATH)
show(mode-keyword f.h PATHS ${T}/g6 NO_DEFAULT_PATH PLON_FIND_ROOT_PATH_BOTH)
set(PLON_FIND_ROOT_PATH_MODE_INCLUDE never)
show(mode-lower f.h PATHS ${T}/g6 NO_DEFAULT_PATH)
set(PLON_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
show(mode-only plain.h PATHS ${T}/g6 NO_DEFAULT_PATH)
set(PLON_FIND_ROOT_PATH ";")
show(empty-root plain.h PATHS ${T}/g6 NO_DEFAULT_PATH)
set(PLON_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
show(empty-root-both plain.h PATHS ${T}/g6 NO_DEFAULT_PATH)
unset(PLON_FIND_ROOT_PATH)
show(not-compat c.h PATHS ${T}/g6)
plon_policy(SET PLP0001 OLD)
set(PLON_BACKWARDS_COMPATIBILITY 2.2)
show(compat c.h PATHS ${T}/g6)
show(compat-suffix c.h PATHS ${T}/g6 PATH_SUFFIXES none)
X
export PLON_INCLUDE_PATH=$T/g2 INCLUDE=$T/g4a PATH=$T/g4b:$PATH DIRS=$T/nothing:$T/g6
check "order" 0 "-- all g1/f.h
-- no-plon g2/f.h
-- no-env g3/f.h
-- system g4a/f.h
-- include-first g4a/i.h
-- no-sysenv g5/f.h
-- guess g6/f.h
-- no-default g3/f.h
-- no-system-path g6/f.h
-- short g6/f.h
-- env-paths g6/f.h
-- suffix s/x86/f.h
-- relative g6/f.h
-- missing missing-NOTFOUND
-- a-dir g6/adir.h
-- names two/b/a.h
-- prefix pre/include/f.h
-- ignored g3/f.h
-- path $T/g6/sub $T/g6
-- rooted rootg6/f.h
-- rooted-only rooted-only-NOTFOUND
-- rooted-both g6/plain.h
-- rooted-never g6/f.h
-- mode-never g6/f.h
-- mode-keyword rootg6/f.h
-- mode-lower rootg6/f.h
-- mode-only mode-only-NOTFOUND
-- empty-root empty-root-NOTFOUND
-- empty-root-both g6/plain.h
-- not-compat g5/c.h
-- compat g6/c.h
-- compat-suffix g5/c.h
" "" order.plon

# Framework directories are plain directories here: A/b.h is found as A.framework/Headers/b.h
# only when the framework search is asked for, before the normal search with FIRST, alone
# with ONLY.
mkdir -p fw/A.framework/Headers fw/X.framework/Headers inc/A
: >fw/A.framework/Headers/b.h
: >fw/X.framework/Headers/x.h
: >inc/A/b.h
cat >fw.plon <<'X'
set(T "${PLON_CURRENT_LIST_DIR}")
macro(both label)
  find_path(${label}-path ${ARGN} NO_DEFAULT_PATH)
  find_file(${label}-file ${ARGN} NO_DEFAULT_PATH)
  string(REPLACE "${T}/" "" p "${${label}-path}")
  string(REPLACE "${T}/" "" f "${${label}-file}")
  message(STATUS "${label} ${p} ${f}")
endmacro()
both(unset A/b.h PATHS ${T}/inc ${T}/fw)
set(PLON_FIND_FRAMEWORK FIRST)
both(first A/b.h PATHS ${T}/inc ${T}/fw)
both(glob x.h PATHS ${T}/fw)
set(PLON_FIND_FRAMEWORK ONLY)
both(only A/b.h PATHS ${T}/inc)
set(PLON_FIND_FRAMEWORK LAST)
both(last A/b.h PATHS ${T}/fw ${T}/inc)
X
check "frameworks" 0 "-- unset inc inc/A/b.h
-- first fw/A.framework fw/A.framework/Headers/b.h
-- glob fw/X.framework/Headers fw/X.framework/Headers/x.h
-- only only-path-NOTFOUND only-file-NOTFOUND
-- last inc inc/A/b.h
" "" fw.plon

# Argument errors.
printf 'find_file(ONLY)\n' >one.plon
check_err "one argument" 1 "" "find_file called with incorrect number of arguments" one.plon
printf 'find_path(V DOC "text")\n' >doc.plon
check_err "only a documentation string" 1 "" "find_path called with incorrect number of arguments" doc.plon

finish
