# configure_file in a configured tree: relative paths from the current source and binary
# directories, "#plondefine"/"#plondefine01" lines, ${} and @VAR@ references, @ONLY, COPYONLY,
# ESCAPE_QUOTES, an output directory, ignored words, kept permissions, an output rewritten only
# when its content changes, deferred copies, and the errors (a refused write into the source
# tree lets the scripts go on but fails the run).
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir -p src build/outdir
printf '%s\n' '#plondefine HAVE_A' '#plondefine HAVE_B' '  #plondefine HAVE_A with text' \
  '#plondefine01 HAVE_A' '#plondefine01 HAVE_B' 'name ${NAME} @NAME@ [${UNSET}] [@UNSET@]' \
  'quote @QUOTED@' >src/config.h.in
printf '#!/bin/sh\necho '"'"'script @NAME@ ${NAME}'"'"'\n' >src/tool.sh.in
chmod 755 src/tool.sh.in
write_lists <<'X'
plon_minimum_required(VERSION 2.8)
set(HAVE_A 1)
set(HAVE_B OFF)
set(NAME world)
set(QUOTED "say \"hi\"")
configure_file(config.h.in config.h)
configure_file(config.h.in at-only.h @ONLY)
configure_file(config.h.in escaped.h ESCAPE_QUOTES)
configure_file(config.h.in copy.h COPYONLY)
configure_file(config.h.in copy-lower.h copyonly MISSPELT)
configure_file(${PLON_CURRENT_SOURCE_DIR}/config.h.in ${PLON_CURRENT_BINARY_DIR}/full.h)
configure_file(config.h.in outdir)
configure_file(tool.sh.in tool.sh @ONLY)
if(EXISTS "${PLON_CURRENT_BINARY_DIR}/config.h")
  message(STATUS "written at once")
endif()
X
configure
[ "$status" = 0 ] || fail "configure: status $status [$(content .err.txt)]"
is_text .err.txt "" || fail "configure: stderr [$(content .err.txt)]"
configured='#define HAVE_A
/* #undef HAVE_B */
  #define HAVE_A with text
#define HAVE_A 1
#define HAVE_B 0
'
is_text build/config.h "$configured"'name world world [] []
quote say "hi"
' || fail "plain: [$(content build/config.h)]"
is_text build/at-only.h "$configured"'name ${NAME} world [${UNSET}] []
quote say "hi"
' || fail "@ONLY: [$(content build/at-only.h)]"
is_text build/escaped.h "$configured"'name world world [] []
quote say \"hi\"
' || fail "ESCAPE_QUOTES: [$(content build/escaped.h)]"
cmp -s src/config.h.in build/copy.h || fail "COPYONLY: [$(content build/copy.h)]"
# Options are case-sensitive and unknown words are ignored: this one is substituted.
cmp -s build/config.h build/copy-lower.h || fail "lower-case option: [$(content build/copy-lower.h)]"
cmp -s build/config.h build/full.h || fail "full paths: [$(content build/full.h)]"
cmp -s build/config.h build/outdir/config.h.in || fail "output directory: [$(ls build/outdir)]"
[ -x build/tool.sh ] || fail "permissions of the input not kept"
[ "$(build/tool.sh)" = 'script world ${NAME}' ] || fail "tool.sh: [$(content build/tool.sh)]"
grep -qx -- '-- written at once' .out.txt || fail "not written during the call: [$(content .out.txt)]"
ls build/*.tmp build/outdir/*.tmp 2>/dev/null && fail "temporary file left behind"

# Configuring again with the same values leaves the outputs alone (their times stay), so
# nothing that depends on them is rebuilt; a changed value rewrites only what it changes.
touch -d '2001-01-01 00:00:00' build/config.h build/copy.h build/at-only.h
configure
[ "$status" = 0 ] || fail "second run: status $status [$(content .err.txt)]"
for f in config.h copy.h at-only.h; do
  [ "$(date -r build/$f +%Y)" = 2001 ] || fail "unchanged $f rewritten"
done
sed -i 's/set(NAME world)/set(NAME moon)/' src/PlonLists.txt
configure
[ "$status" = 0 ] || fail "third run: status $status [$(content .err.txt)]"
[ "$(date -r build/config.h +%Y)" = 2001 ] && fail "changed config.h not rewritten"
grep -qx 'name moon moon \[\] \[\]' build/config.h || fail "new value: [$(content build/config.h)]"
[ "$(date -r build/copy.h +%Y)" = 2001 ] || fail "unchanged copy rewritten"

# Errors.  A missing input is reported by the copy itself, then by the command.
mkdir -p src/adir
write_lists <<'X'
plon_minimum_required(VERSION 2.8)
configure_file(config.h.in)
message(STATUS "after count")
configure_file(adir x)
message(STATUS "after directory")
configure_file(missing.in x)
message(STATUS "after missing")
X
configure
[ "$status" = 1 ] || fail "errors: status $status"
for want in 'configure_file called with incorrect number of arguments, expected 2' \
  "configure_file input location
  $PWD/src/adir
is a directory but a file was expected." \
  "Plon Error: File $PWD/src/missing.in does not exist." \
  'configure_file Problem configuring file' \
  '-- Configuring incomplete, errors occurred!'; do
  has_text .err.txt "$want" || has_text .out.txt "$want" || fail "errors: no [$want] in [$(content .err.txt)]"
done
for want in 'after count' 'after directory' 'after missing'; do
  grep -qx -- "-- $want" .out.txt || fail "errors: script stopped before [$want]"
done
[ -e build/x ] && fail "errors: output written"

# With source changes disabled, a write into the source tree is refused; the scripts go on
# (the error is not fatal) and the run ends failed.
write_lists <<'X'
plon_minimum_required(VERSION 2.8)
set(PLON_DISABLE_SOURCE_CHANGES ON)
configure_file(config.h.in ${PLON_CURRENT_SOURCE_DIR}/config.h)
configure_file(config.h.in ${PLON_CURRENT_BINARY_DIR}/../src/sneaky.h)
message(STATUS "still running")
configure_file(config.h.in allowed.h)
X
configure
[ "$status" = 1 ] || fail "source changes: status $status"
has_text .err.txt "configure_file attempted to configure a file: $PWD/src/config.h into a source directory." ||
  fail "source changes: [$(content .err.txt)]"
has_text .err.txt "configure_file attempted to configure a file: $PWD/build/../src/sneaky.h into a source directory." ||
  fail "source changes, dotted path: [$(content .err.txt)]"
grep -qx -- '-- still running' .out.txt || fail "source changes: script stopped [$(content .out.txt)]"
grep -qx -- '-- Configuring incomplete, errors occurred!' .out.txt .err.txt >/dev/null ||
  has_text .err.txt 'Configuring incomplete, errors occurred!' || fail "source changes: run not failed"
[ -e src/config.h ] || [ -e src/sneaky.h ] && fail "source changes: file written into the source tree"
[ -e build/allowed.h ] || fail "source changes: the build-tree copy after the error is missing"

# Compatibility with 2.0 defers the copy to the end of the directory's scripts, with the
# values of that time; IMMEDIATE copies at once.
printf 'v=@V@\n' >src/late.in
write_lists <<'X'
plon_policy(SET PLP0001 OLD)
set(PLON_BACKWARDS_COMPATIBILITY 2.0)
set(V early)
configure_file(late.in deferred.txt)
configure_file(late.in immediate.txt IMMEDIATE)
foreach(f deferred immediate)
  if(EXISTS "${PLON_CURRENT_BINARY_DIR}/${f}.txt")
    message(STATUS "${f} written during the script")
  endif()
endforeach()
set(V late)
X
rm -f build/PlonCache.txt
configure
[ "$status" = 0 ] || fail "deferred: status $status [$(content .err.txt)]"
grep -q 'deferred written' .out.txt && fail "deferred: written during the script"
grep -qx -- '-- immediate written during the script' .out.txt || fail "IMMEDIATE: not written at once"
is_text build/deferred.txt 'v=late
' || fail "deferred: [$(content build/deferred.txt)]"
is_text build/immediate.txt 'v=early
' || fail "IMMEDIATE: [$(content build/immediate.txt)]"

# In a script (-P) relative paths are taken from the working directory.
mkdir -p p && printf 'x=@X@\n' >p/in.txt
printf 'set(X 1)\nconfigure_file(in.txt out.txt)\n' >p/s.plon
(cd p && plon -P s.plon) >.out.txt 2>&1 || fail "-P: [$(content .out.txt)]"
is_text p/out.txt 'x=1
' || fail "-P: [$(content p/out.txt)]"
# An output that cannot be written (a file holds the place of its directory): the error names
# it and the reason.
: >p/sub
printf 'configure_file(in.txt sub/out.txt)\n' >p/sub.plon
(cd p && plon -P sub.plon) >.out.txt 2>.err.txt && fail "unwritable output: status 0"
has_text .err.txt "Could not write file for copy operation $PWD/p/sub/out.txt: Not a directory" ||
  fail "unwritable output: [$(content .err.txt)]"

finish
