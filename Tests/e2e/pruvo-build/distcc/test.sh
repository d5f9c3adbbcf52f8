# Builds that compile through distcc, with distccd on 127.0.0.1 and no local fallback: a
# project whose RULE_LAUNCH_COMPILE is distcc builds and runs and every compile reaches the
# daemon; with the pruvo launcher in front of distcc, a broken source compiled remotely gives
# an error fragment in a dashboard build.
. "$TESTS/e2e/lib.sh"
# The daemon drops root for its own user, which must be able to write its log and temporary
# files.
mkdir -m 777 daemon
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
TMPDIR=$PWD/daemon distccd --daemon --no-detach --listen 127.0.0.1 --allow 127.0.0.1 --port "$port" \
  --log-file="$PWD/daemon/distccd.log" --log-level info &
daemon=$!
trap 'kill "$daemon" 2>/dev/null; wait "$daemon" 2>/dev/null' EXIT
export DISTCC_HOSTS=127.0.0.1:$port DISTCC_FALLBACK=0 DISTCC_DIR=$PWD/.distcc
mkdir -p "$DISTCC_DIR"
for _ in 1 2 3 4 5 6 7 8 9 10; do
  grep -q 'listening on' daemon/distccd.log 2>/dev/null && break
  sleep 0.2
done
srcdir=$PWD/src
# logged PATTERN COUNT: waits up to 10 s until the daemon has logged COUNT lines matching
# PATTERN (its log may trail the answer the build got).
logged()
{
  for _ in $(seq 1 100); do
    [ "$(grep -c -- "$1" "$srcdir/../daemon/distccd.log")" -ge "$2" ] && return
    sleep 0.1
  done
}

# distcc alone.
mkdir plain && cd plain || exit 1
run plon "$srcdir"
status_is "plain: configure" 0
run make
status_is "plain: build [$(content .out.txt)]" 0
./app || fail "plain: app does not run"
logged COMPILE_OK 2
for s in main.c part.cxx; do
  grep -q "COMPILE_OK .* $srcdir/$s\$" ../daemon/distccd.log ||
    fail "plain: $s not compiled by the daemon [$(content ../daemon/distccd.log)]"
done
[ "$(grep -c COMPILE_OK ../daemon/distccd.log)" = 2 ] || fail "plain: other compiles"
cd .. || exit 1

# The pruvo launcher in front of distcc, in a dashboard build.
mkdir launched && cd launched || exit 1
printf 'Site: s\nBuildName: b\nSourceDirectory: %s\nBuildDirectory: %s\nUseLaunchers: ON\n' \
  "$srcdir" "$PWD" >PruvoConfiguration.ini
printf 'ConfigureCommand: plon -DWITH_PRUVO=ON -DBROKEN=ON %s\nMakeCommand: make -k\n' "$srcdir" \
  >>PruvoConfiguration.ini
run pruvo -T Start -T Configure -T Build
status_is "launched: exit bits" 4
xml=Testing/$(head -n 1 Testing/TAG)/Build.xml
f='//Failure[@type="Error"]'
[ "$(xmllint --xpath "count($f)" "$xml")" = 1 ] || fail "launched: [$(content "$xml")]"
[ "$(xmllint --xpath "string($f/Action/SourceFile)" "$xml")" = broken.c ] || fail "launched: source"
[ "$(xmllint --xpath "string($f/Command/Argument[1])" "$xml")" = distcc ] ||
  fail "launched: distcc is not the command run"
xmllint --xpath "string($f/Result/StdErr)" "$xml" | grep -qF 'nothing_here' ||
  fail "launched: no compiler message"
./app || fail "launched: app does not run"
logged "COMPILE_ERROR .* $srcdir/broken.c\$" 1 && logged "COMPILE_OK .* $srcdir/main.c\$" 2
grep -q "COMPILE_ERROR .* $srcdir/broken.c\$" ../daemon/distccd.log ||
  fail "launched: broken.c did not reach the daemon [$(content ../daemon/distccd.log)]"
[ "$(grep -c "COMPILE_OK .* $srcdir/main.c\$" ../daemon/distccd.log)" = 2 ] ||
  fail "launched: main.c not compiled remotely"
finish
