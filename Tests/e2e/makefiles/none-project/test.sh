# A project without languages: custom commands and targets in two directories built by make,
# with the no-op rebuild, rebuilds after a touched input, regeneration after an edited script,
# progress, help, verbose mode, the directory's own Makefile, depend, clean, colour and
# rule messages switched off.
. "$TESTS/e2e/makefiles/lib.sh"

configure
ok "configure"
for f in Makefile sub/Makefile PlonFiles/Makefile2 PlonFiles/Makefile.plon \
  PlonFiles/progress.marks sub/PlonFiles/progress.marks PlonFiles/gen.dir/build.make \
  PlonFiles/PlonDirectoryInformation.plon sub/PlonFiles/PlonDirectoryInformation.plon; do
  [ -f "build/$f" ] || fail "configure: no $f"
done

# The regeneration record: the cache first, then every script read, sorted and once each.
sed -n '/^SET(PLON_MAKEFILE_DEPENDS$/,/^  )$/p' build/PlonFiles/Makefile.plon >depends.txt
[ "$(sed -n 2p depends.txt)" = '  "PlonCache.txt"' ] || fail "Makefile.plon: [$(content depends.txt)]"
# (Sorted by the full paths; those in the build tree are written relative to it.)
sed "1,2d;\$d;s|^  \"\([^/]\)|  \"$PWD/build/\1|" depends.txt >inputs.txt
LC_ALL=C sort -c inputs.txt 2>/dev/null && [ -z "$(uniq -d inputs.txt)" ] ||
  fail "inputs: [$(content inputs.txt)]"
grep -qx "  \"$PWD/src/sub/PlonLists.txt\"" inputs.txt || fail "inputs: no sub/PlonLists.txt"
sed -n '/^SET(PLON_MAKEFILE_OUTPUTS$/,$p' build/PlonFiles/Makefile.plon >rest.txt
is_text rest.txt 'SET(PLON_MAKEFILE_OUTPUTS
  "Makefile"
  "PlonFiles/plon.check_cache"
  )

# Byproducts of Plon generate step:
SET(PLON_MAKEFILE_PRODUCTS
  "PlonFiles/PlonDirectoryInformation.plon"
  "sub/PlonFiles/PlonDirectoryInformation.plon"
  )

# Dependency information for all targets:
SET(PLON_DEPEND_INFO_FILES
  "PlonFiles/gen.dir/DependInfo.plon"
  "PlonFiles/hello.dir/DependInfo.plon"
  "sub/PlonFiles/subt.dir/DependInfo.plon"
  )
' || fail "Makefile.plon: [$(content rest.txt)]"
# The build graph orders hello after gen and gives the subdirectory its own passes.
for line in "PlonFiles/hello.dir/all: PlonFiles/gen.dir/all" "all: PlonFiles/gen.dir/all" \
  "sub/all: sub/PlonFiles/subt.dir/all" "clean: PlonFiles/hello.dir/clean" \
  "sub/clean: sub/PlonFiles/subt.dir/clean" "hello: PlonFiles/hello.dir/rule"; do
  grep -qxF "$line" build/PlonFiles/Makefile2 || fail "Makefile2: no line [$line]"
done
# hello is not part of all.
! grep -qxF "all: PlonFiles/hello.dir/all" build/PlonFiles/Makefile2 || fail "Makefile2: hello in all"
# Progress: gen's two actions and subt's one get the marks 1 to 3; a directory counts what its
# all builds, a target what it and its dependencies report.
[ "$(content build/PlonFiles/progress.marks)" = 3 ] || fail "progress.marks of the top"
[ "$(content build/sub/PlonFiles/progress.marks)" = 1 ] || fail "progress.marks of sub"
is_text build/PlonFiles/gen.dir/progress.make "PLON_PROGRESS_1 = 1
PLON_PROGRESS_2 = 2

" || fail "gen's progress.make: [$(content build/PlonFiles/gen.dir/progress.make)]"
grep -A1 -xF "PlonFiles/hello.dir/rule: plon_check_build_system" build/PlonFiles/Makefile2 |
  grep -q "plon_progress_start .* 2$" || fail "hello/rule does not count gen's marks"
# The target's marks are reported with its "Built target" line, in one call.
grep -qF "plon_echo_color --switch=OFF --progress-dir=$PWD/build/PlonFiles --progress-num=1,2 Built\\ target\\ gen" \
  build/PlonFiles/Makefile2 || fail "gen's marks are not reported"

mk
ok "first build"
out_has "first build" "[ 33%] Generating gen.txt" "[ 66%] Generating gen2.txt" \
  "[ 66%] Built target gen" "[100%] Generating sub.txt" "[100%] Built target subt"
[ "$(content build/gen2.txt)" = in ] || fail "first build: gen2.txt [$(content build/gen2.txt)]"
[ "$(content build/sub/sub.txt)" = sub ] || fail "first build: sub.txt"

mk
ok "no change"
out_lacks "no change" "Generating" "Scanning"
out_has "no change" "[ 66%] Built target gen" "[100%] Built target subt"

echo changed >src/in.txt
mk
ok "touched input"
out_has "touched input" "[ 33%] Generating gen.txt" "[ 66%] Generating gen2.txt"
out_lacks "touched input" "sub.txt"
[ "$(content build/gen2.txt)" = changed ] || fail "touched input: gen2.txt"

printf 'message(STATUS "read again")\n' >>src/sub/PlonLists.txt
mk
ok "edited script"
out_has "edited script" "-- read again" "-- Generating done"
mk
out_lacks "after regeneration" "read again"

mk hello
ok "hello"
out_has "hello" "hello-from-target" "[100%] Built target hello"

MKDIR=sub mk
ok "subdirectory"
out_has "subdirectory" "[100%] Built target subt"
out_lacks "subdirectory" "target gen"

mk help
ok "help"
stdout_is "help" "The following are some of the valid targets for this Makefile:
... all (the default if no target is provided)
... clean
... depend
... edit_cache
... gen
... hello
... rebuild_cache
... subt
"
MKDIR=sub mk help
stdout_is "help in sub" "The following are some of the valid targets for this Makefile:
... all (the default if no target is provided)
... clean
... depend
... edit_cache
... rebuild_cache
... subt
"

mk VERBOSE=1 hello
ok "verbose"
out_has "verbose" "$(command -v plon) -E echo hello-from-target"

# "depend" throws away what the scans recorded, so the next build scans every target again.
mk depend
ok "depend"
is_text build/PlonFiles/gen.dir/depend.make "# Empty dependencies file
# This may be replaced when dependencies are built.
" || fail "depend: depend.make [$(content build/PlonFiles/gen.dir/depend.make)]"
[ ! -e build/sub/PlonFiles/subt.dir/depend.internal ] || fail "depend: depend.internal is left"
mk
out_has "after depend" "Scanning dependencies of target gen" "Scanning dependencies of target subt"

mk clean
ok "clean"
for f in gen.txt gen2.txt sub/sub.txt; do
  [ ! -e "build/$f" ] || fail "clean: $f is left"
done
mk
out_has "after clean" "[ 33%] Generating gen.txt"

# Messages are coloured on a terminal (make COLOR=OFF turns it off) unless PLON_COLOR_MAKEFILE
# is off: custom rules in blue, dependency scans in magenta, both bold.
on_terminal()
{
  (cd build && TERM=xterm script -qec "make --no-print-directory $*" /dev/null) >.out.txt 2>&1
}
esc=$(printf '\033')
mk clean
mk depend
on_terminal
grep -qF "${esc}[34m${esc}[1mGenerating gen.txt" .out.txt || fail "colour: [$(cat -v .out.txt)]"
grep -qF "${esc}[35m${esc}[1mScanning dependencies of target gen" .out.txt ||
  fail "colour of the scan: [$(cat -v .out.txt)]"
mk clean
on_terminal COLOR=OFF
grep -qF "Generating gen.txt" .out.txt && ! grep -qF "$esc" .out.txt ||
  fail "COLOR=OFF: [$(cat -v .out.txt)]"
rm -rf build && mkdir build
configure -DPLON_COLOR_MAKEFILE=OFF -DPLON_VERBOSE_MAKEFILE=ON
grep -qF '@echo "Generating gen.txt"' build/PlonFiles/gen.dir/build.make ||
  fail "no colour: [$(content build/PlonFiles/gen.dir/build.make)]"
# PLON_VERBOSE_MAKEFILE makes every build verbose.
mk hello
out_has "verbose makefile" "$(command -v plon) -E echo hello-from-target"

# Without rule messages: no progress files, no percentages, no "Built target".
printf 'set_property(GLOBAL PROPERTY RULE_MESSAGES OFF)\n' >>src/PlonLists.txt
rm -rf build && mkdir build
configure
mk
ok "no rule messages"
out_lacks "no rule messages" "%]" "Built target"
[ ! -e build/PlonFiles/gen.dir/progress.make ] || fail "no rule messages: progress.make written"
[ ! -e build/PlonFiles/progress.marks ] || fail "no rule messages: progress.marks written"
[ "$(content build/gen2.txt)" = changed ] || fail "no rule messages: gen2.txt"

finish
