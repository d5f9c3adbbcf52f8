# The CoverageLog files: 99 files fit into CoverageLog-0, the hundredth opens CoverageLog-1, the
# never-run files of the extra globs go into the last one, logs of an earlier run under the same
# tag are removed; a log that cannot be opened leaves no Coverage.xml for submission, nor does a
# Coverage.xml that cannot be opened, and a source that cannot be opened still closes its File
# element.
. "$TESTS/e2e/pruvo-coverage/lib.sh"
. "$TESTS/e2e/install/leftover-lib.sh"
src=$PWD/src
mkdir -p "$src"
for i in $(seq -w 1 100); do printf 'int v%s;\n' "$i" >"$src/f$i.c"; done
printf 'int never;\n' >"$src/never.x"

# files_in LOG: the number of File elements of a log.
files_in()
{
  xmllint --xpath 'count(//File)' "$1"
}

# files | logs written | File elements per log
while IFS='|' read -r n want_logs want_counts; do
  bld=$PWD/b$n
  gcov_tree "$bld" "$src" $(ls "$src"/f*.c | head -n "$n")
  printf 'set(PRUVO_EXTRA_COVERAGE_GLOB "*.x")\n' >"$bld/PruvoCustom.plon"
  (cd "$bld" && pruvo -T Start >/dev/null && tag=$(head -n 1 Testing/TAG) &&
    mkdir -p "Testing/$tag" && : >"Testing/$tag/CoverageLog-7.xml" &&
    pruvo -T Coverage -V >.out.txt 2>.err.txt) || fail "$n files: run failed"
  logs=$(cd "$bld" && ls Testing/*/CoverageLog-*.xml | sed 's|.*/||' | tr '\n' ' ')
  [ "$logs" = "$want_logs" ] || fail "$n files: logs [$logs], wanted [$want_logs]"
  counts=
  for l in $want_logs; do
    well_formed "$bld"/Testing/*/"$l"
    counts="$counts$(files_in "$bld"/Testing/*/"$l") "
  done
  [ "$counts" = "$want_counts" ] || fail "$n files: per log [$counts], wanted [$want_counts]"
  grep -q "Removing old coverage log: .*/CoverageLog-7.xml" "$bld"/Testing/Temporary/LastCoverage_*.log ||
    fail "$n files: old log not removed"
done <<'E'
98|CoverageLog-0.xml |99 
99|CoverageLog-0.xml |100 
100|CoverageLog-0.xml CoverageLog-1.xml |99 2 
E
grep -q 'Name="never.x"' b100/Testing/*/CoverageLog-1.xml || fail "never-run file not in the last log"

# A result file that cannot be opened (its temporary file cannot be created) fails the step and
# leaves no Coverage.xml to submit: CoverageLog-1, opened for the hundredth file, and
# Coverage.xml itself, opened before any log.
while IFS='|' read -r label blocked files message; do
  bld=$PWD/$label
  gcov_tree "$bld" "$src" $(ls "$src"/f*.c | head -n "$files")
  cd "$bld"
  pruvo -T Start </dev/null >/dev/null
  run refusing "$blocked" pruvo -T Coverage </dev/null
  status_is "$label" 32
  grep -qF "$message" .err.txt || fail "$label: [$(content .err.txt)]"
  [ -z "$(result Coverage.xml)" ] || fail "$label: a Coverage.xml was left behind"
  cd ..
done <<'E'
blocked-log|CoverageLog-1.xml|100|Cannot open log file: CoverageLog-1
blocked-summary|Coverage.xml|1|Cannot open coverage summary file.
E

# A source that cannot be read, run as nobody: its File element is closed all the same.
bld=$PWD/unreadable
gcov_tree "$bld" "$src" "$src/f001.c"
printf 'set(PRUVO_EXTRA_COVERAGE_GLOB "*.x")\n' >"$bld/PruvoCustom.plon"
cp "$(command -v pruvo)" "$bld/pruvo"
chmod 000 "$src/never.x"
chown -R nobody:nogroup "$bld"
cd "$bld"
run as_nobody ./pruvo -T Start -T Coverage
status_is "unreadable source" 32
grep -qF "Cannot open source file: $src/./never.x" .err.txt ||
  fail "unreadable source: [$(content .err.txt)]"
well_formed "$(result CoverageLog-0.xml)" "$(result Coverage.xml)"
finish
