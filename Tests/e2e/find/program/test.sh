# find_program: PLON_PREFIX_PATH bin/sbin/prefix before PATH, NO_SYSTEM_ENVIRONMENT_PATH, a
# bare name never taken from the working directory (a path with a directory part is), an
# absolute name collapsed, directories and files the user may not execute skipped, names
# tried across all directories first, and the application-bundle modes.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir -p pre/bin pre/sbin onpath d1/both d2 mine other
for f in pre/bin/tool pre/sbin/stool pre/ptool onpath/tool onpath/pathonly d2/both \
  d1/second d2/first d2/second cwdtool other/owner; do
  printf '#!/bin/sh\n' >"$f"
  chmod 755 "$f"
done
printf '#!/bin/sh\n' >d1/noexec
chmod 644 d1/noexec
cp d1/noexec d2/noexec
chmod 755 d2/noexec
# Only its owner (root) may run this copy; the other one is for everybody.
printf '#!/bin/sh\n' >mine/owner
chmod 744 mine/owner

cat >prog.plon <<'X'
set(T "${PLON_CURRENT_LIST_DIR}")
macro(show label)
  find_program(${label} ${ARGN})
  string(REPLACE "${T}/" "" shown "${${label}}")
  message(STATUS "${label} ${shown}")
endmacro()
set(PLON_PREFIX_PATH "${T}/pre")
show(prefix-bin tool)
show(prefix-sbin stool)
show(prefix-itself ptool)
show(no-plon-path tool NO_PLON_PATH)
show(path pathonly)
show(no-system-env pathonly NO_SYSTEM_ENVIRONMENT_PATH)
show(no-default pathonly NO_DEFAULT_PATH)
unset(PLON_PREFIX_PATH)
show(working-dir cwdtool)
show(working-dir-path ./cwdtool)
show(working-dir-listed cwdtool PATHS .)
show(absolute ${T}/pre/../pre/bin/tool)
show(directory both PATHS ${T}/d1 ${T}/d2 NO_DEFAULT_PATH)
show(not-executable noexec PATHS ${T}/d1 ${T}/d2 NO_DEFAULT_PATH)
show(owner-only owner PATHS ${T}/mine ${T}/other NO_DEFAULT_PATH)
show(names NAMES first second PATHS ${T}/d1 ${T}/d2 NO_DEFAULT_PATH)
set(PLON_FIND_APPBUNDLE ONLY)
show(bundle-only tool PATHS ${T}/pre/bin)
set(PLON_FIND_APPBUNDLE FIRST)
show(bundle-first tool PATHS ${T}/pre/bin NO_DEFAULT_PATH)
X
PATH=$PWD/onpath:$PATH
want="-- prefix-bin pre/bin/tool
-- prefix-sbin pre/sbin/stool
-- prefix-itself pre/ptool
-- no-plon-path onpath/tool
-- path onpath/pathonly
-- no-system-env no-system-env-NOTFOUND
-- no-default no-default-NOTFOUND
-- working-dir working-dir-NOTFOUND
-- working-dir-path cwdtool
-- working-dir-listed cwdtool
-- absolute pre/bin/tool
-- directory d2/both
-- not-executable d2/noexec
-- owner-only OWNER
-- names d2/first
-- bundle-only bundle-only-NOTFOUND
-- bundle-first pre/bin/tool
"
check "as root" 0 "${want/OWNER/mine/owner}" "" prog.plon
# The owner's execute bit alone does not let anybody else run the program.
chmod -R a+rX .
chmod 744 mine/owner
run plon_as_nobody -P prog.plon
status_is "as nobody" 0
stdout_is "as nobody" "${want/OWNER/other/owner}"

# A found program is stored once and never searched again; a NOTFOUND one is.
cat >cache.plon <<'X'
set(T "${PLON_CURRENT_LIST_DIR}")
find_program(ONCE tool PATHS ${T}/pre/bin NO_DEFAULT_PATH)
find_program(ONCE tool PATHS ${T}/onpath NO_DEFAULT_PATH)
set(AGAIN "AGAIN-NOTFOUND")
find_program(AGAIN tool PATHS ${T}/onpath NO_DEFAULT_PATH)
set(PLAIN NOTFOUND)
find_program(PLAIN tool PATHS ${T}/onpath NO_DEFAULT_PATH)
set(EMPTY "")
find_program(EMPTY tool PATHS ${T}/onpath NO_DEFAULT_PATH)
foreach(v ONCE AGAIN PLAIN EMPTY)
  string(REPLACE "${T}/" "" shown "${${v}}")
  message(STATUS "${v} [${shown}]")
endforeach()
X
check "cached" 0 "-- ONCE [pre/bin/tool]
-- AGAIN [onpath/tool]
-- PLAIN [onpath/tool]
-- EMPTY []
" "" cache.plon

finish
