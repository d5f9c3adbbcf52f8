# A configure that leaves the project as it was keeps the build files of the last one (their
# times too); any change of the cache, a script, a property, the sources or the dependencies
# still lands in them, and so does a build file that was removed or edited by hand.
. "$TESTS/e2e/makefiles/lib.sh"

flags=build/PlonFiles/app.dir/flags.make
rules=build/PlonFiles/app.dir/build.make
linkline=build/PlonFiles/app.dir/link.txt

# stamp FILE: the modification time in nanoseconds.
stamp()
{
  stat -c %.9Y "$1"
}

configure
ok "first configure"
mk
ok "first build"
[ "$(content build/word.txt)" = one ] || fail "first build: word.txt [$(content build/word.txt)]"

# Nothing changed: the writers' files keep their times, the top Makefile is newer than the
# scripts again (else make would run plon at every call), and make still builds.  What the
# first configure (which ran the compiler checks) recorded is still good after a build: the
# writers do not run again, so the top Makefile is touched, not replaced by a new file.
[ -e build/PlonFiles/PlonBuildFiles.stamp ] || fail "first configure: no record of the files"
before_inode=$(stat -c %i build/Makefile)
before_rules=$(stamp $rules)
before_flags=$(stamp $flags)
before_top=$(stamp build/Makefile)
sleep 0.05
configure
ok "unchanged configure"
out_has "unchanged configure" "-- Generating done"
[ "$(stamp $rules)" = "$before_rules" ] || fail "unchanged configure: build.make written again"
[ "$(stamp $flags)" = "$before_flags" ] || fail "unchanged configure: flags.make written again"
[ "$(stamp build/Makefile)" != "$before_top" ] || fail "unchanged configure: top Makefile kept"
[ "$(stat -c %i build/Makefile)" = "$before_inode" ] ||
  fail "unchanged configure: build files written again"
touch src/PlonLists.txt
mk
ok "build after touched script"
mk
ok "second build after touched script"
out_lacks "second build after touched script" "Configuring"

# The custom command's digest stays across an unchanged configure, so that a later change of
# its text still removes its output.
grep -q ' word.txt$' build/PlonFiles/PlonRuleHashes.txt || fail "digest of word.txt dropped"
configure
ok "unchanged configure again"
[ -e build/word.txt ] || fail "unchanged configure: word.txt removed"
configure -DWORD=two
ok "changed command"
[ -e build/word.txt ] && fail "changed command: word.txt kept"

# label | plon arguments | file | text the file must hold afterwards
while IFS='|' read -r label args file text; do
  configure $args
  ok "$label"
  grep -qF -- "$text" "$file" || fail "$label: no [$text] in $file"
done <<'EOF'
cache variable|-DPLON_C_FLAGS=-DFROM_CACHE|build/PlonFiles/app.dir/flags.make|-DFROM_CACHE
target property|-DAPP_DEFINE=FROM_TARGET|build/PlonFiles/app.dir/flags.make|-DFROM_TARGET
source property|-DSOURCE_FLAG=-DFROM_SOURCE|build/PlonFiles/app.dir/build.make|-DFROM_SOURCE
directory definition|-DDIR_DEFINE=FROM_DIR|build/util/PlonFiles/util.dir/flags.make|-DFROM_DIR
source list|-DEXTRA_SOURCE=ON|build/PlonFiles/app.dir/build.make|extra.c.o
dependency|-DLINK_UTIL=ON|build/PlonFiles/app.dir/link.txt|libutil.a
EOF

# An edited script that changes nothing the writers read but a target property.
echo 'set_property(TARGET app APPEND PROPERTY COMPILE_DEFINITIONS FROM_SCRIPT)' >>src/PlonLists.txt
configure
ok "edited script"
grep -qF -- "-DFROM_SCRIPT" $flags || fail "edited script: no -DFROM_SCRIPT in flags.make"

# Build files removed or edited by hand are written again, also an edit that keeps the size.
cp $flags .flags.saved
cp build/PlonFiles/Makefile2 .makefile2.saved
rm $rules
echo "C_FLAGS = -DBROKEN" >>$flags
sed -i '1s/./X/' build/PlonFiles/Makefile2
configure
ok "repair"
[ -e $rules ] || fail "repair: build.make not written again"
cmp -s $flags .flags.saved || fail "repair: flags.make kept the edit"
# (Its lines in any order: the order of some dependency lines is not fixed between runs.)
[ "$(sort build/PlonFiles/Makefile2)" = "$(sort .makefile2.saved)" ] ||
  fail "repair: Makefile2 kept the edit"
mk
ok "build after the changes"
[ -x build/app ] || fail "build after the changes: no app"

# A writer's warning is given again by a configure that changes nothing: an object file name
# too long for PLON_OBJECT_PATH_MAX.
long=$(printf 'x%.0s' $(seq 140)).c
printf 'int x(void) { return 0; }\n' >"src/$long"
for label in "long object name" "long object name again"; do
  configure -DPATH_MAX=128 -DLONG_SOURCE=$long
  status_is "$label" 0
  grep -q "cannot be safely placed" .err.txt || fail "$label: no warning [$(content .err.txt)]"
done

# What the writers make of a full path depends on the disk: a file is linked, a directory is
# dropped.  The path turning into a directory changes the link line with nothing else changed.
printf 'x' >item
configure -DPATH_MAX= -DLONG_SOURCE= -DLINK_ITEM=$top/item
ok "linked file"
grep -qF -- "$top/item" $linkline || fail "linked file: not in [$(content $linkline)]"
rm item
mkdir item
configure
status_is "linked directory" 0
grep -qF -- "$top/item" $linkline && fail "linked directory: still in [$(content $linkline)]"

# A generate that fails after a good one leaves nothing to build from the old build files: each
# make runs plon again and shows its error, until the script is mended.
cp src/PlonLists.txt .lists.saved
printf 'add_custom_command(OUTPUT "x;y" COMMAND true)\nadd_custom_target(bad ALL DEPENDS "x;y")\n' \
  >>src/PlonLists.txt
rm build/app
for label in "make after a failed generate" "make again"; do
  mk
  [ "$status" != 0 ] || fail "$label: status 0"
  grep -qF 'The file name "'"$top"'/build/x;y.rule" of target "bad" cannot be used' .err.txt ||
    fail "$label: stderr [$(content .err.txt)]"
  [ -e build/app ] && fail "$label: app built from the old build files"
done
cp .lists.saved src/PlonLists.txt
mk
status_is "make after the mend" 0
[ -x build/app ] || fail "make after the mend: no app"
finish
