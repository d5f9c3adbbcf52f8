# file(RPATH_CHANGE/CHRPATH/RPATH_REMOVE/RPATH_CHECK) on programs built here with gcc: the
# run path as readelf shows it, the programs still run (finding their library through the new
# path), time stamps kept, status lines and the errors, also of a file that cannot be written.
. "$TESTS/e2e/commands/flow-lib.sh"

mkdir -p old new
printf 'int lib(void) { return 7; }\n' >lib.c
printf 'int lib(void);\nint main(void) { return lib() == 7 ? 0 : 1; }\n' >main.c
gcc -shared -fPIC -o new/libl.so lib.c || fail "gcc: library"
cp new/libl.so old/libl.so
# One program with RUNPATH, one with the older RPATH entry.
gcc -o runpath main.c -L"$PWD/old" -ll -Wl,-rpath,"$PWD/old:/elsewhere" -Wl,--enable-new-dtags ||
  fail "gcc: runpath"
gcc -o rpath main.c -L"$PWD/old" -ll -Wl,-rpath,"$PWD/old" -Wl,--disable-new-dtags ||
  fail "gcc: rpath"
touch -d '2020-01-01 00:00:00' runpath rpath

# dyn FILE: the run-path entries of FILE as "KIND=value".
dyn()
{
  readelf -d "$1" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\1=\2/p'
}

cat >change.plon <<'EOF2'
file(RPATH_CHANGE FILE runpath OLD_RPATH ${D}/old NEW_RPATH ${D}/new)
file(CHRPATH FILE rpath OLD_RPATH ${D}/old NEW_RPATH ${D}/new)
file(RPATH_CHANGE FILE rpath OLD_RPATH ${D}/old NEW_RPATH ${D}/new)
EOF2
run plon -DD="$PWD" -P change.plon
status_is "change" 0
stdout_is "change" "-- Set runtime path of \"runpath\" to \"$PWD/new\"
-- Set runtime path of \"rpath\" to \"$PWD/new\"
"
[ "$(dyn runpath)" = "RUNPATH=$PWD/new:/elsewhere" ] || fail "change: $(dyn runpath)"
[ "$(dyn rpath)" = "RPATH=$PWD/new" ] || fail "CHRPATH: $(dyn rpath)"
rm old/libl.so
./runpath || fail "change: the program does not find its library"
./rpath || fail "CHRPATH: the program does not find its library"
[ "$(stat -c %Y runpath)" = "$(date -d '2020-01-01 00:00:00' +%s)" ] ||
  fail "change: time stamp not kept"

# An installed file without the path stays in place and the next file(INSTALL) copies it again,
# though its time and size match; the one after that finds it up to date.
mkdir inst
cp -p runpath rpath inst/
cat >check.plon <<'EOF2'
file(RPATH_CHECK FILE ${D}/inst/runpath RPATH ${D}/new)
file(RPATH_CHECK FILE ${D}/inst/missing RPATH ${D}/new)
file(RPATH_CHECK FILE ${D}/inst/rpath RPATH /other)
if(EXISTS ${D}/inst/rpath)
  message(STATUS "kept")
endif()
file(INSTALL DESTINATION ${D}/inst TYPE EXECUTABLE FILES ${D}/runpath ${D}/rpath)
file(INSTALL DESTINATION ${D}/inst TYPE EXECUTABLE FILES ${D}/rpath)
EOF2
run plon -DD="$PWD" -P check.plon
status_is "check" 0
stdout_is "check" "-- kept
-- Up-to-date: $PWD/inst/runpath
-- Installing: $PWD/inst/rpath
-- Up-to-date: $PWD/inst/rpath
"

printf 'file(RPATH_REMOVE FILE rpath)\nfile(RPATH_REMOVE FILE rpath)\n' >remove.plon
check "remove" 0 "-- Removed runtime path from \"rpath\"
" "" remove.plon
[ -z "$(dyn rpath)" ] || fail "remove: $(dyn rpath)"
# With no entry an empty new path is fine, and the empty check removes nothing.
printf 'file(RPATH_CHANGE FILE rpath OLD_RPATH /x NEW_RPATH "")\nfile(RPATH_CHECK FILE rpath RPATH "")\n' >empty.plon
check "empty" 0 "" "" empty.plon
[ -f rpath ] || fail "empty check removed the file"

bad()
{
  printf '%s\n' "$3" >bad.plon
  check_err "$1" 1 "" "file $2" bad.plon
}
bad "unknown" "RPATH_CHANGE given unknown argument extra" \
  'file(CHRPATH FILE runpath extra)'
bad "FILE last" "RPATH_REMOVE not given FILE option." 'file(RPATH_REMOVE FILE)'
bad "no OLD_RPATH" "RPATH_CHANGE not given OLD_RPATH option." \
  'file(RPATH_CHANGE FILE runpath NEW_RPATH /x)'
bad "no RPATH" "RPATH_CHECK not given RPATH option." 'file(RPATH_CHECK FILE runpath)'
bad "directory" 'RPATH_CHANGE given FILE "old" that does not exist.' \
  'file(RPATH_CHANGE FILE old OLD_RPATH /a NEW_RPATH /b)'
bad "remove missing" 'RPATH_REMOVE given FILE "none" that does not exist.' \
  'file(RPATH_REMOVE FILE none)'
bad "not contained" "RPATH_CHANGE could not write new RPATH:
  /b
to the file:
  runpath
The current RUNPATH is:
  $PWD/new:/elsewhere
which does not contain:
  /a
as was expected." 'file(RPATH_CHANGE FILE runpath OLD_RPATH /a NEW_RPATH /b)'
bad "too long" "RPATH_CHANGE could not write new RPATH:" \
  "file(RPATH_CHANGE FILE runpath OLD_RPATH /elsewhere NEW_RPATH /a/much/longer/path/than/before)"

bad "OLD_RPATH alone" "INSTALL given only one of OLD_RPATH and NEW_RPATH." \
  'file(INSTALL DESTINATION inst TYPE EXECUTABLE FILES runpath OLD_RPATH /a)'

# file(INSTALL) gives the copy its run path before the copy replaces the installed file: an edit
# that cannot be made fails the install and leaves the installed file as it was.
mkdir inst2
cp -p rpath inst2/runpath
printf 'file(INSTALL DESTINATION ${D}/inst2 TYPE EXECUTABLE FILES ${D}/runpath OLD_RPATH /a NEW_RPATH /b)\n' >edit.plon
run plon -DD="$PWD" -P edit.plon
status_is "install edit" 1
has_text .err.txt "file INSTALL could not write new RPATH:
  /b
to the file:
  $PWD/inst2/runpath
The current RUNPATH is:" || fail "install edit: stderr [$(content .err.txt)]"
cmp -s rpath inst2/runpath || fail "install edit: the installed file changed"
[ "$(ls inst2)" = runpath ] || fail "install edit: left $(ls inst2)"
printf 'file(INSTALL DESTINATION ${D}/inst2 TYPE EXECUTABLE FILES ${D}/runpath OLD_RPATH /elsewhere NEW_RPATH /b)\n' >edit.plon
run plon -DD="$PWD" -P edit.plon
status_is "install edit" 0
stdout_is "install edit" "-- Installing: $PWD/inst2/runpath
-- Set runtime path of \"$PWD/inst2/runpath\" to \"/b\"
"
[ "$(dyn inst2/runpath)" = "RUNPATH=$PWD/new:/b" ] || fail "install edit: $(dyn inst2/runpath)"
[ "$(stat -c %Y inst2/runpath)" = "$(stat -c %Y runpath)" ] || fail "install edit: time not the source's"
# The installed run path is compared whole: one that holds the new path among others is copied.
while IFS='|' read -r label from to out; do
  printf 'file(INSTALL DESTINATION ${D}/inst2 TYPE EXECUTABLE FILES ${D}/runpath OLD_RPATH "%s" NEW_RPATH "%s")\n' \
    "$from" "$to" >edit.plon
  run plon -DD="$PWD" -P edit.plon
  status_is "$label" 0
  head -1 .out.txt | grep -qxF -- "-- $out: $PWD/inst2/runpath" || fail "$label: $(content .out.txt)"
done <<X
same run path|/elsewhere|/b|Up-to-date
fewer items|$PWD/new:/elsewhere|$PWD/new|Installing
X
[ "$(dyn inst2/runpath)" = "RUNPATH=$PWD/new" ] || fail "fewer items: $(dyn inst2/runpath)"

# A program that may be read but not written, edited as nobody: its entry is found, the
# rewrite fails, and the file keeps its run path.
gcc -o readonly main.c -L"$PWD/new" -ll -Wl,-rpath,"$PWD/new" -Wl,--disable-new-dtags ||
  fail "gcc: readonly"
chmod 0444 readonly
printf 'file(RPATH_REMOVE FILE readonly)\n' >readonly.plon
chmod 777 .
run plon_as_nobody -P readonly.plon
status_is "unwritable" 1
has_text .err.txt "file RPATH_REMOVE could not remove RPATH from file:
  readonly
Error opening file for update." || fail "unwritable: stderr [$(content .err.txt)]"
stdout_is "unwritable" ""
[ "$(dyn readonly)" = "RPATH=$PWD/new" ] || fail "unwritable: $(dyn readonly)"
finish
