# Helpers for every end-to-end case: a case (or its area's lib.sh) sources this file with
#   . "$TESTS/e2e/lib.sh"
# runs its commands, reports each mismatch with "fail" and ends with "finish".  The runner has
# copied the case into a fresh directory and put the built programs first on PATH.
set -u
failures=0
# The modules come from the source tree unless a case says otherwise (see bare_modules).
export PLON_ROOT="$TESTS/.."
# A case decides itself whether make runs in parallel or talks.
unset MAKEFLAGS VERBOSE

fail()
{
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}

# The file's content for messages (trailing line feeds dropped).
content()
{
  cat "$1" 2>/dev/null
}

# is_text FILE TEXT: whether the file holds exactly TEXT, trailing line feeds included.
is_text()
{
  printf '%s' "$2" >.want.txt
  cmp -s .want.txt "$1"
}

# run CMD...: the command's stdout in .out.txt, stderr in .err.txt, exit status in $status.
run()
{
  "$@" >.out.txt 2>.err.txt
  status=$?
}

# status_is LABEL STATUS: the last run ended with STATUS.
status_is()
{
  [ "$status" = "$2" ] || fail "$1: status $status, wanted $2"
}

# stdout_is LABEL TEXT, stderr_is LABEL TEXT: the last run printed exactly TEXT there.
stdout_is()
{
  is_text .out.txt "$2" || fail "$1: stdout [$(content .out.txt)], wanted [$2]"
}
stderr_is()
{
  is_text .err.txt "$2" || fail "$1: stderr [$(content .err.txt)], wanted [$2]"
}

# file_has LABEL FILE LINE...: each LINE is a whole line of FILE (in any order).
file_has()
{
  local label=$1 file=$2 line
  shift 2
  for line in "$@"; do
    grep -qxF -- "$line" "$file" || fail "$label: no line [$line] in [$(content "$file")]"
  done
}

# has_text FILE TEXT: whether the file contains TEXT, with every run of blanks and line ends
# counting as one blank on both sides (diagnostics are wrapped at a width, so a path of another
# length moves the line ends).
has_text()
{
  local flat want
  flat=$(tr -s ' \n' '  ' <"$1")
  want=$(printf '%s' "$2" | tr -s ' \n' '  ')
  case "$flat" in
    *"$want"*) return 0 ;;
  esac
  return 1
}

# out_has LABEL LINE...: each LINE is a whole line of the last run's stdout.
out_has()
{
  local label=$1
  shift
  file_has "$label" .out.txt "$@"
}

# check LABEL STATUS STDOUT STDERR CMD...: runs the command and compares all three exactly.
check()
{
  local label=$1 want_status=$2 want_out=$3 want_err=$4
  shift 4
  run "$@"
  status_is "$label" "$want_status"
  stdout_is "$label" "$want_out"
  stderr_is "$label" "$want_err"
}

# Runs a command as nobody (the tests run as root, to whom every permission is granted).
as_nobody()
{
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
}

# plon_as_nobody ARGS...: runs a copy of plon as nobody, with PLON_ROOT a copy of the modules
# tree in this case: the checkout may sit in a directory only root can enter, and plon must
# find its own path and its modules.
nobody_root=$PWD/.nobody
plon_as_nobody()
{
  if [ ! -x "$nobody_root/plon" ]; then
    mkdir -p "$nobody_root"
    cp "$(command -v plon)" "$nobody_root/plon"
    cp -R "$TESTS/../Modules" "$nobody_root/"
    chmod -R 755 "$nobody_root"
  fi
  PLON_ROOT=$nobody_root as_nobody "$nobody_root/plon" "$@"
}

# bare_modules: PLON_ROOT becomes a copy of the modules tree inside this case.
bare_modules()
{
  mkdir -p "$PWD/.root"
  cp -R "$TESTS/../Modules" "$PWD/.root/"
  export PLON_ROOT=$PWD/.root
}

# The processes a case starts as `PL_TEST_MARK=$case_mark CMD...` carry the mark in their
# environment and hand it on to every process they start; marked_processes lists the ids of
# those still alive.  No process of another case or another run of the suite has this mark, so
# a case looks at, and ends, only what it started.
case_mark=$PWD
marked_processes()
{
  local pid state
  grep -lzxF -- "PL_TEST_MARK=$case_mark" /proc/[0-9]*/environ 2>/dev/null |
    sed 's|^/proc/\([0-9]*\)/environ$|\1|' |
    while read -r pid; do
      # A process that has ended but is not yet reaped (this machine's init reaps none) is gone.
      state=$(sed 's/.*) //;s/ .*//' "/proc/$pid/stat" 2>/dev/null)
      case $state in '' | Z | X) ;; *) echo "$pid" ;; esac
    done
}

# marked_survivors [SECONDS]: the marked processes still running after waiting up to SECONDS
# (default 10) for them to end; a process just killed needs a moment on a loaded machine.
marked_survivors()
{
  local deadline=$(($(date +%s%N) + ${1:-10} * 1000000000)) left
  while left=$(marked_processes) && [ -n "$left" ] && [ "$(date +%s%N)" -lt "$deadline" ]; do
    sleep 0.1
  done
  printf '%s' "$left"
}

# no_survivors LABEL: no marked process lives on; one that does fails the case and is ended.
no_survivors()
{
  local left
  left=$(marked_survivors)
  [ -z "$left" ] && return
  fail "$1: processes live on: $left"
  # shellcheck disable=SC2086
  kill -KILL $left 2>/dev/null
}

# send_stop WAY PID: stops the program PID (the leader of its process group) the WAY way: SIGTERM
# to its own process ("process"), to its group ("group"), SIGINT ("interrupt") or SIGHUP
# ("hangup") to its group.
send_stop()
{
  case $1 in
    process) kill -TERM "$2" ;;
    group) kill -TERM -- "-$2" ;;
    interrupt) kill -INT -- "-$2" ;;
    hangup) kill -HUP -- "-$2" ;;
  esac
}

# none_marked LABEL WHAT: no marked process runs now that WHAT (the program the case stopped)
# has returned; each one that does is named with its command line.
none_marked()
{
  local left pid
  left=$(marked_processes)
  [ -z "$left" ] || fail "$1: $2 returned while these ran: $(for pid in $left; do
    printf '%s [%s]; ' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"; done)"
}

# await_writers LABEL LOG NAMES...: waits up to 12 s until the writer of each NAME has begun
# (Tests/e2e/makefiles/stopped-make-returns/src/slow.sh, which notes src/<name>.txt.started,
# NAME's directories left out); fails with the stopped program's LOG when one has not.
await_writers()
{
  local label=$1 log=$2 i name missing
  shift 2
  for ((i = 0; i < 600; i++)); do
    missing=
    for name in "$@"; do
      [ -e "src/${name##*/}.txt.started" ] || missing=$name
    done
    [ -z "$missing" ] && return 0
    sleep 0.02
  done
  fail "$label: the writers never began: [$(content "$log")]"
  return 1
}

# cleaned_up LABEL LOG NAMES...: once the stopped program has returned, the writer of each NAME
# (slow.sh, as for await_writers) has run its clean-up to its end, which it notes in
# src/<name>.txt.cleaned: one ended at the bound, or before it could clean up, never does.
# Fails with the stopped program's LOG.
cleaned_up()
{
  local label=$1 log=$2 name missing=
  shift 2
  for name in "$@"; do
    [ -e "src/${name##*/}.txt.cleaned" ] || missing="$missing $name"
  done
  [ -z "$missing" ] ||
    fail "$label: the clean-up of the writers of$missing did not run to its end: [$(content "$log")]"
}

# within_bound LABEL WHAT SINCE: WHAT, stopped at SINCE (date +%s%N) and just returned, took less
# than the bound a stopped build has, 10 s; one that waits for the bound rather than for its
# steps' clean-up takes longer.  How much sooner it returns depends on the machine's load: what
# happened tells the rest (cleaned_up, none_marked).
within_bound()
{
  local took=$((($(date +%s%N) - $3) / 1000000))
  [ "$took" -lt 10000 ] || fail "$1: $2 took $took ms to return, the bound of a stop is 10000 ms"
}

# await_marked COMMAND PID: waits until a marked process runs COMMAND (its words joined by
# blanks), while PID still runs; fails after 30 seconds.
await_marked()
{
  local i pid
  for ((i = 0; i < 600; i++)); do
    for pid in $(marked_processes); do
      case $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline") in "$1 ") return 0 ;; esac
    done
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

finish()
{
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo ok
}

# private_mounts: the case runs again in a mount namespace of its own, where one can be made, so
# that the small disks it mounts are seen by it alone and end with it.
private_mounts()
{
  if [ "${FULL_DISK_PRIVATE:-}" != 1 ] && unshare -m --propagation private true 2>/dev/null; then
    FULL_DISK_PRIVATE=1 exec unshare -m --propagation private bash "$0"
  fi
}

# tmpfs_mountable: whether a small tmpfs can be mounted here; says so when not, and the full-disk
# cases are then skipped.
tmpfs_mountable()
{
  mkdir -p .tmpfs-probe
  if ! mount -t tmpfs -o size=64k tmpfs .tmpfs-probe 2>/dev/null; then
    echo "no tmpfs can be mounted here: the full-disk cases are skipped"
    return 1
  fi
  umount .tmpfs-probe && rmdir .tmpfs-probe
}
