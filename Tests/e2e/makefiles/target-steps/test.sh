# A target's step of the build graph (its dependency check, the make of its rule file and its
# "Built target" line) and its archive's commands as a user sees them: each target announced
# once with its percentage after its own lines; an archive made afresh; with VERBOSE=1 the
# commands as make runs them; "make -n" neither scans nor announces nor builds; a failed
# compile leaves its target unannounced unless make ignores errors; headers found by the scan
# rebuild their objects, a new one as well.
. "$TESTS/e2e/makefiles/lib.sh"
targets="base top app"

# announced LABEL TARGET...: each target's "Built target" line once, with a percentage, after
# the target's own messages.
announced()
{
  local label=$1 target
  shift
  for target in "$@"; do
    [ "$(grep -cE "^\[ *[0-9]+%\] Built target $target\$" .out.txt)" = 1 ] ||
      fail "$label: [Built target $target] not once in [$(content .out.txt)]"
    grep -n -e "Building C object .*/$target.dir/" -e "Linking C .* $target" .out.txt |
      awk -F: -v built="$(grep -n "Built target $target\$" .out.txt | cut -d: -f1)" \
        '$1 > built { bad = 1 } END { exit bad }' ||
      fail "$label: a line of $target after its announcement in [$(content .out.txt)]"
  done
}

configure
ok "configure"
# A fresh tree: the archive's step alone (the program's rule file wants archives that exist).
mk -n base
ok "dry run"
out_lacks "dry run" "Scanning dependencies" "] Built target"
grep -q -- "-o PlonFiles/base.dir/base.c.o -c " .out.txt || fail "dry run: [$(content .out.txt)]"
[ -e build/lib/PlonFiles/base.dir/depend.internal ] && fail "dry run: dependencies scanned"
[ -e build/lib/libbase.a ] && fail "dry run: built"

mk -j3
ok "build"
build/app || fail "app failed"
announced "build" $targets
for target in $targets; do
  out_has "build" "Scanning dependencies of target $target"
done

# The archive's removal of the old one and its link script run from its message's program;
# a stale member would show that the removal did not run.
ar q build/lib/libtop.a build/lib/PlonFiles/base.dir/base.c.o
touch src/lib/top.c
mk
ok "archive again"
[ "$(ar t build/lib/libtop.a)" = top.c.o ] || fail "archive again: [$(ar t build/lib/libtop.a)]"
out_has "archive again" "Linking C static library libtop.a"

touch src/lib/top.c
mk VERBOSE=1
ok "verbose"
announced "verbose" $targets
grep -A2 -xF "Linking C static library libtop.a" .out.txt | tail -2 >.archive.txt
grep -qE "^cd $top/build/lib && [^ ]+ -P PlonFiles/top.dir/plon_clean_target.plon\$" \
  .archive.txt && grep -qE "^cd $top/build/lib && [^ ]+ -E plon_link_script PlonFiles/top.dir/link.txt --verbose=1\$" \
  .archive.txt || fail "verbose: the archive's commands [$(content .out.txt)]"
dir='[^ ]+/PlonFiles/top.dir'
grep -qE "^cd $top/build && [^ ]+ -E plon_depends \"Unix Makefiles\" $top/src $top/src/lib $top/build $top/build/lib $top/build/lib/PlonFiles/top.dir/DependInfo.plon --color=\$" \
  .out.txt || fail "verbose: the check of top in [$(content .out.txt)]"
# The make shown as it runs, under the command that cleans up after a stop.
grep -qE "^[^ ]+ -E plon_target_build --outputs lib/PlonFiles/top.dir/rule_outputs.txt --make make -f lib/PlonFiles/top.dir/build.make lib/PlonFiles/top.dir/build\$" \
  .out.txt || fail "verbose: the make of top in [$(content .out.txt)]"
out_lacks "verbose" "--depends" "--built"

touch src/lib/top.c
info=build/lib/PlonFiles/top.dir/depend.internal
before=$(stat -c %.9Y $info)
mk -n
ok "dry run of a change"
out_lacks "dry run of a change" "Scanning dependencies" "] Built target"
grep -q -- "-o PlonFiles/top.dir/top.c.o -c " .out.txt ||
  fail "dry run of a change: [$(content .out.txt)]"
[ -e build/lib/PlonFiles/top.dir/top.c.o ] || fail "dry run of a change: the object removed"
[ "$(stat -c %.9Y $info)" = "$before" ] || fail "dry run of a change: dependencies scanned"

obj_line='^\[ *[0-9]+%\] Building C object '
printf '#include "base.h"\n#include "extra.h"\nint top(void) { return base() + EXTRA; }\n' \
  >src/lib/top.c
printf '#define EXTRA 3\n' >src/lib/extra.h
mk
ok "new header"
out_has "new header" "Scanning dependencies of target top"
announced "new header" top
touch src/lib/extra.h
mk
ok "touched the new header"
grep -qE "${obj_line}lib/PlonFiles/top.dir/top.c.o\$" .out.txt ||
  fail "touched the new header: top.c.o not rebuilt in [$(content .out.txt)]"
out_lacks "touched the new header" "base.c.o" "main.c.o"
touch src/lib/base.h
mk
ok "touched a shared header"
for obj in lib/PlonFiles/base.dir/base.c.o lib/PlonFiles/top.dir/top.c.o PlonFiles/app.dir/main.c.o; do
  grep -qE "${obj_line}$obj\$" .out.txt || fail "touched base.h: $obj not rebuilt"
done

printf 'int top(void) { return nope; }\n' >src/lib/top.c
mk
status_is "compile error" 2
announced "compile error" base
out_lacks "compile error" "Built target top"
mk -i
announced "ignored compile error" base top app
printf 'int top(void) { return 3; }\n' >src/lib/top.c

configure -DQUIET=ON
ok "configure without messages"
mk clean
mk
ok "build without messages"
out_lacks "build without messages" "Built target" "Building"
build/app || fail "app failed without messages"
finish
