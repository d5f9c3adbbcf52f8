# The coverage step on a project built by plon with --coverage and tested by pruvo: gcc's own
# gcov reads the data files, Coverage.xml and CoverageLog-0.xml agree with the .gcov listings of
# the same run, a header compiled into two objects adds up, the targets' labels are attached,
# a label filter keeps the files of one target, and LC_ALL=POSIX reaches gcov only, not a
# later step.
. "$TESTS/e2e/pruvo-coverage/lib.sh"
src=$PWD/src
bld=$PWD/b
mkdir -p "$src/lib" "$bld"
cat >"$src/PlonLists.txt" <<'E'
plon_minimum_required(VERSION 2.8)
project(cov C)
enable_testing()
add_subdirectory(lib)
add_executable(app main.c)
target_link_libraries(app calc)
set_property(TARGET app PROPERTY LABELS app)
add_test(app app)
E
cat >"$src/lib/PlonLists.txt" <<'E'
add_library(calc calc.c)
set_property(TARGET calc PROPERTY LABELS core)
E
cat >"$src/twice.h" <<'E'
static inline int twice(int x)
{
  if (x < 0)
    return 0;
  return 2 * x;
}
E
cat >"$src/lib/calc.c" <<'E'
#include "../twice.h"
int calc(int a)
{
  if (a > 100) {
    return -1;
  }
  return twice(a) + 1;
}
E
cat >"$src/main.c" <<'E'
#include "twice.h"
int calc(int a);
int main(void)
{
  if (calc(1) != 3)
    return 1;
  return twice(2) - 4;
}
E
(cd "$bld" && plon -DPLON_C_FLAGS=--coverage "$src" >/dev/null && make >/dev/null 2>&1) ||
  fail "cannot build the fixture"

# gcov behind a wrapper that notes the locale it runs in; a stand-in memory checker notes the
# locale of the step after coverage.
cat >gcov-env.sh <<E
#!/bin/sh
printf '%s\n' "\${LC_ALL-unset}" >>"$PWD/gcov-locale.txt"
exec gcov "\$@"
E
cat >valgrind <<E
#!/bin/sh
printf '%s\n' "\${LC_ALL-unset}" >>"$PWD/memcheck-locale.txt"
while [ \$# -gt 0 ] && [ "\${1#-}" != "\$1" ]; do shift; done
exec "\$@"
E
chmod +x gcov-env.sh valgrind
write_ini "$bld" "$src" "CoverageCommand: $PWD/gcov-env.sh" "MemoryCheckCommand: $PWD/valgrind"

cd "$bld"
run pruvo -T Start -T Test -T Coverage -T MemCheck
status_is "dashboard run" 0
cov=$(result Coverage.xml)
log=$(result CoverageLog-0.xml)
[ -n "$cov" ] && [ -n "$log" ] || fail "result files: $(ls Testing/*)"
well_formed "$cov" "$log"

# Lines run and executable lines never run per source, summed over every listing of the run.
awk -F: '
  FNR == 1 { src = "" }
  $3 == "Source" { src = $4; next }
  src == "" || $2 + 0 == 0 { next }
  {
    cnt = $1; gsub(/ /, "", cnt); key = src SUBSEP ($2 + 0); seen[src] = 1
    if (cnt == "-") next
    if (!(key in c)) c[key] = 0
    if (cnt !~ /#/) c[key] += cnt
  }
  END {
    for (k in c) { split(k, a, SUBSEP); if (c[k] > 0) t[a[1]]++; else u[a[1]]++ }
    for (f in seen) printf "%s %d %d\n", f, t[f], u[f]
  }' Testing/CoverageInfo/*.gcov | sort >expected.txt
[ "$(wc -l <expected.txt)" = 3 ] || fail "listings: [$(content expected.txt)]"
total_t=0 total_u=0
while read -r file t u; do
  short=./${file#"$src"/}
  want_pct=$(awk -v t="$t" -v u="$u" 'BEGIN { printf "%.2f", t / (t + u) * 100 }')
  want_met=$(awk -v t="$t" -v u="$u" 'BEGIN { printf "%.2f", (t + 10) / (t + u + 10) }')
  for pair in "LOCTested=$t" "LOCUnTested=$u" "PercentCoverage=$want_pct" \
    "CoverageMetric=$want_met"; do
    got=$(file_field "$cov" "$short" "${pair%%=*}")
    [ "$got" = "${pair#*=}" ] || fail "$short ${pair%%=*}: [$got], the listings say [${pair#*=}]"
  done
  [ "$(file_attr "$cov" "$short" Covered)" = true ] || fail "$short not covered"
  total_t=$((total_t + t)) total_u=$((total_u + u))
done <expected.txt

# twice.h line 5 ran once from each object.
[ "$(line_count "$log" ./twice.h 4)" = 2 ] || fail "header counts: [$(line_count "$log" ./twice.h 4)]"
[ "$(line_count "$log" ./twice.h 3)" = 0 ] || fail "header line never run"
[ "$(line_count "$log" ./main.c 0)" = -1 ] || fail "line without code"
grep -qF '<Line Number="6" Count="1">  return twice(2) - 4;</Line>' "$log" || fail "line text"

for pair in "LOCTested=$total_t" "LOCUntested=$total_u" "LOC=$((total_t + total_u))"; do
  got=$(xmllint --xpath "string(/Site/Coverage/${pair%%=*})" "$cov")
  [ "$got" = "${pair#*=}" ] || fail "total ${pair%%=*}: [$got], wanted [${pair#*=}]"
done
pct=$(awk -v t="$total_t" -v u="$total_u" 'BEGIN { printf "%.2f", t / (t + u) * 100 }')
out_has "console" "	Covered LOC:         $total_t" "	Not covered LOC:     $total_u" \
  "	Total LOC:           $((total_t + total_u))" "	Percentage Coverage: $pct%"
grep -qF "Percentage Coverage: $pct%" Testing/Temporary/LastCoverage_*.log || fail "step log"

# Labels of the targets, none for the header that no target lists.
[ "$(file_field "$cov" ./main.c Labels/Label)" = app ] || fail "main.c labels"
[ "$(file_field "$cov" ./lib/calc.c Labels/Label)" = core ] || fail "calc.c labels"
grep -A6 'Name="twice.h"' "$cov" | grep -q '<Labels>' && fail "labels for twice.h"

# A label filter from a dashboard script: only the data files of targets with the label are
# read, and only files with the label are reported.
for labels in core nosuch; do
  rm -rf Testing
  cat >cov.plon <<E
set(PRUVO_SOURCE_DIRECTORY "$src")
set(PRUVO_BINARY_DIRECTORY "$bld")
set(PRUVO_COVERAGE_COMMAND gcov)
set(PRUVO_SITE s)
set(PRUVO_BUILD_NAME b)
pruvo_start(Experimental)
pruvo_coverage(LABELS $labels)
E
  run pruvo -S cov.plon
  status_is "label filter $labels" 0
  if [ $labels = core ]; then
    reported=$(grep -o 'FullPath="[^"]*"' "$(result Coverage.xml)" | tr '\n' ' ')
    [ "$reported" = 'FullPath="./lib/calc.c" ' ] || fail "label filter: [$reported]"
  else
    [ -z "$(result Coverage.xml)" ] || fail "a label no target has reported files"
  fi
done

[ "$(sort -u ../gcov-locale.txt)" = POSIX ] || fail "gcov locale: [$(content ../gcov-locale.txt)]"
[ "$(content ../memcheck-locale.txt)" = unset ] ||
  fail "locale left for the next step: [$(content ../memcheck-locale.txt)]"
finish
