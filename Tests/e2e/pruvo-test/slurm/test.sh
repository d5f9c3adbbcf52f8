# -B on a one-node Slurm cluster: the batch script that pruvo writes, submitted with
# "sbatch --wait", runs every test through srun, each argument arriving as one word, a
# multi-processor serial test included, and the memory-check step's lines run each test under
# the checker with the checker's options.  Skipped, with the reason, where Slurm cannot run.
. "$TESTS/e2e/lib.sh"
skip()
{
  echo "skip: $*"
  exit 0
}
for p in slurmctld slurmd sbatch srun sinfo munged mungekey; do
  command -v $p >/dev/null || skip "$p is not installed"
done
[ "$(id -u)" = 0 ] || skip "slurmd starts jobs only when it runs as root"
command -v python3 >/dev/null || skip "python3 is needed to find free ports"

cat >mark.sh <<X
#!/bin/sh
# Notes that the test ran and the words it got.
name=\$1
shift
printf '[%s]' "\$@" >$PWD/ran.\$name
X
chmod +x mark.sh
cat >PruvoTestfile.plon <<'X'
ADD_TEST(plain ./mark.sh plain)
ADD_TEST(args ./mark.sh args "a b" "it's" "$x;y" "\"q\"")
ADD_TEST(big ./mark.sh big)
SET_TESTS_PROPERTIES(big PROPERTIES RUN_SERIAL ON PROCESSORS 2)
X
run pruvo -B
status_is "-B" 0
ls ran.* >/dev/null 2>&1 && fail "-B ran a test"
cp Testing/PruvoBatch.txt batch.sh

# The memory-check step's lines run each test under the checker, which gets its own options.
cat >valgrind <<X
#!/bin/sh
opts=
while [ \$# -gt 0 ] && [ "\${1#-}" != "\$1" ]; do opts="\$opts[\$1]"; shift; done
printf '%s' "\$opts" >$PWD/checked.\$2
exec "\$@"
X
chmod +x valgrind
printf 'Site: s\nBuildName: b\nMemoryCheckCommand: %s\nMemoryCheckCommandOptions: -q --tool=memcheck\n' \
  "$PWD/valgrind" >PruvoConfiguration.ini
run pruvo -B -T Start -T MemCheck
status_is "-B MemCheck" 0
ls ran.* checked.* >/dev/null 2>&1 && fail "-B MemCheck ran a test"
tail -n +2 Testing/PruvoBatch.txt >>batch.sh

sh ./cluster.sh -n 2 -o "$PWD/job.out" batch.sh >cluster.log 2>&1
rc=$?
[ $rc = 0 ] || fail "sbatch --wait: status $rc [$(content cluster.log)] [$(content job.out)]"
while IFS='|' read -r name words; do
  [ "$(content ran.$name)" = "$words" ] || fail "$name under Slurm: [$(content ran.$name)], wanted [$words]"
done <<'X'
plain|[]
args|[a b][it's][$x;y]["q"]
big|[]
X
for name in plain args big; do
  [ "$(content checked.$name)" = "[-q][--tool=memcheck]" ] ||
    fail "$name under the checker: [$(content checked.$name)]"
done
[ -s slurm/pids.txt ] || fail "no daemon was stopped"
for pid in $(cat slurm/pids.txt 2>/dev/null); do
  [ -r /proc/$pid/stat ] && ! grep -q ') Z' /proc/$pid/stat && fail "daemon $pid is still running"
done
finish
