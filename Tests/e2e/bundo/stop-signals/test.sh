# A stop of bundo (SIGTERM from an IDE or a time-out, SIGINT as Ctrl-C sends it, SIGHUP from a
# closed terminal) first ends every command bundo runs and what those started, then bundo ends
# by the signal it got: during a Debian package's staging install and during its data tar, 20
# rounds each over the three signals, nothing is left running, nothing is written after the
# stop and no package is made.  A command that catches SIGTERM and takes 2 s to clean up
# finishes that before bundo ends.
. "$TESTS/e2e/bundo/lib.sh"
# Job control: each background job in its own process group, and SIGINT not ignored there.
set -m
top=$PWD
rounds=20
mkdir -p src late tools
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(p NONE)
install(FILES PlonLists.txt DESTINATION share/p)
if(SLOW STREQUAL "stage")
  install(CODE "execute_process(COMMAND sh -c \"sleep 2.777; echo late >> ${TOP}/late/stage\")")
elseif(SLOW STREQUAL "cleanup")
  install(CODE "execute_process(COMMAND sh ${TOP}/cleanup.sh)")
endif()
set(BUNDO_PACKAGE_VERSION 1.0)
set(BUNDO_PACKAGE_CONTACT me)
include(Bundo)
X
# The plon that bundo runs for the data tar: it waits, writes, then makes the tar.
cat >tools/plon <<X
#!/bin/sh
case " \$* " in
*" -E tar cfz "*/data.tar.gz" "*) sleep 2.777; echo late >> $top/late/tar ;;
esac
exec $(command -v plon) "\$@"
X
chmod +x tools/plon
# It catches SIGTERM and cleans up for 2 s without a process of its own (what a stopped tree
# starts meanwhile is ended with it); the sleep it waits for ends first.
cat >cleanup.sh <<X
clean()
{
  read -r up rest </proc/uptime
  end=\$((\${up%.*}\${up#*.} + 200))
  while read -r up rest </proc/uptime && [ \$((\${up%.*}\${up#*.})) -lt \$end ]; do :; done
  echo cleaned >>$top/cleaned
  exit 0
}
trap clean TERM
sleep 60 &
wait
X
configure "$top/src" "$top/build"
cd build

# stop LABEL SIGNAL SLEEP BUNDO-ARGS...: runs bundo, sends it SIGNAL once the sleep runs, and
# checks that it ended by the signal, left nothing running and made no package.
stop()
{
  local label=$1 sig=$2 sleep=$3 pid left
  shift 3
  rm -f ./*.deb
  PL_TEST_MARK=$case_mark bundo -G DEB "$@" >.out.txt 2>&1 &
  pid=$!
  if ! await_marked "sleep $sleep" "$pid"; then
    fail "$label: the command never ran: [$(content .out.txt)]"
  fi
  kill -"$sig" "$pid"
  wait "$pid"
  status=$?
  status_is "$label" $((128 + $(kill -l "$sig")))
  [ -z "$(ls ./*.deb 2>/dev/null)" ] || fail "$label: a package was made"
  # The writers have at least 2 s to go: a second shows a survivor.
  left=$(marked_survivors 1)
  [ -z "$left" ] && return
  fail "$label: processes live on: $left"
  # shellcheck disable=SC2086
  kill -KILL $left 2>/dev/null
}

signals=(TERM INT HUP)
(plon -DSLOW=stage "-DTOP=$top" . >configure.log 2>&1) || fail "stage: configure [$(content configure.log)]"
for ((round = 1; round <= rounds; round++)); do
  sig=${signals[round % 3]}
  stop "staging install round $round (SIG$sig)" "$sig" 2.777
done
(plon -DSLOW= . >configure.log 2>&1) || fail "tar: configure [$(content configure.log)]"
for ((round = 1; round <= rounds; round++)); do
  sig=${signals[round % 3]}
  stop "data tar round $round (SIG$sig)" "$sig" 2.777 -D "PLON_COMMAND=$top/tools/plon"
done

# The clean-up ends before bundo does.
(plon -DSLOW=cleanup . >configure.log 2>&1) || fail "cleanup: configure [$(content configure.log)]"
for round in 1 2 3; do
  rm -f "$top/cleaned"
  stop "clean-up round $round" TERM 60
  [ -s "$top/cleaned" ] || fail "clean-up round $round: bundo ended before the command's clean-up"
done

# A writer that outlived its stop would write within 2.777 s of it.
sleep 3
for f in "$top"/late/*; do
  [ -e "$f" ] && fail "written after the stop: $f"
done
finish
