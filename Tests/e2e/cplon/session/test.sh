# A whole cplon session in a terminal, as a user runs it: an empty build tree, two configures,
# edits of every kind of value, search, advanced mode, help, delete, and generate; the cache
# holds the edits and the generated tree builds.
. "$TESTS/e2e/cplon/lib.sh"
top=$PWD
mkdir -p src bld choices/alpha1 choices/alpha2 choices/single
cat >src/PlonLists.txt <<'EOF'
plon_minimum_required(VERSION 2.8)
project(Demo C)
message("Hello from the demo project")
option(DEMO_FEATURE "Build the feature" OFF)
set(DEMO_NAME "world" CACHE STRING "Name to greet")
set(DEMO_DIR "" CACHE PATH "Where the data lies")
set(DEMO_EXTRA "x" CACHE STRING "An entry to delete")
set(DEMO_HIDDEN "h" CACHE STRING "An advanced entry")
mark_as_advanced(DEMO_HIDDEN)
add_executable(demo demo.c)
EOF
printf '#include <stdio.h>\nint main(void) { puts("demo runs"); return 0; }\n' >src/demo.c

# A 100 x 30 terminal (wider when the completed paths need it): rows on lines 2 to 24, status
# on 26, key help on 27 to 30.
width=$(screen_width_for "$top/choices/alpha1/" 100)
screen_start "$width" 30 "$top/bld" cplon -debug ../src
wait_for "start" "EMPTY CACHE"
wait_for_line "empty tree" 2 " EMPTY CACHE"
wait_for_line "page indicator" 1 "$(printf '%53s' '')Page 1 of 1"
wait_for_line "key help without generate" 28 "Press [c] to configure"
wait_for_line "key help" 29 "Press [h] for help         Press [q] to quit without generating"
wait_for_line "advanced mode off" 30 "Press [t] to toggle advanced mode (Currently Off)"
# The version ends at the right edge; the edit hint shares its line.
version_line=$(screen_line 27)
[ "$version_line" = "Press [enter] to edit option$(printf '%*s' $((width - 46)) '')Plon Version 2.8.4" ] ||
  fail "version line [$version_line]"
screen_text | grep -qF '[g]' && fail "generate offered in an empty tree"

# First configure: the project's output, then every entry new.
keys c
wait_for "first configure" "Plon produced the following output." 60
wait_for "project output" "Hello from the demo project"
wait_for_line "output screen keys" 29 "Press [e] to exit help"
keys e
wait_for "entries after configure" "DEMO_FEATURE"
for name in DEMO_DIR DEMO_EXTRA DEMO_FEATURE DEMO_NAME; do
  [ "$(marker_of $name)" = "*" ] || fail "$name is not marked new: [$(screen_text)]"
done
screen_text | grep -q DEMO_HIDDEN && fail "advanced entry shown in normal mode"
wait_for_line "no generate after new entries" 28 "Press [c] to configure"

# Second configure: nothing new, so generating is offered.
keys c
wait_for "second configure" "Plon produced the following output." 60
keys e
wait_for_line "generate offered" 28 "Press [c] to configure     Press [g] to generate and exit"
[ "$(marker_of DEMO_NAME)" = " " ] || fail "DEMO_NAME still marked new"
wait_for_line "first row current" 26 "DEMO_DIR: Where the data lies"

# Enter toggles a BOOL, and an edit withdraws the offer to generate.
keys Down Down
wait_for_line "on the bool" 26 "DEMO_FEATURE: Build the feature"
[ "$(value_of DEMO_FEATURE)" = OFF ] || fail "DEMO_FEATURE shown as [$(value_of DEMO_FEATURE)]"
keys Enter
wait_for "toggled" " DEMO_FEATURE                     ON"
wait_for_line "no generate after an edit" 28 "Press [c] to configure"

# A STRING edit: Esc restores the value, a navigation key keeps what was typed.
keys Down Enter
wait_for "edit mode" "Editing option, press [enter] to leave edit."
keys C-e
keys -l XYZ
wait_for "typed" " DEMO_NAME                        worldXYZ"
keys Escape
wait_for "edit left" "Press [enter] to edit option"
[ "$(value_of DEMO_NAME)" = world ] || fail "Esc kept [$(value_of DEMO_NAME)]"
keys Enter C-e
keys -l abc
keys Down
wait_for "kept" " DEMO_NAME                        worldabc"
screen_line 26 | grep -q '^PLON_BUILD_TYPE: ' || fail "Down did not move on: [$(screen_line 26)]"

# TAB completes a PATH to the one directory that matches, then cycles through several.
keys Up Up Up Up
wait_for_line "on the path" 26 "DEMO_DIR: Where the data lies"
keys Enter
keys -l "$top/choices/si"
keys Tab
wait_for "completed" " DEMO_DIR                         $top/choices/single/"
keys C-a C-k
keys -l "$top/choices/al"
keys Tab
first=$(value_after_change DEMO_DIR "$top/choices/al")
keys Tab
second=$(value_after_change DEMO_DIR "$first")
keys Tab
third=$(value_after_change DEMO_DIR "$second")
case "$first $second" in
  "$top/choices/alpha1/ $top/choices/alpha2/" | "$top/choices/alpha2/ $top/choices/alpha1/") ;;
  *) fail "TAB gave [$first] then [$second]" ;;
esac
[ "$third" = "$first" ] || fail "third TAB gave [$third], not the first match again"
keys Enter
wait_for "path edit left" "Press [enter] to edit option"

# "/" searches names in any letter case from the current row on; "n" repeats and wraps.
keys /
wait_for_line "search prompt" 26 "Search:"
keys -l prefix
wait_for_line "search text" 26 "Search: prefix"
keys Enter
wait_for "found" "PLON_INSTALL_PREFIX: "
keys / d E m o Enter
wait_for_line "wrapped around" 26 "DEMO_DIR: Where the data lies"
keys n
wait_for_line "search repeated" 26 "DEMO_EXTRA: An entry to delete"

# "t" shows the advanced entries and hides them again.
keys t
wait_for "advanced on" "Press [t] to toggle advanced mode (Currently On)"
wait_for "advanced entry" " DEMO_HIDDEN "
keys t
wait_for "advanced off" "Press [t] to toggle advanced mode (Currently Off)"
screen_text | grep -q DEMO_HIDDEN && fail "advanced entry still shown"

# "h" shows the current entry's help and the built-in text; "q" does not leave it, "e" does.
keys Down
wait_for_line "on the entry to delete" 26 "DEMO_EXTRA: An entry to delete"
keys h
wait_for "help screen" "Help."
wait_for "help of the entry" "Current option is: DEMO_EXTRA"
wait_for "help string" "Help string for this option is: An entry to delete"
wait_for "help text" "Welcome to cplon, curses based user interface for Plon."
wait_for "help on -D" "Values given with -D on the command line are applied again at every configure"
keys C-d
wait_for "help scrolled" "You can also delete an option by pressing 'd'"
keys q
sleep 0.3
screen_text | grep -qF "Press [e] to exit help" || fail "q left the help screen"
keys e
wait_for "back from help" "Press [t] to toggle advanced mode"
wait_for_line "help kept the row" 26 "DEMO_EXTRA: An entry to delete"

# "d" deletes the entry and lands on the next row.
keys d
wait_for_line "landed on the next row" 26 "DEMO_FEATURE: Build the feature"
screen_text | grep -q DEMO_EXTRA && fail "deleted entry still shown"

# The project sets the entry again: it comes back new, so generating waits another configure.
keys c
wait_for "third configure" "Plon produced the following output." 60
keys e
wait_for "recreated entry" " DEMO_EXTRA "
[ "$(marker_of DEMO_EXTRA)" = "*" ] || fail "recreated DEMO_EXTRA not marked new"
[ "$(marker_of DEMO_NAME)" = " " ] || fail "DEMO_NAME marked new again"
wait_for_line "no generate after a new entry" 28 "Press [c] to configure"
keys c
wait_for "fourth configure" "Plon produced the following output." 60
keys e
wait_for_line "generate offered again" 28 "Press [c] to configure     Press [g] to generate and exit"

keys g
wait_exit "generate" "$top/bld" 0
grep -qx 'DEMO_FEATURE:BOOL=ON' bld/PlonCache.txt || fail "cache: $(grep DEMO_FEATURE bld/PlonCache.txt)"
grep -qx 'DEMO_NAME:STRING=worldabc' bld/PlonCache.txt || fail "cache: $(grep DEMO_NAME bld/PlonCache.txt)"
grep -qx "DEMO_DIR:PATH=${first%/}" bld/PlonCache.txt ||
  fail "cache: $(grep DEMO_DIR bld/PlonCache.txt), wanted ${first%/}"
grep -qx 'DEMO_EXTRA:STRING=x' bld/PlonCache.txt || fail "cache: $(grep DEMO_EXTRA bld/PlonCache.txt)"
grep -qx "PLON_EDIT_COMMAND:INTERNAL=$(cd "$PL_BIN" && pwd -P)/cplon" bld/PlonCache.txt ||
  fail "cache: $(grep PLON_EDIT_COMMAND bld/PlonCache.txt)"
[ -f bld/Makefile ] || fail "generate wrote no Makefile"
(cd bld && make >../make.log 2>&1) || fail "make failed: $(cat make.log)"
[ "$(bld/demo 2>&1)" = "demo runs" ] || fail "built program: [$(bld/demo 2>&1)]"

# The debug log has one line per handled key.
for line in "Main form handling input, key: 99" "Message widget handling input, key: 101" \
  "String widget entering edit." "String widget handling input, key: 27" \
  "String widget leaving edit." "Main form handling input, key: 103"; do
  grep -qxF "$line" bld/cplonlog.txt || fail "debug log lacks [$line]"
done
finish
