# plon_link_script runs the lines of a link script in order, without a shell, and stops at the
# first line that does not succeed.
. "$TESTS/e2e/toolmode/lib.sh"

: >empty.txt
check "empty script" 0 "" "" plon -E plon_link_script empty.txt --verbose=1

cat >link.txt <<'LINES'
sh -c "echo first"
sh -c "echo 'second line' >made.txt"
printf "%s|" "a b" $HOME 'c'
LINES
check "three lines" 0 'first
a b|$HOME|c|' "" plon -E plon_link_script link.txt
is_text made.txt "second line
" || fail "second line did not run"
check "verbose" 0 'sh -c "echo first"
first
sh -c "echo '"'"'second line'"'"' >made.txt"
printf "%s|" "a b" $HOME '"'"'c'"'"'
a b|$HOME|c|' "" plon -E plon_link_script link.txt --verbose=1
for quiet in --verbose= --verbose=0 --verbose=OFF --verbose=NO --other=1; do
  check "not verbose with $quiet" 0 'first
a b|$HOME|c|' "" plon -E plon_link_script link.txt "$quiet"
done

cat >fails.txt <<'LINES'
sh -c "echo one"
sh -c "exit 3"
sh -c "echo three >three.txt"
LINES
check "failing line stops" 3 "one
" "" plon -E plon_link_script fails.txt
[ -e three.txt ] && fail "the line after the failure ran"

printf 'sh -c "kill -9 $$"\nsh -c "echo after >after.txt"\n' >killed.txt
run plon -E plon_link_script killed.txt
[ "$status" = 1 ] || fail "killed: status $status"
grep -q '^Error running link command: ' .err.txt || fail "killed: stderr [$(content .err.txt)]"
[ -e after.txt ] && fail "killed: the next line ran"

printf './no-such-linker -o x\nsh -c "echo after >after.txt"\n' >nostart.txt
run plon -E plon_link_script nostart.txt
[ "$status" = 2 ] || fail "cannot start: status $status"
grep -q '^Error running link command: ' .err.txt || fail "cannot start: stderr [$(content .err.txt)]"
[ -e after.txt ] && fail "cannot start: the next line ran"

# A command that the user's key ends ends the script, and plon by the same signal, so that
# the shell or make that runs it stops for the interrupt instead of reporting a failure.
# waiter.py runs a command in a session of its own with the keys' default handling, and sends
# the signal once the link command has written its pid: to the whole group, as the terminal
# does, or to the link command alone; it prints how the command ended.
cat >waiter.py <<'PY'
import os, signal, subprocess, sys, time
sig, to, cmd = getattr(signal, sys.argv[1]), sys.argv[2], sys.argv[3:]
for s in (signal.SIGINT, signal.SIGQUIT):
    signal.signal(s, signal.SIG_DFL)
p = subprocess.Popen(cmd, start_new_session=True, stdout=open(".out.txt", "w"),
                     stderr=open(".err.txt", "w"))
for _ in range(1200):
    if os.path.exists("started") and os.path.getsize("started") > 0 or p.poll() is not None:
        break
    time.sleep(0.05)
if p.poll() is None:
    pid = int(open("started").read())
    if to == "group":
        os.killpg(p.pid, sig)
    else:
        os.kill(pid, sig)
try:
    code = p.wait(timeout=60)
except subprocess.TimeoutExpired:
    os.killpg(p.pid, signal.SIGKILL)
    code = p.wait()
print("signal %s" % signal.Signals(-code).name if code < 0 else "exit %d" % code)
PY
printf 'sh -c "echo $$ >started; exec sleep 30"\nsh -c "echo after >after.txt"\n' >keyed.txt
printf 'all:\n\tplon -E plon_link_script keyed.txt\n' >Makefile
ulimit -c 0
# make names its level in its messages when the suite runs below another make.
unset MAKELEVEL
# label | signal | sent to | command | how it ends | make's last line (make only)
while IFS='|' read -r label sig to cmd want line; do
  rm -f started after.txt
  # shellcheck disable=SC2086
  got=$(python3 waiter.py "$sig" "$to" $cmd)
  [ "$got" = "$want" ] || fail "$label: ended by [$got], wanted [$want]; stderr [$(content .err.txt)]"
  grep -q '^Error running link command' .err.txt && fail "$label: reported [$(content .err.txt)]"
  [ -e after.txt ] && fail "$label: the next line ran"
  [ -z "$line" ] || file_has "$label" .err.txt "$line"
done <<'CASES'
Ctrl-C|SIGINT|group|plon -E plon_link_script keyed.txt|signal SIGINT|
quit key|SIGQUIT|group|plon -E plon_link_script keyed.txt|signal SIGQUIT|
interrupted command under make|SIGINT|command|make -s|exit 2|make: *** [Makefile:2: all] Interrupt
quit command under make|SIGQUIT|command|make -s|exit 2|make: *** [Makefile:2: all] Quit
CASES

check "missing script" 1 "" 'Error opening link script "nosuch.txt"
' plon -E plon_link_script nosuch.txt
check_usage "no script" plon -E plon_link_script

finish
