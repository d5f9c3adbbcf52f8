# Two configures of one build tree at once: the second waits for the first, says for whom, and
# runs on its result, so that every tree ends with whole compiler facts and flags files that
# agree with its cache.  A compiler check that failed is not stored, so the next configure
# checks again.
. "$TESTS/e2e/lib.sh"

# facts_ok LABEL DIR: the stored C compiler facts of the tree are whole.
facts_ok()
{
  local facts=$2/PlonFiles/PlonCCompiler.plon
  grep -qxF 'set(PLON_C_COMPILER_ID "GNU")' "$facts" &&
    grep -qx 'set(PLON_SIZEOF_VOID_P "[48]")' "$facts" ||
    fail "$1: compiler facts [$(content "$facts")]"
}

# agrees LABEL DIR: the flags file of the program holds the value of OPT in the cache.
agrees()
{
  local value
  value=$(sed -n 's/^OPT:[A-Z]*=//p' "$2/PlonCache.txt")
  grep -qxF "C_DEFINES = -DOPT=$value" "$2/PlonFiles/hello.dir/flags.make" ||
    fail "$1: cache OPT [$value], flags [$(grep DEFINES "$2/PlonFiles/hello.dir/flags.make")]"
}

# pair DIR ARGS1 ARGS2: two configures of DIR started at once; both must succeed.
pair()
{
  local dir=$1 a b sa sb
  (cd "$dir" && exec plon $2 ../src >.out1 2>.err1) &
  a=$!
  (cd "$dir" && exec plon $3 ../src >.out2 2>.err2) &
  b=$!
  wait $a
  sa=$?
  wait $b
  sb=$?
  [ $sa = 0 ] && [ $sb = 0 ] ||
    fail "$dir: status $sa and $sb, stderr [$(cat "$dir/.err1" "$dir/.err2")]"
}

# The waiting configure names the process it waits for, and goes on once that one ends.  It
# names a process by the id its holder wrote over whatever the lock file held, and shows no
# other text of a lock file.
# label | the lock file's text before, as printf writes it | the holder | how it is named
n=0
while IFS='|' read -r label before holder named; do
  n=$((n + 1))
  d=held$n
  lock=$d/PlonFiles/plon.lock
  mkdir $d
  [ -z "$before" ] || { mkdir $d/PlonFiles && printf "$before" >$lock; }
  if [ "$holder" = plon ]; then
    (cd $d && exec plon -DOPT=first -DHOLD="$PWD/../go$n" ../src >.out1 2>.err1) &
  else
    flock $lock sh -c "until [ -e go$n ]; do sleep 0.05; done" &
  fi
  first=$!
  for ((i = 0; i < 600; i++)); do
    if [ "$holder" = plon ]; then
      [ -s $lock ] && [ "$(cat $lock)" != "$(printf "$before")" ] && break
    else
      flock -n $lock true || break
    fi
    sleep 0.1
  done
  (cd $d && exec plon -DOPT=second -UHOLD ../src >.out2 2>.err2) &
  second=$!
  for ((i = 0; i < 600; i++)); do
    grep -q '^-- Waiting' $d/.out2 && break
    sleep 0.1
  done
  named=${named/\$first/$first}
  grep -qxF -- "-- Waiting for $named to finish its configure of the build tree \"$PWD/$d\"" \
    $d/.out2 || fail "$label: waiting [$(content $d/.out2)]"
  grep -q 'Configuring done' $d/.out2 &&
    fail "$label: the second configure ran before the first ended"
  touch go$n
  wait $first || fail "$label: held configure [$(content $d/.err1)]"
  wait $second || fail "$label: waiting configure [$(content $d/.err2)]"
  [ "$holder" = plon ] && grep -q '^-- Waiting' $d/.out1 &&
    fail "$label: the first configure waited: [$(content $d/.out1)]"
  facts_ok "$label: after waiting" $d
  agrees "$label: after waiting" $d
  grep -qx 'OPT:UNINITIALIZED=second' $d/PlonCache.txt ||
    fail "$label: after waiting: [$(grep OPT $d/PlonCache.txt)]"
done <<'TABLE'
a fresh tree||plon|process $first
a stale lock file with a longer text|99999999999999|plon|process $first
a note that names no process|garbage\033[31m|flock|another process
TABLE

# A configure that runs plon on its own tree does not wait for itself: the inner run stops at
# once with an error naming the outer process, and the outer one goes on.
mkdir nested
run timeout 120 sh -c 'cd nested && exec plon -DOPT=n -DNESTED=1 ../src'
status_is "nested" 0
grep -qE -- "^-- nested: 1 Plon Error: The build tree \"$PWD/nested\" is being configured by process [0-9]+, which started this process: waiting for it would never end\.$" \
  .out.txt || fail "nested: [$(content .out.txt)]"
grep -q '^-- Waiting' .out.txt && fail "nested: the inner run waited"
facts_ok "nested" nested

# A fresh tree configured twice at once, 50 times (ten trees at a time); -D values that differ,
# 50 times on one tree each.
for ((group = 0; group < 5; group++)); do
  for ((t = 0; t < 10; t++)); do
    d=fresh$group$t
    mkdir $d
    pair $d -DOPT=A -DOPT=A &
  done
  wait
done
for ((group = 0; group < 5; group++)); do
  for ((t = 0; t < 10; t++)); do
    pair fresh$group$t -DOPT=X$t -DOPT=Y$t &
  done
  wait
done
for d in fresh*; do
  facts_ok "$d" $d
  agrees "$d" $d
done

# The trees build what their caches say.
for d in fresh00 fresh27 fresh49; do
  (cd $d && make >/dev/null 2>.err.make) || fail "$d: make [$(content $d/.err.make)]"
  value=$(sed -n 's/^OPT:[A-Z]*=//p' $d/PlonCache.txt)
  [ "$(./$d/hello)" = "$value" ] || fail "$d: hello says [$(./$d/hello)], cache [$value]"
done

# An ABI check that fails stores no compiler facts; the next configure checks again.
mkdir -p wrapped
cat >cc <<'SH'
#!/bin/sh
for a in "$@"; do
  case $a in *PlonCCompilerABI.c) [ -e "${0%/*}/broken" ] && exit 1 ;; esac
done
exec gcc "$@"
SH
chmod +x cc
touch broken
run sh -c 'cd wrapped && CC="$0" plon -DOPT=w ../src' "$PWD/cc"
grep -qxF -- "-- Detecting C compiler ABI info - failed" .out.txt || fail "broken ABI: [$(content .out.txt)]"
[ -e wrapped/PlonFiles/PlonCCompiler.plon ] &&
  fail "facts stored after a failed check: [$(content wrapped/PlonFiles/PlonCCompiler.plon)]"
rm broken
run sh -c 'cd wrapped && plon ../src'
status_is "check again" 0
grep -qxF -- "-- Detecting C compiler ABI info - done" .out.txt || fail "check again: [$(content .out.txt)]"
facts_ok "check again" wrapped
finish
