# A make stopped by SIGTERM to its own process, as a tool's stop button or time-out sends it,
# while a command writes its output or a launcher writes the program before it links: every
# process of the step is ended, leaves first, and each make on the way deletes the file it was
# making only once nothing of the step can write it any more; the stopped make returns only
# when nothing it started still runs.  The next make runs the step again and the program runs;
# a kept output in the source tree stays and its command runs again.  This holds for a process
# of the step that outlives the shell make ran it in (a shell's child, a subdirectory's
# command), for writers that write without pause, write just when the stop comes or ignore
# SIGTERM (SIGKILL at the bound), in custom commands, compiles and links.  SIGTERM to the
# whole process group ends everything as well; Ctrl-C stops the build as before.
. "$TESTS/e2e/makefiles/lib.sh"
mkfifo src/half.fifo
configure
ok "configure"
mk -j8
ok "first build"

# The writers of writers/ (see its PlonLists.txt): 20 rounds of each kind, four in each of five
# build trees at once.  Each round stops a make of the kind's custom command, compile and link.

# kind_outputs KIND: the files of KIND's steps, one a line, relative to the build directory.
kind_outputs()
{
  local kind=$1 n count=1
  [ "$kind" = halves ] && count=30
  [ "$kind" = halves ] || echo "$kind.txt"
  for ((n = 1; n <= count; n++)); do
    [ "$kind" = halves ] && echo "m$n"
    printf '%s\n' "PlonFiles/compile-$kind.dir/$kind$n.c.o" "link-$kind-$n"
  done
}

# shown FILE: the start of the build directory's FILE on one line, for messages.
shown()
{
  head -c 40 "build/$1" | tr '\n' ' '
}

# is_whole FILE: the output FILE of the build directory as its step writes it in the end.
is_whole()
{
  case $1 in
    *.txt) return 1 ;;
    m*) is_text "build/$1" "half
full
" ;;
    *) printf '\177ELF' | cmp -s -n 4 - "build/$1" ;;
  esac
}

# stop_writers LABEL KIND DELAY: makes KIND's steps again at -j24 as the one goal stop-KIND
# (their files removed first), waits until their writers have begun (every file there, or for
# halves the first) and DELAY seconds more, and sends SIGTERM to make's process.  make ends by it within the bound, no
# process of it lives on, and each of the files is whole or gone.
stop_writers()
{
  local label=$1 kind=$2 delay=$3 pid i file begun start
  touch "src/$kind.in"
  while read -r file; do
    rm -f "build/$file"
  done < <(kind_outputs "$kind")
  (cd build && PL_TEST_MARK=$case_mark exec make -j24 --no-print-directory "stop-$kind") \
    >.out.txt 2>.err.txt &
  pid=$!
  for ((i = 0; i < 600; i++)); do
    begun=yes
    while read -r file; do
      if [ -e "build/$file" ]; then
        [ "$kind" = halves ] && break
      else
        begun=
      fi
    done < <(kind_outputs "$kind")
    [ -n "$begun" ] && break
    sleep 0.05
  done
  [ -n "$begun" ] || fail "$label: the writers never began: [$(content .err.txt)]"
  sleep "$delay"
  start=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  status_is "$label" 143
  (($(date +%s%N) - start < 15000000000)) || fail "$label: make took longer than the bound"
  no_survivors "$label"
  while read -r file; do
    [ ! -e "build/$file" ] || is_whole "$file" ||
      fail "$label: $file is left as [$(shown "$file")]"
  done < <(kind_outputs "$kind")
}

# writer_rounds TREE ROUNDS FIRST: configures and builds writers/ in TREE, stops each kind
# ROUNDS times (counted from FIRST over all trees, which spreads the stop times), then the next
# make makes every file whole and the programs run.  Gives the number of failed checks.
writer_rounds()
{
  local tree=$1 rounds=$2 first=$3 round kind file prog g
  mkdir -p "$tree/build"
  cp -R writers "$tree/src"
  cd "$tree" || return 1
  case_mark=$PWD
  configure
  ok "$tree: configure"
  mk -j8
  ok "$tree: first build"
  : >src/trap.stops
  for ((round = 0; round < rounds; round++)); do
    g=$((first + round))
    stop_writers "$tree, loop, round $g" loop "0.$((g % 5))"
    # Around the time the first writers append their second part.
    stop_writers "$tree, halves, round $g" halves "$(printf '%d.%02d' $(((196 + g % 15) / 100)) $(((196 + g % 15) % 100)))"
    stop_writers "$tree, trap, round $g" trap 0
  done
  rm src/trap.stops
  mk -j24 all loop halves trap link-loop link-halves link-trap
  ok "$tree: next make"
  [ "$(wc -l <build/loop.txt)" = 400000 ] || fail "$tree: next make: loop.txt is not whole"
  is_text build/trap.txt "half
full
" || fail "$tree: next make: trap.txt holds [$(content build/trap.txt)]"
  for kind in loop halves trap; do
    while read -r file; do
      case $file in
        *.txt) ;;
        *) is_whole "$file" || fail "$tree: next make: $file holds [$(shown "$file")]" ;;
      esac
    done < <(kind_outputs "$kind")
  done
  for prog in link-loop-1 link-trap-1 link-halves-1 link-halves-30; do
    "build/$prog" || fail "$tree: next make: $prog does not run"
  done
  return "$failures"
}

trees=5
rounds=4
pids=()
for ((t = 0; t < trees; t++)); do
  (writer_rounds "w$t" "$rounds" $((t * rounds))) >"w$t.log" 2>&1 &
  pids+=($!)
done

# stopped LABEL WHOM: makes everything at -j8, waits until half.sh waits between the two parts
# of what it writes and sends SIGTERM to make's process (WHOM "process") or to its whole process
# group ("group"), or SIGINT to the group as Ctrl-C does ("interrupt").  make ends by the
# signal, and no process it started lives on.
stopped()
{
  local label=$1 whom=$2 pid i
  rm -f src/half.waited
  : >src/half.waits
  set -m
  (cd build && PL_TEST_MARK=$case_mark exec make -j8 --no-print-directory) >.out.txt 2>.err.txt &
  pid=$!
  set +m
  for ((i = 0; i < 400; i++)); do
    [ -e src/half.waited ] && break
    sleep 0.05
  done
  [ -e src/half.waited ] || fail "$label: the step never started: [$(content .err.txt)]"
  send_stop "$whom" "$pid"
  wait "$pid"
  status=$?
  rm src/half.waits
  if [ "$whom" = interrupt ]; then
    # On a loaded machine make may take the interrupt of the make below it for a failure
    # before its own: status 2 then.
    [ "$status" = 130 ] || status_is "$label" 2
  else
    status_is "$label" 143
  fi
  no_survivors "$label"
}

# Each row: whom the signal goes to, the input touched so that one step runs again, and the
# number of rounds.
rows='
process out.in 20
process p.c 20
process version.in 3
process orphan.in 5
process sub.in 5
group out.in 3
group p.c 3
interrupt out.in 3
interrupt p.c 3
'
while read -r whom input rounds; do
  for ((round = 1; round <= rounds; round++)); do
    case $whom in
      interrupt) label="SIGINT to the group during the step of $input, round $round" ;;
      *) label="SIGTERM to the $whom during the step of $input, round $round" ;;
    esac
    touch "src/$input"
    stopped "$label" "$whom"
    case $input in
      out.in) [ ! -e build/out.txt ] || fail "$label: out.txt is left: [$(content build/out.txt)]" ;;
      orphan.in) [ ! -e build/orphan.txt ] || fail "$label: orphan.txt is left" ;;
      sub.in) [ ! -e build/sub/sub.txt ] || fail "$label: sub.txt is left" ;;
      p.c) [ ! -e build/p ] || fail "$label: the half-written program is left" ;;
      version.in)
        is_text src/version.txt "half
" || fail "$label: version.txt holds [$(content src/version.txt)]"
        ;;
    esac
    mk -j8
    ok "$label: next make"
    case $input in
      out.in)
        is_text build/out.txt "half
full
" || fail "$label: next make: out.txt holds [$(content build/out.txt)]"
        ;;
      orphan.in | sub.in)
        out=build/orphan.txt
        [ "$input" = sub.in ] && out=build/sub/sub.txt
        is_text "$out" "half
full
" || fail "$label: next make: $out holds [$(content "$out")]"
        ;;
      p.c) build/p || fail "$label: next make: the program does not run" ;;
      version.in)
        is_text src/version.txt "half
full
" || fail "$label: next make: version.txt holds [$(content src/version.txt)]"
        ;;
    esac
  done
done <<<"$rows"

for ((t = 0; t < trees; t++)); do
  wait "${pids[t]}"
  failures=$((failures + $?))
  grep -v '^$' "w$t.log"
done
finish
