# The gcov reader on recorded tool output, replayed by a stand-in CoverageCommand: the older
# style, the newer style with ":creating", today's style with a "Creating" line of its own,
# styles mixed within one output or across data files, unknown lines, the tool's warnings, a
# failing tool, a source outside both trees, and listings longer or shorter than the source.
. "$TESTS/e2e/pruvo-coverage/lib.sh"
src=$PWD/src
mkdir -p "$src"
printf 'int f(void)\n{\n  return 1;\n}\n' >"$src/a.c"
# One listing of a.c: line 1 ran 3 times, line 3 never, lines 2 and 4 hold no code.
listing_a="        -:    0:Source:$src/a.c
        3:    1:int f(void)
        -:    2:{
    #####:    3:  return 1;
        -:    4:}
short line"

# The stand-in copies the listings recorded beside the data file into its working directory
# and prints the recorded output: gcov -l -o DIR FILE.gcda
cat >fake-gcov <<'E'
#!/bin/sh
data=$4
cp "${data%.gcda}".listings/* . 2>/dev/null
cat "${data%.gcda}.out"
exit "$(cat "${data%.gcda}.rc" 2>/dev/null || echo 0)"
E
chmod +x fake-gcov

# replay NAME OUTPUT...: a build tree whose target directories t1.dir, t2.dir ... each hold one
# data file with that recorded output and the listing of a.c; then the coverage step runs.
replay()
{
  local name=$1 n=0 out
  shift
  local bld=$PWD/$name
  mkdir -p "$bld/PlonFiles"
  : >"$bld/PlonFiles/TargetDirectories.txt"
  for out in "$@"; do
    n=$((n + 1))
    local dir=$bld/t$n.dir
    mkdir -p "$dir/d.listings"
    : >"$dir/d.gcda"
    printf '%s' "$out" >"$dir/d.out"
    printf '%s\n' "${listing:-$listing_a}" >"$dir/d.listings/a.c.gcov"
    echo "${tool_rc:-0}" >"$dir/d.rc"
    printf '%s\n' "$dir" >>"$bld/PlonFiles/TargetDirectories.txt"
  done
  write_ini "$bld" "$src" "CoverageCommand: $PWD/fake-gcov"
  (cd "$bld" && pruvo -T Start -T Coverage -V >../.out.txt 2>../.err.txt)
  status=$?
  cov=$(ls "$bld"/Testing/*/Coverage.xml 2>/dev/null)
}

old="100.00% of 2 source lines executed in file $src/a.c
Creating a.c.gcov.
"
colon="File '$src/a.c'
Lines executed:50.00% of 2
$src/a.c:creating 'a.c.gcov'

"
today="File '$src/a.c'
Lines executed:50.00% of 2
Creating 'a.c.gcov'

Lines executed:50.00% of 2
"
backquote="File \`$src/a.c'
Lines executed:50.00% of 2
Creating \`a.c.gcov'
"

# name | status | LOCTested LOCUnTested of a.c (- when absent) | count of line 1 | message
while IFS='|' read -r name want_status want_loc want_count message; do
  case $name in
  old) replay old "$old" ;;
  colon) replay colon "$colon" ;;
  today) replay today "$today" ;;
  backquote) replay backquote "$backquote" ;;
  twice-today) replay twice-today "$today" "$today" ;;
  old-then-new) replay old-then-new "$old" "$today" ;;
  new-then-old) replay new-then-old "$today" "$old" ;;
  mixed-one) replay mixed-one "File '$src/a.c'
Creating a.c.gcov.
" ;;
  unknown-line) replay unknown-line "$today
No such thing here
" ;;
  warnings) replay warnings "$src/a.c:unexpected EOF
$src/a.c:cannot open source file
$src/a.c:source file is newer than graph file \`x.gcno'
$today" ;;
  outside) replay outside "File '/elsewhere/b.c'
Lines executed:50.00% of 2
Creating 'b.c.gcov'

$today" ;;
  sibling) replay sibling "File '$src-other/a.c'
Lines executed:50.00% of 2
Creating 'a.c.gcov'
" ;;
  listing-first) replay listing-first "Creating 'a.c.gcov'
" ;;
  esac
  [ "$status" = "$want_status" ] || fail "$name: status $status, wanted $want_status"
  if [ "$want_loc" = - ]; then
    [ -z "$cov" ] || ! grep -q 'Name="a.c"' "$cov" || fail "$name: a.c reported"
  else
    well_formed "$cov" "${cov%/*}/CoverageLog-0.xml"
    got="$(file_field "$cov" ./a.c LOCTested) $(file_field "$cov" ./a.c LOCUnTested)"
    [ "$got" = "$want_loc" ] || fail "$name: LOC [$got], wanted [$want_loc]"
    got=$(line_count "${cov%/*}/CoverageLog-0.xml" ./a.c 0)
    [ "$got" = "$want_count" ] || fail "$name: count [$got], wanted [$want_count]"
  fi
  message=${message//\$src/$src}
  if [ -n "$message" ]; then
    grep -qF -- "$message" .out.txt .err.txt || fail "$name: no [$message] in [$(content .err.txt)]"
  fi
done <<'E'
old|0|1 1|3|
colon|0|1 1|3|
today|0|1 1|3|
backquote|0|1 1|3|
twice-today|0|1 1|6|
old-then-new|32|1 1|3|Unknown gcov output style e3
new-then-old|32|1 1|3|Unknown gcov output style e1
mixed-one|32|-||Unknown gcov output style e2
unknown-line|32|1 1|3|Unknown gcov output line: [No such thing here]
warnings|0|1 1|3|Warning: File: 
outside|0|1 1|3|Cannot find file: [/elsewhere/b.c]
sibling|0|-||Cannot find file: [$src-other/a.c]
listing-first|0|-||
E
grep -q "b.c" outside/Testing/*/Coverage.xml && fail "a source outside both trees was reported"
replay warnings2 "$src/a.c:unexpected EOF
$src/a.c:cannot open source file
$src/a.c:source file is newer than graph file \`x.gcno'
$today"
for w in "Warning: $src/a.c had unexpected EOF" "Warning: Cannot open file: $src/a.c" \
  "Warning: File: $src/a.c is newer than x.gcno"; do
  grep -qxF -- "$w" .err.txt || fail "warning [$w] in [$(content .err.txt)]"
done

# A tool that fails is reported and its output still read.
tool_rc=3 replay failing "$today"
status_is "failing tool" 0
grep -qF "Coverage command returned: 3 while processing: $PWD/failing/t1.dir/d.gcda" .err.txt ||
  fail "failing tool: [$(content .err.txt)]"
[ "$(file_field "$cov" ./a.c LOCTested)" = 1 ] || fail "output of a failing tool not read"

# A listing longer than its source counts an error, a shorter one is only noted; both files
# are still reported.
long="$listing_a
        1:    6:gone"
short="        -:    0:Source:$src/a.c
        2:    1:int f(void)"
while IFS='|' read -r name want_status want_tested message; do
  case $name in
  long) listing=$long replay long "$today" ;;
  short) listing=$short replay short "$today" ;;
  esac
  [ "$status" = "$want_status" ] || fail "$name: status $status, wanted $want_status"
  message=${message/LONG/$src/a.c}
  message=${message/SHORT/$src/a.c}
  grep -qF -- "$message" .err.txt || fail "$name: no [$message] in [$(content .err.txt)]"
  grep -qxF "Error(s) while accumulating results:" .err.txt || fail "$name: no heading"
  [ "$(file_field "$cov" ./a.c LOCTested)" = "$want_tested" ] || fail "$name: not reported"
done <<'E'
long|32|1|  Problem reading source file: LONG line:4  out total: 5
short|0|1|  Looks like there are more lines in the file: SHORT
E
finish
