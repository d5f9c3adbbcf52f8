# The Bullseye path with stand-in covsrc and covbr on PATH and COVFILE set: function and branch
# figures per file in Coverage.xml, the listings with the legend in the CoverageLog files, a
# marked directory and a file outside both trees left out, 250 files over three logs; a
# failing covbr fails the step, a missing covsrc hands over to the other readers; a result file
# that cannot be written fails the step.
. "$TESTS/e2e/pruvo-coverage/lib.sh"
src=$PWD/src
bld=$PWD/b
tools=$PWD/tools
mkdir -p "$src" "$bld/skip" "$tools"
: >"$bld/skip/.NoVoskCoverage"
cat >"$tools/covsrc" <<E
#!/bin/sh
[ "\$1" = -c ] || exit 2
[ "\$COVFILE" = "$PWD/test.cov" ] || exit 3
cat "$PWD/covsrc.out"
E
cat >"$tools/covbr" <<E
#!/bin/sh
cat "$PWD/covbr.out"
E
chmod +x "$tools/covsrc" "$tools/covbr"
export PATH=$tools:$PATH COVFILE=$PWD/test.cov
cat >covsrc.out <<E
"Source","Function Coverage","out of","%","C/D Coverage","out of","%"
"lib/a.c",3,4,75,6,8,75
"$src/b.c",3,4,75,0,0,0
"lib/zero.c",0,2,0,0,4,0
"skip/c.c",1,1,100,2,2,100
"/elsewhere/d.c",1,1,100,2,2,100

"Total",8,12,66,10,16,62
E
cat >covbr.out <<E
lib/a.c:
    1  int a(int x)
    3 -->  if (x < 0) return 0;
skip/c.c:
    1  int c;
$src/b.c:
    1 X int b(void)
E
write_ini "$bld" "$src"
cd "$bld"
run pruvo -T Start -T Coverage
status_is "bullseye" 0
cov=$(result Coverage.xml)
log=$(result CoverageLog-0.xml)
well_formed "$cov" "$log"
names=$(xmllint --xpath '//File/@Name' "$cov" | tr ' ' '\n' | sed -n 's/^Name="\(.*\)"$/\1/p')
[ "$names" = "$(printf 'lib/a.c\n%s/b.c\nlib/zero.c' "$src")" ] || fail "files: [$names]"
# FullPath | Covered | Functions tested, untested | Branches tested, untested | LOC | % | metric
while IFS='|' read -r path covered ft fu bt bu lt lu pct met; do
  for pair in "FunctionsTested=$ft" "FunctionsUnTested=$fu" "BranchesTested=$bt" \
    "BranchesUnTested=$bu" "LOCTested=$lt" "LOCUnTested=$lu" "PercentCoverage=$pct" \
    "CoverageMetric=$met"; do
    got=$(file_field "$cov" "$path" "${pair%%=*}")
    [ "$got" = "${pair#*=}" ] || fail "$path ${pair%%=*}: [$got], wanted [${pair#*=}]"
  done
  [ "$(file_attr "$cov" "$path" Covered)" = "$covered" ] || fail "$path Covered"
done <<'E'
./lib/a.c|true|3|1|6|2|300|100|75.00|0.75
./b.c|true|3|1|0|0|300|100|75.00|0.75
./lib/zero.c|false|0|2|0|4|0|200|0.00|0.00
E
for pair in LOCTested=6.00 LOCUntested=4.00 LOC=10.00 PercentCoverage=50.00; do
  got=$(xmllint --xpath "string(/Site/Coverage/${pair%%=*})" "$cov")
  [ "$got" = "${pair#*=}" ] || fail "total ${pair%%=*}: [$got], wanted [${pair#*=}]"
done
# The listing: the legend as lines 0 to 11, then the tool's lines; c.c's lines are dropped.
[ "$(xmllint --xpath 'count(//File)' "$log")" = 2 ] || fail "log files"
[ "$(xmllint --xpath "count(//File[@FullPath='./lib/a.c']/Report/Line)" "$log")" = 14 ] ||
  fail "a.c listing: $(grep -c Line "$log")"
grep -qF '<Line Number="0" Count="-1">    Coverage produced by bullseye covbr tool: </Line>' \
  "$log" || fail "legend"
grep -qF '<Line Number="13" Count="-1">    3 --&gt;  if (x &lt; 0) return 0;</Line>' "$log" ||
  fail "listing line"
grep -q "int c;" "$log" && fail "the marked file's listing was written"

# 250 files: 100 in CoverageLog-0, 99 in -1 and 51 in -2.
bld=$PWD/../many
mkdir -p "$bld"
awk 'BEGIN { for (i = 1; i <= 250; i++) printf "\"f%d.c\",1,1,100,0,0,0\n", i }' >../covsrc.out
awk 'BEGIN { for (i = 1; i <= 250; i++) printf "f%d.c:\n  1 X int f;\n", i }' >../covbr.out
write_ini "$bld" "$src"
cd "$bld"
run pruvo -T Start -T Coverage
status_is "250 files" 0
counts=
for n in 0 1 2; do counts="$counts$(xmllint --xpath 'count(//File)' "$(result CoverageLog-$n.xml)") "; done
[ "$counts" = "100 99 51 " ] || fail "250 files per log: [$counts]"

# Without covbr the step fails; the log stays well-formed.  Without covsrc the other readers
# run, and find nothing here.
while IFS='|' read -r tool want_status message; do
  rm -rf Testing "$tools/$tool.off"
  mv "$tools/$tool" "$tools/$tool.off"
  run pruvo -T Start -T Coverage
  mv "$tools/$tool.off" "$tools/$tool"
  status_is "no $tool" "$want_status"
  grep -qF -- "$message" .err.txt || fail "no $tool: [$(content .err.txt)]"
  [ "$tool" = covsrc ] || well_formed "$(result CoverageLog-0.xml)"
done <<'E'
covbr|32|error running covbr for.
covsrc|0|Error running bullseye summary.
E

# A result file that cannot be written fails the step: a file in place of the tag directory,
# or a directory in place of the first listing.
while IFS='|' read -r how message; do
  rm -rf Testing
  run pruvo -T Start
  tag=$(head -n 1 Testing/TAG)
  if [ "$how" = tag ]; then
    rm -rf "Testing/$tag" && echo x >"Testing/$tag"
  else
    mkdir -p "Testing/$tag/CoverageLog-0.xml/keep"
  fi
  run pruvo -T Coverage
  status_is "blocked $how" 32
  grep -qF -- "$message" .err.txt || fail "blocked $how: [$(content .err.txt)]"
done <<'E'
tag|Cannot open coverage summary file.
log|CoverageLog-0.xml
E
finish
