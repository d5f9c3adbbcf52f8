# The help options print and end the program without a terminal: no curses start, no cache read
# or written, even in a build tree.
. "$TESTS/e2e/cplon/lib.sh"
mkdir bld
printf 'BROKEN\0LINE\n' >bld/PlonCache.txt
cp bld/PlonCache.txt cache.before
cd bld
# No TERM and no terminal at all: starting curses would fail.
run env -u TERM cplon --version </dev/null
status_is "--version" 0
stdout_is "--version" "cplon version 2.8.4
"
stderr_is "--version" ""
for args in "--help" "-usage" ""; do
  # shellcheck disable=SC2086
  run env -u TERM cplon $args </dev/null
  status_is "help [$args]" 0
  stderr_is "help [$args]" ""
  head -n 1 .out.txt | grep -qx "cplon version 2.8.4" || fail "help [$args]: [$(head -n 3 .out.txt)]"
  grep -qF "  cplon <path-to-existing-build>" .out.txt || fail "help [$args] lacks the usage"
  grep -q "^  -D <var>:<type>=<value> *= Create a plon cache entry.$" .out.txt ||
    fail "help [$args] lacks the -D option: [$(head -n 20 .out.txt)]"
  grep -q "^  Unix Makefiles *= " .out.txt || fail "help [$args] lacks the generators"
done
# The full help and the man page, which names the other programs.
run env -u TERM cplon --help-full </dev/null
status_is "--help-full" 0
for line in "  cplon - Curses Interface for Plon." "  -Wdev" "  Unix Makefiles" "  add_executable" \
  "Compatibility Commands" "  build_name"; do
  grep -qxF -- "$line" .out.txt || fail "--help-full lacks [$line]"
done
run env -u TERM cplon --help-man cplon.1 </dev/null
status_is "--help-man" 0
grep -qx 'plon(1), pruvo(1)' cplon.1 || fail "man page lacks the see-also list"
rm -f cplon.1
cd ..
cmp -s bld/PlonCache.txt cache.before || fail "the help options touched the cache"
[ -e bld/PlonFiles ] && fail "the help options wrote PlonFiles"

# On a terminal: the modes are the same afterwards.
cat >modes.sh <<'EOT'
stty -g >modes.before
cplon --help >help.out
cplon --version >>help.out
stty -g >modes.after
EOT
screen_start 80 24 "$PWD" sh modes.sh
wait_exit "on a terminal" "$PWD" 0
cmp -s modes.before modes.after || fail "terminal modes changed: [$(content modes.before)] [$(content modes.after)]"
grep -qx "cplon version 2.8.4" help.out || fail "on a terminal: [$(content help.out)]"
finish
