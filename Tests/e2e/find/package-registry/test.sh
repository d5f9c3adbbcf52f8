# find_package and the user package registry under HOME: entries naming a directory or a file
# add prefixes; an entry whose first line names a missing path is deleted; entries that are not
# paths, cannot be opened, name a path that merely cannot be examined, are links or are
# directories stay; a package name that would lead out of the registry reads nothing.  The
# missing paths lie in this case's directory, where nothing else makes them.
. "$TESTS/e2e/commands/flow-lib.sh"

T=$PWD
reg=$T/home/.plon/packages/Foo
mkdir -p "$reg/subdir" pre1 pre2 locked/inner
: >pre1/FooConfig.plon
: >pre2/FooConfig.plon
: >pre2/some-file
printf '%s\n' "$T/absent/a" >outside
printf '%s\n' "$T/pre2/some-file" >"$reg/file-entry"
printf '%s\n' "$T/absent/stale" >"$reg/stale"
printf 'relative/path\n' >"$reg/relative"
: >"$reg/empty"
ln -s "$T/outside" "$reg/link"
export HOME=$T/home

cat >reg.plon <<'X'
find_package(Foo QUIET ${ARGS} NO_PLON_PATH NO_PLON_ENVIRONMENT_PATH NO_SYSTEM_ENVIRONMENT_PATH NO_PLON_SYSTEM_PATH NO_PLON_BUILDS_PATH)
message(STATUS "${Foo_FOUND} ${Foo_CONFIG}")
X
sed 's/${ARGS}/NO_PLON_PACKAGE_REGISTRY/' reg.plon >skip.plon
check "registry skipped" 0 "-- 0 
" "" skip.plon
[ -e "$reg/stale" ] || fail "registry skipped: the stale entry was deleted"

check "registry" 0 "-- 1 $T/pre2/FooConfig.plon
" "" reg.plon
[ -e "$reg/stale" ] && fail "stale entry kept"
for e in file-entry relative empty link subdir; do
  [ -e "$reg/$e" ] || fail "entry $e deleted"
done
[ -e outside ] || fail "the file behind a link was deleted"

# As nobody, in a registry nobody may change: an entry that cannot be opened stays, and so does
# one naming a path that nobody cannot examine; a readable stale entry goes.
rm "$reg/file-entry"
printf '%s\n' "$T/pre1" >"$reg/dir-entry"
printf '%s\n' "$T/absent/locked" >"$reg/unreadable"
printf '%s\n' "$T/locked/inner/x" >"$reg/unexaminable"
printf '%s\n' "$T/absent/stale" >"$reg/stale"
chmod -R a+rX .
chmod 777 "$reg"
chmod 000 "$reg/unreadable"
chmod 700 locked
run plon_as_nobody -P reg.plon
status_is "as nobody" 0
stdout_is "as nobody" "-- 1 $T/pre1/FooConfig.plon
"
[ -e "$reg/stale" ] && fail "as nobody: stale entry kept"
[ -e "$reg/unreadable" ] || fail "as nobody: an entry that could not be opened was deleted"
[ -e "$reg/unexaminable" ] || fail "as nobody: an entry naming a locked path was deleted"

# Names that would make the registry path leave the package's own directory read nothing there.
printf '%s\n' "$T/absent/note" >"$T/home/.plon/note"
printf '%s\n' "$T/absent/note" >"$T/home/.plon/packages/note"
printf '%s\n' "$T/absent/stale" >"$reg/stale"
cat >names.plon <<'X'
find_package(.. QUIET NO_MODULE)
find_package(x/../Foo QUIET NO_MODULE)
find_package(. QUIET NO_MODULE)
find_package("" QUIET NO_MODULE)
message(STATUS "done")
X
check "escaping names" 0 "-- done
" "" names.plon
[ -e "$T/home/.plon/note" ] || fail "a file outside the registry was deleted"
[ -e "$T/home/.plon/packages/note" ] || fail "a file beside the package directories was deleted"
[ -e "$reg/stale" ] || fail "a name with a slash read the registry of another package"

finish
