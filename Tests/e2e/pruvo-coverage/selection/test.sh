# Which files the coverage step reports: exclusion expressions of the custom file, the
# ".NoVoskCoverage" marker in the source or the build tree (also for the matching directory of
# the other tree), labels in the order first met, and the never-run files that the extra globs
# find; and a run without any data.
. "$TESTS/e2e/pruvo-coverage/lib.sh"
src=$PWD/src
bld=$PWD/b
mkdir -p "$src/sub" "$src/skipme" "$src/hidden/deep" "$src/mirror" "$src/gen" "$bld/mirror" \
  "$bld/gen"
printf 'int a;\nint NEVER;\n' >"$src/keep.c"
printf 'int b;\n' >"$src/sub/other.c"
printf 'int c;\n' >"$src/skipme/x.c"
printf 'int d;\n' >"$src/hidden/deep/h.c"
: >"$src/hidden/.NoVoskCoverage"
printf 'int e;\n' >"$src/mirror/m.c"
: >"$bld/mirror/.NoVoskCoverage"
printf 'int f;\n' >"$bld/gen/g.c"
: >"$src/gen/.NoVoskCoverage"
printf 'int g;\nint h;\nint i;\n' >"$src/sub/never.c"
printf 'int NEVER1;\nint NEVER2;\n' >"$src/sub/dead.c"
printf '// NOCODE\n' >"$src/sub/empty.c"
gcov_tree "$bld" "$src" "$src/keep.c" "$src/sub/other.c" "$src/sub/dead.c" "$src/sub/empty.c" \
  "$src/skipme/x.c" \
  "$src/hidden/deep/h.c" "$src/mirror/m.c" "$bld/gen/g.c"
cat >"$bld/t.dir/Labels.txt" <<E
# Target labels
 zeta
# Source files and their labels
$src/keep.c
 alpha
$src/sub/other.c
E
cat >"$bld/PruvoCustom.plon" <<'E'
set(PRUVO_CUSTOM_COVERAGE_EXCLUDE "skipme/")
set(PRUVO_EXTRA_COVERAGE_GLOB "*.c")
E
cd "$bld"
run pruvo -T Start -T Coverage -VV
status_is "run" 0
cov=$(result Coverage.xml)
well_formed "$cov" "$(result CoverageLog-0.xml)"
reported=$(xmllint --xpath '//File/@FullPath' "$cov" | tr ' ' '\n' | sed -n 's/^FullPath="\(.*\)"$/\1/p')
[ "$reported" = "$(printf './keep.c\n./sub/dead.c\n./sub/empty.c\n./sub/other.c\n./sub/never.c')" ] ||
  fail "reported files: [$reported]"
# path | Covered | LOCTested | LOCUnTested | PercentCoverage | CoverageMetric | labels
while IFS='|' read -r path covered t u pct met labels; do
  [ "$(file_attr "$cov" "$path" Covered)" = "$covered" ] || fail "$path Covered"
  [ "$(file_field "$cov" "$path" LOCTested)" = "$t" ] || fail "$path LOCTested"
  [ "$(file_field "$cov" "$path" LOCUnTested)" = "$u" ] || fail "$path LOCUnTested"
  [ "$(file_field "$cov" "$path" PercentCoverage)" = "$pct" ] || fail "$path PercentCoverage"
  [ "$(file_field "$cov" "$path" CoverageMetric)" = "$met" ] || fail "$path CoverageMetric"
  got=$(xmllint --xpath "//File[@FullPath='$path']/Labels/Label/text()" "$cov" 2>/dev/null |
    tr '\n' ' ')
  [ "$got" = "$labels" ] || fail "$path labels [$got], wanted [$labels]"
done <<'E'
./keep.c|true|1|1|50.00|0.92|zeta alpha 
./sub/other.c|true|1|0|100.00|1.00|zeta 
./sub/dead.c|false|0|2|0.00|0.83|
./sub/empty.c|false|0|0|0.00|0.00|
./sub/never.c|true|0|3|0|0|
E
[ "$(xmllint --xpath 'string(/Site/Coverage/LOCUntested)' "$cov")" = 6 ] || fail "never-run lines in the total"
[ "$(line_count "$(result CoverageLog-0.xml)" ./sub/never.c 2)" = 0 ] || fail "never-run log"
for m in "  File $src/skipme/x.c is excluded in PruvoCustom.pruvo" \
  "Found: $src/hidden/.NoVoskCoverage so skip coverage of $src/hidden/deep/h.c" \
  "Found: $bld/mirror/.NoVoskCoverage so skip coverage of: $src/mirror/m.c" \
  "Found: $src/gen/.NoVoskCoverage so skip coverage of: $bld/gen/g.c"; do
  grep -qF -- "$m" .out.txt || fail "no [$m]"
done

# Without any data: a warning and no result file, even when the extra globs find files.
rm -rf "$bld/t.dir/d.gcda" Testing
run pruvo -T Start -T Coverage
status_is "no data" 0
grep -qxF " Cannot find any coverage files. Ignoring Coverage request." .err.txt ||
  fail "no data: [$(content .err.txt)]"
[ -z "$(result Coverage.xml)" ] || fail "Coverage.xml without data"
finish
