# A release tarball ships parser.c beside its grammar parser.y, with a rule that makes it again.
# In a new build tree (apart from the source tree or the source tree itself) the shipped file,
# newer than its grammar, counts as built: the first make needs no generator and leaves the
# file as it is.  A changed grammar runs the generator; so does the next make after a failed
# run, also when plon configures the tree again between them (also a tree an earlier plon
# generated), and the next make after make clean.  A shipped file older than its grammar is
# made again in a new tree.  The tree's record of its stamps is read back (a failed run is
# remembered across a configure without the rule) and written as the other build files are (a
# link in its place leads nowhere).  A dependency the build makes, missing at generate, runs the
# rule once.
. "$TESTS/e2e/makefiles/lib.sh"
rm -rf build
tar -cf shipped.tar src
rm -rf src

# unpack WHEN: the tarball in a new src/, its grammar made 2 hours ago and parser.c WHEN.
unpack()
{
  rm -rf src build
  tar -xf shipped.tar
  touch -d '2 hours ago' src/parser.y
  touch -d "$1" src/parser.c
  cp -p src/parser.c .shipped.c
}

# make_calc [gen]: makes the program in $build (with gen-parser on PATH when asked).
make_calc()
{
  local path=$PATH
  [ "${1:-}" = gen ] && path=$top/tools:$PATH
  (cd "$build" && PATH=$path make --no-print-directory) >.out.txt 2>.err.txt
  status=$?
}

# reconfigure [SOURCE [OPTION...]]: runs plon in $build (on SOURCE the first time), which writes
# the build files anew.
round=0
reconfigure()
{
  local source=${1:-.}
  [ $# -gt 0 ] && shift
  round=$((round + 1))
  (cd "$build" && plon "-DROUND=$round" "$@" "$source") >.out.txt 2>.err.txt
  status=$?
}

# generated LABEL RUNS VALUE: gen-parser has run RUNS times and the program prints VALUE.
generated()
{
  local runs=0 printed
  [ -f tools/gen.log ] && runs=$(wc -l <tools/gen.log)
  [ "$runs" = "$2" ] || fail "$1: gen-parser ran $runs times, wanted $2: [$(content .out.txt)]"
  printed=$("$build/calc" 2>&1)
  [ "$printed" = "$3" ] || fail "$1: calc prints [$printed], wanted $3"
}

# Each row: the layout of the build tree, and when the shipped parser.c was made.
rows='
apart 1 hour ago
in-source 1 hour ago
apart 3 hours ago
'
while read -r layout when; do
  [ -n "$layout" ] || continue
  label="$layout, parser.c made $when"
  unpack "$when"
  rm -f tools/gen.log tools/gen.fails
  case $layout in
    apart) build=$top/build ;;
    in-source) build=$top/src ;;
  esac
  mkdir -p "$build"
  reconfigure "$top/src"
  ok "$label: configure"
  if [ "$when" != "1 hour ago" ]; then
    # Older than its grammar: made again, by the generator the user then needs.
    make_calc gen
    ok "$label: make"
    generated "$label: make" 1 42
    continue
  fi
  make_calc
  ok "$label: make without the generator"
  cmp -s src/parser.c .shipped.c || fail "$label: parser.c was rewritten"
  [ "$(stat -c %Y src/parser.c)" = "$(stat -c %Y .shipped.c)" ] || fail "$label: parser.c touched"
  generated "$label: make" 0 42
  reconfigure
  ok "$label: configure again"
  make_calc
  ok "$label: make again"
  generated "$label: make again" 0 42

  echo 7 >src/parser.y
  make_calc gen
  ok "$label: changed grammar"
  generated "$label: changed grammar" 1 7

  # A failed run leaves parser.c newer than its grammar: still made again, after a new
  # configure too.
  echo 8 >src/parser.y
  : >tools/gen.fails
  make_calc gen
  status_is "$label: failed run" 2
  rm tools/gen.fails
  reconfigure
  ok "$label: configure after the failure"
  make_calc gen
  ok "$label: make after the failure"
  generated "$label: make after the failure" 3 8
  make_calc gen
  ok "$label: no change"
  generated "$label: no change" 3 8

  (cd "$build" && make --no-print-directory clean) >.out.txt 2>.err.txt
  status=$?
  ok "$label: clean"
  reconfigure
  ok "$label: configure after clean"
  make_calc gen
  ok "$label: make after clean"
  generated "$label: make after clean" 4 8

  # A tree that an earlier plon generated has no record of its stamps: a failed run there
  # runs again too.
  echo 9 >src/parser.y
  : >tools/gen.fails
  make_calc gen
  status_is "$label: failed run, no record" 2
  rm tools/gen.fails "$build/PlonFiles/PlonKeptStamps.txt"
  reconfigure
  ok "$label: configure without a record"
  make_calc gen
  ok "$label: make without a record"
  generated "$label: make without a record" 6 9
done <<<"$rows"

# The rest in a tree apart from the sources.
build=$top/build
record=$build/PlonFiles/PlonKeptStamps.txt

# fresh: the tarball unpacked with parser.c made after its grammar; no run of gen-parser yet.
fresh()
{
  unpack "1 hour ago"
  rm -f tools/gen.log tools/gen.fails
  mkdir -p "$build"
}

# A link in the record's place: the configure replaces it, the file it led to stays as it was.
fresh
mkdir -p "$build/PlonFiles"
echo outside >outside.txt
cp -p outside.txt .outside.txt
ln -s "$top/outside.txt" "$record"
reconfigure "$top/src"
ok "record a link: configure"
cmp -s outside.txt .outside.txt ||
  fail "record a link: the file it led to holds [$(content outside.txt)]"
if [ -L "$record" ] || ! grep -q '^PlonFiles/calc\.dir/parser\.c\.[0-9a-f]*\.stamp$' "$record"; then
  fail "record a link: record [$(ls -l "$record")] [$(content "$record")]"
fi
make_calc
ok "record a link: make without the generator"
generated "record a link: make" 0 42

# A failed run is remembered while a configure leaves the rule out: back, the rule runs again
# (the rule hashes no longer list the missing stamp).
fresh
reconfigure "$top/src"
ok "rule off and on: configure"
make_calc
ok "rule off and on: make without the generator"
echo 8 >src/parser.y
: >tools/gen.fails
make_calc gen
status_is "rule off and on: failed run" 2
rm tools/gen.fails
reconfigure . -DWITH_PARSER=OFF
ok "rule off and on: configure without the rule"
reconfigure . -DWITH_PARSER=ON
ok "rule off and on: configure with the rule"
make_calc gen
ok "rule off and on: make"
generated "rule off and on: make" 2 8

# The grammar the rule reads is made by the build (a copy with its original's older time): at
# generate nothing tells that parser.c was made from it, so the rule runs once.
fresh
reconfigure "$top/src" -DCOPIED_GRAMMAR=ON
ok "copied grammar: configure"
make_calc gen
ok "copied grammar: make"
generated "copied grammar: make" 1 42
make_calc gen
ok "copied grammar: make again"
generated "copied grammar: make again" 1 42

finish
