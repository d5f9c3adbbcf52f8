# Real leftovers of killed runs, for the cases that check what a later run removes: names the
# suite itself made, never ones spelt by hand.  Needs job control (set -m) in the case.  Works in
# $HOME/.hold, open to a command run as another user.

# hold_library: builds the preloaded library of kill_while_writing and refusing, once a case.
hold_library()
{
  local hold=$HOME/.hold
  mkdir -p "$hold" && chmod 1777 "$hold"
  [ -e "$hold/hold.so" ] ||
    gcc -shared -fPIC -o "$hold/hold.so" "$TESTS/e2e/install/hold-temporary.c" -ldl ||
    fail "the holding library does not build"
}

# refusing NAME CMD...: runs CMD with every creation of a temporary beside a file named NAME
# failing, Permission denied, as in a directory the writer may not write to.
refusing()
{
  local name=$1
  shift
  hold_library
  HOLD_NAME=$name HOLD_REFUSE=1 LD_PRELOAD=$HOME/.hold/hold.so "$@"
}

# kill_while_writing NAME CMD...: runs CMD in its own process group until it has created a
# temporary beside a file named NAME (a preloaded library holds it there), then ends the group
# by SIGKILL, as a power cut or the OOM killer would.  The temporary stays; its path is in
# $leftover.  Fails the case when CMD ended before it wrote one.
kill_while_writing()
{
  local name=$1 hold=$HOME/.hold pid
  shift
  hold_library
  rm -f "$hold/held"
  HOLD_NAME=$name HOLD_NOTE=$hold/held LD_PRELOAD=$hold/hold.so "$@" >"$hold/killed.log" 2>&1 &
  pid=$!
  until [ -e "$hold/held" ] || ! kill -0 "$pid" 2>/dev/null; do
    sleep 0.01
  done
  kill -KILL -- -"$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  leftover=$(content "$hold/held")
  [ -n "$leftover" ] && [ -e "$leftover" ] ||
    fail "no temporary of $name was left by [$*]: $(tail -5 "$hold/killed.log")"
}

# temporary_name NAME: sets $tempname to a name (no directory) that the suite gives a temporary
# of a file named NAME, as an install of such a file killed while it writes it leaves one.  (Not
# in a command substitution: a subshell has no job control to end the install by.)
temporary_name()
{
  local dir=$HOME/.hold/names/$1
  mkdir -p "$dir/src" "$dir/build"
  : >"$dir/src/$1"
  printf 'project(names NONE)\ninstall(FILES "%s" DESTINATION .)\n' "$1" >"$dir/src/PlonLists.txt"
  (cd "$dir/build" && plon -DPLON_INSTALL_PREFIX="$dir/inst" ../src) >/dev/null 2>&1 ||
    fail "temporary_name $1: the configure failed"
  kill_while_writing "$1" make -C "$dir/build" install
  tempname=${leftover##*/}
  rm -rf "$dir"
}
