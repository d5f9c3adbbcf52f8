# Files of the user beside the installed ones, named as people name backups by hand
# ("notes.tmp.backup", "app.conf.tmp.old123"), in the old six-character form of the suite's
# temporaries, or with sixteen characters that do not carry the suite's check, are no leftovers:
# an install keeps them all and tells of no removal, into a prefix and into DESTDIR, as root and
# not.  A leftover of an install killed while it copies (SIGKILL) beside them is the suite's
# own: the next install removes it, and it alone, and prints "-- Removing leftover: <path>".
. "$TESTS/e2e/lib.sh"
. "$TESTS/e2e/install/leftover-lib.sh"
set -m
mkdir src
printf 'notes\n' >src/notes
printf 'conf\n' >src/app.conf
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(looks NONE)
install(FILES notes app.conf DESTINATION share/p)
X
lookalikes="notes.tmp.backup app.conf.tmp.old123 notes.tmp.Q1w2E3 app.conf.tmp.abcdef
notes.tmp.abcdefghij123456 notes.tmp.AAAAAAAAAAAAAAAA"

# As root, the second half runs as nobody, in a tree of nobody's; otherwise as the user.
as=()
if [ "$(id -u)" = 0 ]; then
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# label | who | the make arguments | the installed directory (below the case's directory)
while IFS='|' read -r label who args dir; do
  rm -rf build inst dd
  mkdir build
  (cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../inst" ../src) >configure.log 2>&1 ||
    fail "$label: configure: $(content configure.log)"
  mkdir -p "$dir"
  for name in $lookalikes; do
    printf 'mine\n' >"$dir/$name"
  done
  runner=()
  if [ "$who" = other ] && [ ${#as[@]} -gt 0 ]; then
    chown -R nobody:nogroup build "${dir%%/*}"
    runner=("${as[@]}")
  fi
  run "${runner[@]}" make -C build install $args
  status_is "$label: the install" 0
  ! grep -q 'Removing leftover' .out.txt || fail "$label: the install told [$(grep 'Removing leftover' .out.txt)]"
  want=$(printf '%s\n' notes app.conf $lookalikes | sort)
  [ "$(ls -A "$dir")" = "$want" ] || fail "$label: the install left [$(ls -A "$dir" | paste -sd' ')]"
  for name in $lookalikes; do
    [ "$(content "$dir/$name")" = mine ] || fail "$label: $name was changed"
  done

  kill_while_writing notes env PLON_INSTALL_ALWAYS=1 "${runner[@]}" make -C build install $args
  run "${runner[@]}" env PLON_INSTALL_ALWAYS=1 make -C build install $args
  status_is "$label: the install after the kill" 0
  [ "$(grep -c 'Removing leftover' .out.txt)" = 1 ] ||
    fail "$label: the install after the kill told [$(grep 'Removing leftover' .out.txt)]"
  out_has "$label: the install after the kill" "-- Removing leftover: $leftover"
  [ ! -e "$leftover" ] || fail "$label: the killed install's $leftover stays"
  [ "$(ls -A "$dir")" = "$want" ] || fail "$label: the install after the kill left [$(ls -A "$dir" | paste -sd' ')]"
  [ "$(content "$dir/notes")" = notes ] || fail "$label: notes holds [$(content "$dir/notes")]"
done <<X
into the prefix|self||inst/share/p
into DESTDIR|self|DESTDIR=$PWD/dd|dd$PWD/inst/share/p
into the prefix, as another user|other||inst/share/p
into DESTDIR, as another user|other|DESTDIR=$PWD/dd|dd$PWD/inst/share/p
X
finish
