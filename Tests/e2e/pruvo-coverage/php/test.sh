# The PHP reader: xdebug's data, written by a small harness of ours for two runs, add up; a
# file outside the source and build trees (the harness) is not reported; hand-written data
# files show the shape of the format, counts whose sum passes the top of a count stay at the
# top, and lengths, line numbers and sizes out of range are refused without eating memory.
. "$TESTS/e2e/pruvo-coverage/lib.sh"
src=$PWD/src
mkdir -p "$src"
cat >"$src/app.php" <<'E'
<?php
function used($x)
{
    return $x * 2;
}

function unused($x)
{
    if ($x) {
        return 1;
    }
    return 0;
}

for ($i = 0; $i < 3; $i++) {
    used($i);
}
E
cat >harness.php <<'E'
<?php
xdebug_start_code_coverage(XDEBUG_CC_UNUSED | XDEBUG_CC_DEAD_CODE);
require $argv[1];
$data = xdebug_get_code_coverage();
xdebug_stop_code_coverage();
file_put_contents($argv[2], serialize($data));
E
bld=$PWD/xdebug
mkdir -p "$bld/xdebugCoverage"
for r in 1 2; do
  php -d xdebug.mode=coverage harness.php "$src/app.php" "$bld/xdebugCoverage/run$r" ||
    fail "php run $r"
done
grep -q harness.php "$bld/xdebugCoverage/run1" || fail "the harness is not in the data"
write_ini "$bld" "$src"
(cd "$bld" && run pruvo -T Start -T Coverage && status_is "xdebug" 0)
cov=$(ls "$bld"/Testing/*/Coverage.xml)
log=$(ls "$bld"/Testing/*/CoverageLog-0.xml)
well_formed "$cov" "$log"
[ "$(xmllint --xpath 'count(//File)' "$cov")" = 1 ] || fail "files reported: $(grep '<File' "$cov")"
# line | count: xdebug marks a run line 1 per run, a line not run -1 and dead code -2.
while IFS='|' read -r line want; do
  got=$(line_count "$log" ./app.php "$line")
  [ "$got" = "$want" ] || fail "app.php line $line: [$got], wanted [$want]"
done <<'E'
0|-1
3|2
4|0
8|0
14|2
15|2
17|2
E

# Data written by hand: one build tree per case, the data file in it, then the message wanted
# and the Counts of the lines of a.php that the log holds.
printf '1\n2\n3\n4\n5\n6\n' >"$src/a.php"
a="s:$((${#src} + 6)):\"$src/a.php\""
while IFS='|' read -r name data message counts; do
  bld=$PWD/$name
  mkdir -p "$bld/xdebugCoverage"
  printf '%s' "${data//@A@/$a}" >"$bld/xdebugCoverage/data"
  write_ini "$bld" "$src"
  (cd "$bld" && pruvo -T Start -T Coverage >../.out.txt 2>../.err.txt) ||
    fail "$name: status $?"
  if [ -n "$message" ]; then
    grep -qF -- "$message" .err.txt || fail "$name: no [$message] in [$(content .err.txt)]"
  fi
  log=$(ls "$bld"/Testing/*/CoverageLog-0.xml 2>/dev/null)
  got=
  if [ -n "$log" ]; then
    for l in 0 1 2 3 4 5; do
      c=$(line_count "$log" ./a.php $l)
      [ -z "$c" ] || got="$got$c "
    done
  fi
  [ "$got" = "$counts" ] || fail "$name: counts [$got], wanted [$counts]"
done <<'E'
shape|a:1:{@A@;a:3:{i:3;i:1;i:4;i:-1;i:5;i:-2;}}||-1 -1 1 0 0 
line-zero|a:1:{@A@;a:2:{i:0;i:2;i:1;i:3;}}||5 
repeated|a:1:{@A@;a:2:{i:2;i:1;i:2;i:4;}}||-1 5 
overflow|a:1:{@A@;a:2:{i:2;i:2000000000;i:2;i:2000000000;}}||-1 2147483647 
wrong-length|a:1:{s:3:"/nowhere";a:1:{i:1;i:1;}}|failed to read close quote|
huge-length|a:1:{s:2000000000:"/x";a:1:{i:1;i:1;}}|string length out of range: 2000000000|
huge-line|a:1:{@A@;a:2:{i:2000000000;i:1;i:2;i:1;}}|ignored 1 line(s) beyond the end of file: |-1 1 
huge-array|a:1:{@A@;a:2000000000:{i:2;i:1;}}|coverage array size out of range: 2000000000|
E
finish
