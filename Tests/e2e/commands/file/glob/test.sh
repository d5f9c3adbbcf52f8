# file(GLOB) and file(GLOB_RECURSE): wildcard levels, RELATIVE, FOLLOW_SYMLINKS and policy
# PLP0009 for links to directories, and the errors.  Results come in directory order, so
# they are sorted before comparing.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir -p t/sub/deep t/other outside
: >t/a.c; : >t/b.h; : >t/.hidden.c; : >t/sub/s.c; : >t/sub/deep/d.c; : >t/other/o.c
: >t/f3.txt; : >t/f4.txt; : >t/f6.txt; : >FOLLOW_SYMLINKS
: >outside/l.c
ln -s ../../outside t/sub/link

cat >values.plon <<'EOF2'
macro(show label)
  file(${ARGN})
  list(SORT g)
  message(STATUS "${label} [${g}]")
endmacro()
set(T ${PLON_CURRENT_LIST_DIR}/t)
show("only variable" GLOB g)
show("star" GLOB g t/*.c)
show("levels" GLOB g t/*/*.c)
show("set" GLOB g t/f[3-5].txt)
show("negated set" GLOB g t/f[!3-5].txt)
show("question" GLOB g t/?.h)
show("literal" GLOB g t/a.c t/none.c)
show("directories too" GLOB g RELATIVE ${T} t/*)
show("relative" GLOB g RELATIVE ${T} t/*/*.c)
show("overlap" GLOB g RELATIVE ${T} t/a.c t/*.c)
show("follow word" GLOB g FOLLOW_SYMLINKS)
show("after RELATIVE" GLOB g RELATIVE ${PLON_CURRENT_LIST_DIR} FOLLOW_SYMLINKS)
show("recurse" GLOB_RECURSE g FOLLOW_SYMLINKS RELATIVE ${T} t/*.c)
show("recurse only files" GLOB_RECURSE g FOLLOW_SYMLINKS RELATIVE ${T} t/sub/*)
show("FOLLOW_SYMLINKS after RELATIVE" GLOB_RECURSE g RELATIVE ${T} FOLLOW_SYMLINKS)
# A macro runs under the policies of its definition, so these calls stand alone.
plon_policy(SET PLP0009 NEW)
file(GLOB_RECURSE g RELATIVE ${T} t/*.c t/sub/*)
list(SORT g)
message(STATUS "recurse NEW [${g}]")
plon_policy(SET PLP0009 OLD)
file(GLOB_RECURSE g RELATIVE ${T} t/*.c)
list(SORT g)
message(STATUS "recurse OLD [${g}]")
EOF2
run plon -P values.plon
status_is "values" 0
stdout_is "values" "-- only variable []
-- star [$PWD/t/.hidden.c;$PWD/t/a.c]
-- levels [$PWD/t/other/o.c;$PWD/t/sub/s.c]
-- set [$PWD/t/f3.txt;$PWD/t/f4.txt]
-- negated set [$PWD/t/f6.txt]
-- question [$PWD/t/b.h]
-- literal [$PWD/t/a.c]
-- directories too [.hidden.c;a.c;b.h;f3.txt;f4.txt;f6.txt;other;sub]
-- relative [other/o.c;sub/s.c]
-- overlap [.hidden.c;a.c;a.c]
-- follow word [$PWD/FOLLOW_SYMLINKS]
-- after RELATIVE [FOLLOW_SYMLINKS]
-- recurse [.hidden.c;a.c;other/o.c;sub/deep/d.c;sub/link/l.c;sub/s.c]
-- recurse only files [sub/deep/d.c;sub/link/l.c;sub/s.c]
-- FOLLOW_SYMLINKS after RELATIVE [../FOLLOW_SYMLINKS]
-- recurse NEW [.hidden.c;a.c;other/o.c;sub/deep/d.c;sub/deep/d.c;sub/s.c;sub/s.c]
-- recurse OLD [.hidden.c;a.c;other/o.c;sub/deep/d.c;sub/link/l.c;sub/s.c]
"
# The policy warning comes with every call that followed a link without FOLLOW_SYMLINKS: the
# literal expression after RELATIVE (searched in the whole tree) and the call under OLD.
[ "$(grep -c 'Policy PLP0009 is not set' .err.txt)" = 2 ] ||
  fail "values: not two warnings: $(content .err.txt)"
grep -q 'values.plon:21 (show)' .err.txt || fail "values: no warning for line 21"

# Without the policy set, following a link warns once; the list still holds the linked file.
printf 'file(GLOB_RECURSE g t/*.c)\nlist(LENGTH g n)\nmessage(STATUS "n ${n}")\n' >warn.plon
check_err "recurse WARN" 0 "-- n 6
" "PLP0009" warn.plon
[ "$(grep -c 'Policy PLP0009 is not set' .err.txt)" = 1 ] ||
  fail "recurse WARN: not one warning: $(content .err.txt)"

bad()
{
  printf 'set(g old)\n%s\n' "$3" >bad.plon
  check_err "$1" 1 "" "file $2" bad.plon
}
bad "FOLLOW_SYMLINKS last" "GLOB_RECURSE requires a glob expression after FOLLOW_SYMLINKS" \
  'file(GLOB_RECURSE g FOLLOW_SYMLINKS)'
bad "RELATIVE last" "GLOB requires a directory after the RELATIVE tag" 'file(GLOB g RELATIVE)'
bad "RELATIVE directory last" "GLOB requires a glob expression after the directory" \
  'file(GLOB g RELATIVE /x)'
finish
