# file(COPY) and file(INSTALL): trees, links, permissions (kept, default, per rule), PATTERN,
# REGEX, EXCLUDE, FILES_MATCHING, up-to-date files, TYPE, RENAME, OPTIONAL, DESTDIR and the
# manifest list, with the errors of both.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir -p src/dir/sub src/dir/CVS src/ro
printf a >src/dir/a.h; printf b >src/dir/b.c; printf s >src/dir/sub/s.h; printf c >src/dir/CVS/x.h
printf e >src/exe; chmod 750 src/exe
printf r >src/ro/r.h; chmod 555 src/ro
ln -s a.h src/dir/link.h
touch -d '2020-01-01 00:00:00' src/dir/a.h

# modes DIR: "relative-path mode" for every entry below DIR, sorted.
modes()
{
  (cd "$1" && find . -mindepth 1 -printf '%P %m\n' | sort | tr '\n' ' ')
}

cat >copy.plon <<'EOF2'
file(COPY src/dir src/exe DESTINATION out/plain)
file(COPY src/dir/ DESTINATION out/contents NO_SOURCE_PERMISSIONS)
file(COPY src/dir DESTINATION out/matching FILES_MATCHING PATTERN "*.h"
     PATTERN CVS EXCLUDE)
file(COPY src/dir DESTINATION out/rules FILE_PERMISSIONS OWNER_READ
     REGEX "/b\\.c$" PERMISSIONS OWNER_EXECUTE PATTERN "*.c" PERMISSIONS GROUP_READ
     PATTERN "sub" EXCLUDE)
file(COPY src/ro DESTINATION out/ro)
file(COPY DESTINATION out/none)
EOF2
chmod 644 src/dir/*.h src/dir/b.c
check "copy" 0 "" "" copy.plon
want="CVS 755 CVS/x.h 644 a.h 644 b.c 644 link.h 777 sub 755 sub/s.h 644 "
[ "$(modes out/plain/dir)" = "$want" ] || fail "copy tree: $(modes out/plain/dir)"
[ "$(stat -c %a out/plain/exe)" = 750 ] || fail "copy keeps the mode: $(stat -c %a out/plain/exe)"
[ "$(readlink out/plain/dir/link.h)" = a.h ] || fail "copy link: $(readlink out/plain/dir/link.h)"
[ "$(stat -c %Y out/plain/dir/a.h)" = "$(stat -c %Y src/dir/a.h)" ] || fail "copy keeps times"
[ "$(modes out/contents)" = "$want" ] || fail "copy contents: $(modes out/contents)"
[ "$(modes out/matching/dir)" = "a.h 644 link.h 777 sub 755 sub/s.h 644 " ] ||
  fail "FILES_MATCHING: $(modes out/matching/dir)"
[ "$(modes out/rules/dir)" = "CVS 755 CVS/x.h 400 a.h 400 b.c 140 link.h 777 " ] ||
  fail "rules: $(modes out/rules/dir)"
[ "$(modes out/ro)" = "ro 555 ro/r.h 644 " ] || fail "read-only directory: $(modes out/ro)"
[ ! -e out/none ] || fail "COPY without sources made the destination"

# An up-to-date file (same time, same size) is not copied again, but gets its mode.
printf B >out/plain/dir/b.c
touch -r src/dir/b.c out/plain/dir/b.c
chmod 600 out/plain/dir/b.c
check "copy up to date" 0 "" "" copy.plon
is_text out/plain/dir/b.c B || fail "copy up to date: copied again"
[ "$(stat -c %a out/plain/dir/b.c)" = 644 ] || fail "copy up to date: mode"

cat >install.plon <<'EOF2'
file(INSTALL src/dir/a.h src/dir/link.h DESTINATION ${D}/inc)
file(INSTALL src/exe DESTINATION ${D}/bin TYPE PROGRAM)
file(INSTALL src/exe DESTINATION ${D}/lib TYPE SHARED_LIBRARY)
file(INSTALL src/exe DESTINATION ${D}/lib2 TYPE FILE RENAME renamed)
file(INSTALL src/missing DESTINATION ${D}/opt OPTIONAL)
file(INSTALL "" DESTINATION ${D}/empty TYPE DIRECTORY)
file(INSTALL src/exe DESTINATION ${D}/perm PERMISSIONS OWNER_READ OWNER_WRITE)
message(STATUS "manifest ${PLON_INSTALL_MANIFEST_FILES}")
EOF2
cat >run-install.plon <<'EOF2'
set(D ${PLON_CURRENT_LIST_DIR}/inst)
include(install.plon)
EOF2
run plon -P run-install.plon
status_is "install" 0
D=$PWD/inst
stdout_is "install" "-- Installing: $D/inc/a.h
-- Installing: $D/inc/link.h
-- Installing: $D/bin/exe
-- Installing: $D/lib/exe
-- Installing: $D/lib2/renamed
-- Installing: $D/empty
-- Installing: $D/perm/exe
-- manifest ;$D/inc/a.h;$D/inc/link.h;$D/bin/exe;$D/lib/exe;$D/lib2/renamed;$D/perm/exe
"
[ "$(modes inst)" = "bin 755 bin/exe 755 empty 755 inc 755 inc/a.h 644 inc/link.h 777 lib 755 lib/exe 755 lib2 755 lib2/renamed 644 opt 755 perm 755 perm/exe 600 " ] ||
  fail "install modes: $(modes inst)"

# A second run finds everything up to date; PLON_INSTALL_ALWAYS copies again.
run plon -P run-install.plon
grep -c '^-- Up-to-date: ' .out.txt | grep -qx 6 || fail "install up to date: $(content .out.txt)"
PLON_INSTALL_ALWAYS=1 run plon -P run-install.plon
grep -q '^-- Up-to-date: ' .out.txt && fail "PLON_INSTALL_ALWAYS: $(content .out.txt)"

# DESTDIR: files land below it, the manifest names the final paths.
printf 'file(INSTALL src/dir/a.h DESTINATION /usr/inc)\nmessage(STATUS "${PLON_INSTALL_MANIFEST_FILES}")\n' >destdir.plon
DESTDIR=$PWD/stage/ run plon -P destdir.plon
stdout_is "DESTDIR" "-- Installing: $PWD/stage/usr/inc/a.h
-- ;/usr/inc/a.h
"
[ -f stage/usr/inc/a.h ] || fail "DESTDIR: no file"

bad()
{
  printf '%s\n' "$3" >bad.plon
  check_err "$1" 1 "" "file $2" bad.plon
}
bad "no destination" "COPY given no DESTINATION" 'file(COPY src/exe)'
bad "unknown" 'called with unknown argument "x".' \
  'file(COPY src/exe DESTINATION o PATTERN y EXCLUDE x)'
bad "permissions first" "option PERMISSIONS may not appear before PATTERN or REGEX." \
  'file(COPY src/exe DESTINATION o PERMISSIONS OWNER_READ)'
bad "destination after rule" "option DESTINATION may not appear after PATTERN or REGEX." \
  'file(COPY src/exe PATTERN x DESTINATION o)'
bad "bad permission" 'COPY given invalid permission "owner_read".' \
  'file(COPY src/exe DESTINATION o FILE_PERMISSIONS owner_read)'
bad "missing" "COPY cannot find \"$PWD/src/none\"." 'file(COPY src/none DESTINATION o)'
bad "empty source" "INSTALL encountered an empty string input file name." \
  'file(COPY "" DESTINATION o)'
bad "install missing" "INSTALL cannot find \"$PWD/src/none\"." \
  "file(INSTALL src/none DESTINATION $PWD/o)"
bad "type" 'Option TYPE given uknown value "LIB".' "file(INSTALL src/exe DESTINATION $PWD/o TYPE LIB)"
bad "rename type" "INSTALL option RENAME may be used only with FILES or PROGRAMS." \
  "file(INSTALL src/exe DESTINATION $PWD/o TYPE DIRECTORY RENAME x)"
bad "rename two" "INSTALL option RENAME may be used only with one file." \
  "file(INSTALL src/exe src/ro DESTINATION $PWD/o RENAME x)"
bad "rename path" 'INSTALL option RENAME may not contain "/" or be "." or "..": "../x".' \
  "file(INSTALL src/exe DESTINATION $PWD/o RENAME ../x)"
bad "rename dot-dot" 'INSTALL option RENAME may not contain "/" or be "." or "..": "..".' \
  "file(INSTALL src/exe DESTINATION $PWD/o RENAME ..)"
bad "old style" "INSTALL called with old-style COMPONENTS argument." \
  "file(INSTALL src/exe DESTINATION $PWD/o COMPONENTS x)"
bad "not a directory" "INSTALL destination: $PWD/src/exe is not a directory." \
  "file(INSTALL src/exe DESTINATION $PWD/src/exe)"
export DESTDIR=$PWD/stage
bad "DESTDIR network" "called with network path DESTINATION." \
  'file(INSTALL src/exe DESTINATION //host/x)'
bad "DESTDIR escape" "called with DESTINATION that leaves DESTDIR: /usr/../../etc" \
  'file(INSTALL src/exe DESTINATION /usr/../../etc)'
# A symbolic link in the staged tree leads out of it no more than "..": not at the destination
# nor at a directory an install of a directory makes.  Links that stay inside, and a DESTDIR
# that is itself a link, are followed.
mkdir -p outside stage/inside stage/tree/dir
ln -s "$PWD/outside" stage/out
ln -s "$PWD/outside" stage/tree/dir/sub
ln -s inside stage/in
bad "DESTDIR link escape" "called with DESTINATION that leaves DESTDIR: /out/share" \
  'file(INSTALL src/exe DESTINATION /out/share)'
printf 'file(INSTALL src/dir DESTINATION /tree TYPE DIRECTORY)\n' >tree.plon
run plon -P tree.plon
status_is "DESTDIR link escape, directory" 1
has_text .err.txt "INSTALL cannot make directory \"$PWD/stage/tree/dir/sub\": a symbolic link leads it out of DESTDIR." ||
  fail "DESTDIR link escape, directory: stderr [$(content .err.txt)]"
[ -z "$(ls -A outside)" ] || fail "DESTDIR link escape: written outside: $(ls -R outside)"
for d in bin bin2; do printf 'file(INSTALL src/exe DESTINATION /in/%s)\n' $d >$d.plon; done
check "DESTDIR link inside" 0 "-- Installing: $PWD/stage/in/bin/exe
" "" bin.plon
ln -s stage stage-link
DESTDIR=$PWD/stage-link check "DESTDIR a link" 0 "-- Installing: $PWD/stage-link/in/bin2/exe
" "" bin2.plon
[ -f stage/inside/bin/exe ] && [ -f stage/inside/bin2/exe ] || fail "DESTDIR link inside: no file"
# The root of DESTDIR is inside it.
printf 'file(INSTALL src/exe DESTINATION /)\n' >root.plon
check "DESTDIR root" 0 "-- Installing: $PWD/stage/exe
" "" root.plon
[ -f stage/exe ] || fail "DESTDIR root: no file"
unset DESTDIR
printf 'file(COPY src/exe DESTINATION o REGEX "a(")\n' >bad.plon
check_err "bad regex" 1 "RegularExpression::compile(): Unmatched parentheses.
RegularExpression::compile(): Error in compile.
" 'file could not compile REGEX "a(".' bad.plon
printf 'set(PLON_INSTALL_SELF_2_4 1)\nfile(INSTALL src/exe DESTINATION %s/old COMPONENTS a b TYPE FILE)\n' "$PWD" >old.plon
check "old style ignored" 0 "-- Installing: $PWD/old/exe
" "" old.plon
finish
