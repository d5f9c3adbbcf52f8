# File names from the project reach make rules and the scripts of the build tree unharmed:
# "$", ":" and blanks in rule targets, "#" in a dependency, "${...}" in the name of a script
# in Makefile.plon; names make cannot hold (";", "%", line breaks, a backslash in an output)
# are refused by plon.
. "$TESTS/e2e/makefiles/lib.sh"
printf 'message(STATUS "included")\n' >'src/i${A}.plon'

: >'src/h#1.in'
configure
ok "configure"
mk
ok "build"
for f in 'd$x.txt' 'c:d.txt' 's p.txt'; do
  [ -f "build/$f" ] || fail "build: no $f"
done
grep -qF 'i\${A}.plon' build/PlonFiles/Makefile.plon ||
  fail "Makefile.plon: name not escaped: [$(content build/PlonFiles/Makefile.plon)]"

# Nothing is out of date: neither plon nor a command runs again.
mk
ok "no change"
out_lacks "no change" "included" "Configuring"
touch 'src/h#1.in'
mk names
ok "touched dependency"
[ 'build/d$x.txt' -nt 'src/h#1.in' ] || fail "touched dependency: d\$x.txt not remade"

while IFS='|' read -r name shown; do
  rm -rf build src/PlonLists.txt
  mkdir build
  printf 'project(P NONE)\nadd_custom_command(OUTPUT "${PLON_CURRENT_BINARY_DIR}/%s" COMMAND x)\nadd_custom_target(t ALL DEPENDS "${PLON_CURRENT_BINARY_DIR}/%s")\n' \
    "$name" "$name" >src/PlonLists.txt
  configure
  [ "$status" != 0 ] || fail "$shown: configure succeeded"
  [ "$(grep -c "cannot be used in a makefile" .err.txt)" = 1 ] ||
    fail "$shown: stderr [$(content .err.txt)]"
done <<X
50%.txt|percent
a\\;b.txt|semicolon
a\\nb.txt|line feed
X

# A source of a target is named as the project gave it, with its target.
rm -rf build && mkdir build
printf 'project(P NONE)\nadd_custom_target(t SOURCES "50%%.txt")\n' >src/PlonLists.txt
: >'src/50%.txt'
configure
[ "$status" != 0 ] || fail "source: configure succeeded"
grep -qxF "Plon Error: The file name \"$PWD/src/50%.txt\" of target \"t\" cannot be used in a makefile: make cannot hold a file name with \";\", \"%\" or a line break." .err.txt ||
  fail "source: stderr [$(content .err.txt)]"

# A backslash in an output would reach the rules as "/", leaving the target's dependency
# without a rule: the output is refused at configure, by its name.
rm -rf build && mkdir build
printf '%s\n' 'project(P NONE)' 'set(B ${PLON_CURRENT_BINARY_DIR})' \
  'add_custom_command(OUTPUT "${B}/e\\f.txt" COMMAND touch "${B}/e\\f.txt")' \
  'add_custom_target(t ALL DEPENDS "${B}/e\\f.txt")' >src/PlonLists.txt
configure
[ "$status" != 0 ] || fail "backslash: configure succeeded"
tr -s '\n ' '  ' <.err.txt |
  grep -qF "add_custom_command called with OUTPUT \"$PWD/build/e\\f.txt\" containing a \"\\\"." ||
  fail "backslash: stderr [$(content .err.txt)]"
[ -e build/Makefile ] && fail "backslash: a Makefile was written"

finish
