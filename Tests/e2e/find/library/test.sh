# find_library over fixture directories: the lib<name>.so / .a name forms chosen by the order
# of PLON_FIND_LIBRARY_PREFIXES and PLON_FIND_LIBRARY_SUFFIXES (not by file order), a name
# that already ends in a suffix, OpenBSD version numbers, matching directories skipped, names
# tried across all directories first, lib32 directories for the N32 ABI, frameworks as plain
# directories, a name holding regular-expression characters (foo++), links whose target is
# missing passed over (a live link is a library), and the missing platform variables.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir -p L1 L2 L3 N1 N2 X/lib X/lib32 FW/Foo.framework L1/libdir.so
: >L1/libfoo.a
: >L1/libfoo.so
: >L1/foo.so
: >L1/libbar.so.2.9
: >L1/libbar.so.2.10
: >L1/libbar.so.10.0
: >L1/libbar.so
: >L2/libdir.a
: >L3/foo.so
: >L3/libfoo.so
: >N1/libb.so
: >N2/liba.so
: >X/lib/libq.so
: >X/lib32/libq.so
mkdir P
: >P/libfoo++.so
: >P/libfoo.so
mkdir D1 D2
ln -s nowhere.so D1/libgone.so
: >D2/libgone.so
ln -s nowhere.so D1/libmix.so
: >D1/libmix.a
ln -s nowhere D1/libv.so.3.0
: >D1/libv.so.2.0
: >D1/real.so.1
ln -s real.so.1 D1/liblive.so

cat >lib.plon <<'X'
set(T "${PLON_CURRENT_LIST_DIR}")
macro(show label)
  find_library(${label} ${ARGN} NO_DEFAULT_PATH)
  string(REPLACE "${T}/" "" shown "${${label}}")
  message(STATUS "${label} ${shown}")
endmacro()
set(PLON_FIND_LIBRARY_PREFIXES lib)
set(PLON_FIND_LIBRARY_SUFFIXES ".so;.a")
show(so-first foo PATHS ${T}/L1)
set(PLON_FIND_LIBRARY_SUFFIXES ".a;.so")
show(a-first foo PATHS ${T}/L1)
show(exact-name libfoo.so PATHS ${T}/L2 ${T}/L1/../L1)
set(PLON_FIND_LIBRARY_PREFIXES "lib;")
show(prefix-order foo PATHS ${T}/L3)
set(PLON_FIND_LIBRARY_PREFIXES ";lib")
show(empty-prefix-first foo PATHS ${T}/L3)
set(PLON_FIND_LIBRARY_PREFIXES lib)
set(PLON_FIND_LIBRARY_SUFFIXES ".so")
show(unversioned bar PATHS ${T}/L1)
set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_OPENBSD_VERSIONING ON)
show(versioned bar PATHS ${T}/L1)
set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_OPENBSD_VERSIONING OFF)
set(PLON_FIND_LIBRARY_SUFFIXES ".so;.a")
show(skip-directory dir PATHS ${T}/L1 ${T}/L2)
show(names-first NAMES a b PATHS ${T}/N1 ${T}/N2)
show(missing nothere PATHS ${T}/L1)
show(no-n32 q PATHS ${T}/X/lib)
set(PLON_INTERNAL_PLATFORM_ABI "ELF N32")
show(n32 q PATHS ${T}/X/lib)
unset(PLON_INTERNAL_PLATFORM_ABI)
set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS ON)
set(PLON_SIZEOF_VOID_P 8)
show(lib64-without-c q PATHS ${T}/X/lib)
set(PLON_FIND_FRAMEWORK ONLY)
show(framework-only Foo PATHS ${T}/L1 ${T}/FW)
show(framework-only-missing foo PATHS ${T}/L1)
set(PLON_FIND_FRAMEWORK LAST)
show(framework-last NAMES Foo foo PATHS ${T}/FW ${T}/L1)
unset(PLON_FIND_FRAMEWORK)
show(plus-name NAMES foo++ PATHS ${T}/P)
show(dangling-next-directory gone PATHS ${T}/D1 ${T}/D2)
show(dangling-exact-name libgone.so PATHS ${T}/D1 ${T}/D2)
show(dangling-next-suffix mix PATHS ${T}/D1)
show(live-link live PATHS ${T}/D1)
set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_OPENBSD_VERSIONING ON)
show(dangling-higher-version v PATHS ${T}/D1)
X
check "library names" 0 "-- so-first L1/libfoo.so
-- a-first L1/libfoo.a
-- exact-name L1/libfoo.so
-- prefix-order L3/libfoo.so
-- empty-prefix-first L3/foo.so
-- unversioned L1/libbar.so
-- versioned L1/libbar.so.10.0
-- skip-directory L2/libdir.a
-- names-first N2/liba.so
-- missing missing-NOTFOUND
-- no-n32 X/lib/libq.so
-- n32 X/lib32/libq.so
-- lib64-without-c X/lib/libq.so
-- framework-only FW/Foo.framework
-- framework-only-missing framework-only-missing-NOTFOUND
-- framework-last L1/libfoo.so
-- plus-name P/libfoo++.so
-- dangling-next-directory D2/libgone.so
-- dangling-exact-name D2/libgone.so
-- dangling-next-suffix D1/libmix.a
-- live-link D1/liblive.so
-- dangling-higher-version D1/libv.so.2.0
" "" lib.plon

# 2.10 beats 2.9 (numbers, not text), and a plain name counts as version 0.0.
rm L1/libbar.so.10.0
cat >version.plon <<'X'
set(PLON_FIND_LIBRARY_PREFIXES lib)
set(PLON_FIND_LIBRARY_SUFFIXES ".so")
set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_OPENBSD_VERSIONING ON)
find_library(V bar PATHS "${PLON_CURRENT_LIST_DIR}/L1" NO_DEFAULT_PATH)
get_filename_component(V "${V}" NAME)
message(STATUS "${V}")
X
check "minor version" 0 "-- libbar.so.2.10
" "" version.plon

# Without the platform's prefix and suffix lists the run fails with the missing-variable error,
# and the search goes on with an empty prefix and suffix.
cat >unset.plon <<'X'
find_library(U foo.so PATHS "${PLON_CURRENT_LIST_DIR}/L3" NO_DEFAULT_PATH)
get_filename_component(U "${U}" NAME)
message(STATUS "${U}")
X
run plon -P unset.plon
[ "$status" != 0 ] || fail "unset variables: status 0"
stdout_is "unset variables" "-- foo.so
"
has_text .err.txt 'Error required internal Plon variable not set, plon may be not be built correctly.
Missing variable is:
PLON_FIND_LIBRARY_PREFIXES' || fail "unset prefixes: [$(content .err.txt)]"
has_text .err.txt 'Missing variable is:
PLON_FIND_LIBRARY_SUFFIXES' || fail "unset suffixes: [$(content .err.txt)]"

finish
