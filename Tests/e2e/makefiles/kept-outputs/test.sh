# A rule that edits its output and then fails: make deletes the output when it lies in the
# build tree, so that the next make runs the rule again, and keeps it when it may be one of
# the user's files: in the source tree (also in an in-source build, and when named through
# ".." or a link in the build tree) or outside both trees.  A kept output is never taken as
# built: every make runs its command again until it succeeds, and then a make is a no-op, also
# after an interrupt.  Programs and libraries are build products wherever they lie: one whose
# link or last step fails, or whose link is interrupted, is deleted and linked again.  A changed
# command, a missing second output or make clean runs the command of a kept output again, never
# removing it.  Outputs of one name in two directories, and names near the longest a file may
# have, get a stamp each.
. "$TESTS/e2e/makefiles/lib.sh"
rm -rf build
mkdir -p elsewhere

# edited LABEL FILE N: FILE holds the user's line and N lines of the command.
edited()
{
  local want="mine
" i
  for ((i = 0; i < $3; i++)); do
    want="${want}edited
"
  done
  is_text "$2" "$want" || fail "$1: $2 holds [$(content "$2")], wanted $3 edits"
}

# make_goal: makes $goal in $build.
make_goal()
{
  (cd "$build" && make --no-print-directory "$goal") >.out.txt 2>.err.txt
  status=$?
}

# Each row: the layout of the build tree (apart from the source tree, nested inside it, or the
# source tree itself), the output as the project names it ("prog" for the program), the file
# it lands in, and what a failed make leaves of it.  Paths are relative to this directory.
rows='
apart src/version.txt src/version.txt kept
apart build/gen.txt build/gen.txt gone
apart elsewhere/out.txt elsewhere/out.txt kept
apart build/../src/dotdot.txt src/dotdot.txt kept
apart build/srclink/linked.txt src/linked.txt kept
apart prog src/bin/prog gone
nested src/version.txt src/version.txt kept
nested src/build/gen.txt src/build/gen.txt gone
nested prog src/bin/prog gone
in-source src/version.txt src/version.txt kept
in-source prog src/bin/prog gone
'

for layout in apart nested in-source; do
  case $layout in
    apart) build=$top/build ;;
    nested) build=$top/src/build ;;
    in-source) build=$top/src ;;
  esac
  mkdir -p "$build"
  [ "$layout" = apart ] && ln -s ../src build/srclink
  outputs=$(printf '%s\n' "$rows" | awk -v l="$layout" -v t="$top" \
    '$1 == l && $2 != "prog" { printf "%s%s/%s", s, t, $2; s = ";" }')
  (cd "$build" && plon "-DOUTPUTS=$outputs" "-DPROG_DIR=$top/src/bin" "$top/src") \
    >.out.txt 2>.err.txt
  status=$?
  ok "$layout: configure"
  while read -r l named file want; do
    [ "$l" = "$layout" ] || continue
    label="$layout $named"
    goal=prog
    if [ "$named" != prog ]; then
      goal=$(basename "$named" .txt)
      # The user's file, older than the tool that edits it.
      echo mine >"$file"
      touch -d '1 hour ago' "$file"
    fi
    : >src/edit.fails
    make_goal
    status_is "$label" 2
    case $want in
      gone) [ ! -e "$file" ] || fail "$label: $file is left after the failure" ;;
      kept)
        [ -e "$file" ] || fail "$label: $file was deleted: [$(content .err.txt)]"
        edited "$label" "$file" 1
        # Run again while it fails, once more when it is mended, then no more.
        make_goal
        status_is "$label: again" 2
        edited "$label: again" "$file" 2
        rm src/edit.fails
        make_goal
        ok "$label: mended"
        edited "$label: mended" "$file" 3
        make_goal
        ok "$label: no change"
        edited "$label: no change" "$file" 3
        ;;
    esac
    rm -f src/edit.fails
  done <<<"$rows"
  rm -rf "$top/src/build" "$top/src/bin"
done
rm -rf build src/PlonFiles src/PlonCache.txt src/Makefile

# A library and a program linked to it, both in the source tree, and a kept output.
mkdir build
configure -DLINKS=ON "-DOUTPUTS=$top/src/version.txt" "-DPROG_DIR=$top/src/bin"
ok "links: configure"
echo mine >src/version.txt
touch -d '1 hour ago' src/version.txt
mk app version
ok "links: build"
edited "links: build" src/version.txt 1

# relinked LABEL: a make after a failed link links again, and the program runs.
relinked()
{
  mk app
  ok "$1: next make"
  grep -q "Linking C" .out.txt || fail "$1: next make linked nothing: [$(content .out.txt)]"
  src/bin/app || fail "$1: the program does not run"
}

# interrupted LABEL MARK GOAL: makes GOAL in a process group of its own, waits until MARK
# appears and interrupts the whole group as Ctrl-C does.  When make has returned, every process
# it started has ended: none still deletes or writes an output the next make looks at.
interrupted()
{
  local label=$1 mark=$2 goal=$3 pid i
  rm -f "$mark"
  set -m
  make -C build --no-print-directory "$goal" >.out.txt 2>.err.txt &
  pid=$!
  set +m
  for ((i = 0; i < 400; i++)); do
    [ -e "$mark" ] && break
    sleep 0.05
  done
  [ -e "$mark" ] || fail "$label: $mark never appeared: [$(content .err.txt)]"
  kill -INT -- "-$pid"
  wait "$pid"
  status=$?
  [ "$status" != 0 ] || fail "$label: make succeeded"
  kill -0 -- "-$pid" 2>/dev/null || return
  fail "$label: processes of the interrupted make live on"
  kill -KILL -- "-$pid" 2>/dev/null
}

# A link that writes half its output and fails, and Ctrl-C while the linker is still writing:
# first the program's, then the library's.
for source in app.c l.c; do
  label="half link after $source"
  touch "src/$source"
  : >build/link-half
  mk app
  status_is "$label" 2
  rm build/link-half
  relinked "$label"
  for round in $(seq 20); do
    label="interrupted link after $source, round $round"
    touch "src/$source"
    : >build/link-slow
    interrupted "$label" build/link-slowed app
    rm build/link-slow
    relinked "$label"
  done
done

# Ctrl-C while the command edits the kept output: the edit stays, the command runs again.
for round in 1 2 3; do
  label="interrupted command, round $round"
  touch src/edit.sh
  : >src/edit.sleeps
  interrupted "$label" src/edit.slept version
  rm src/edit.sleeps
  edited "$label" src/version.txt $((2 * round))
  mk version
  ok "$label: next make"
  edited "$label: next make" src/version.txt $((2 * round + 1))
done
mk version
ok "no change"
edited "no change" src/version.txt 7

# A kept output is not removed when its command changes or its second output is missing: the
# command runs again.
echo mine >src/pair.txt
touch -d '1 hour ago' src/pair.txt
mk pair
ok "pair: build"
edited "pair: build" src/pair.txt 1
configure -DEDIT_ARG=changed
ok "pair: changed command"
mk pair
ok "pair: changed command: make"
edited "pair: changed command" src/pair.txt 2
rm src/pair.second
mk pair
ok "pair: second output missing"
edited "pair: second output missing" src/pair.txt 3
[ -e src/pair.second ] || fail "pair: the second output was not made again"
mk pair
ok "pair: no change"
edited "pair: no change" src/pair.txt 3

# make clean leaves kept outputs alone and takes their stamps, so their commands run again;
# the build products in the source tree go.
mk clean
ok "clean"
edited "clean" src/pair.txt 3
edited "clean" src/version.txt 7
[ ! -e src/lib/libl.so ] || fail "clean: the library in the source tree is left"
mk pair
ok "pair: after clean"
edited "pair: after clean" src/pair.txt 4

# Kept outputs of one target with one name in two directories, and with names up to the longest
# a file may have (255 bytes, also of two-byte letters): each has a stamp of its own, a valid
# file name, and once made they are not made again.
long()
{
  printf "%$1s" | tr ' ' "${2:-x}"
}
names="src/a/version.txt src/b/version.txt src/$(long 240) src/$(long 241) src/$(long 255)
  src/x$(long 127 | sed 's/x/é/g')"
mkdir -p src/a src/b
list=
for file in $names; do
  list="$list;$top/$file"
done
configure "-DNAMES=${list#;}"
ok "names: configure"
for file in $names; do
  echo mine >"$file"
  touch -d '1 hour ago' "$file"
done
for round in build "no change"; do
  mk names
  ok "names: $round"
  for file in $names; do
    edited "names: $round" "$file" 1
  done
done
# A stamp is named after its output, whose name loses its end where the stamp's would pass the
# limit: the three names of x's all keep 240.
stamps=$(cd build/PlonFiles/names.dir && ls -- *.stamp)
for want in '2 version\.txt' "3 $(long 240)" "1 x(é)+"; do
  n=$(printf '%s\n' "$stamps" | grep -cE "^${want#* }\.[0-9a-f]{8}\.stamp\$")
  [ "$n" = "${want%% *}" ] || fail "names: $n stamps of [${want#* }] in [$stamps]"
done
[ "$(printf '%s\n' "$stamps" | wc -l)" = 6 ] || fail "names: stamps [$stamps]"
printf '%s' "$stamps" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 ||
  fail "names: a stamp name is no UTF-8: [$stamps]"

finish
