# The find modules ask a program its version and take a short answer when the program has
# exited: a git first on PATH that prints its version and then without end is skipped after
# its few seconds without filling the memory, and the system's git is found; a perl first on
# PATH that answers and exits while a background child keeps its output open is found at
# once with its version.  The configure ends within seconds and leaves only that background
# child running.
. "$TESTS/e2e/lib.sh"
mkdir shims build
printf '#!/bin/sh\necho "git version 9.9.9"\nexec yes\n' >shims/git
printf '#!/bin/sh\n(sleep 300 & echo $! >>%s/pids)\necho "version='"'"'5.77.1'"'"';"\nexit 0\n' \
  "$PWD" >shims/perl
chmod +x shims/*
git=$(command -v git)

SECONDS=0
(cd build && ulimit -v 409600 && PATH=$PWD/../shims:$PATH PL_TEST_MARK=$case_mark \
  timeout 60 plon ../src) >.out.txt 2>.err.txt
status=$?
seconds=$SECONDS
kill $(cat pids) 2>/dev/null
status_is "configure" 0
[ ! -s .err.txt ] || fail "configure: stderr [$(content .err.txt)]"
# One question of 5 s at most, and the configure on a loaded machine; a hang is 60 s.
[ "$seconds" -lt 40 ] || fail "configure: took $seconds seconds"
lines=$(grep -E -- '^-- (Skipping|Found|GIT_|PERL_)' .out.txt)
want="-- Skipping $PWD/shims/git: it does not run (Process terminated due to timeout)
-- Found Git: $git (found version \"$(git --version | sed 's/^git version //')\")
-- GIT_EXECUTABLE=$git GIT_VERSION_STRING=$(git --version | sed 's/^git version //')
-- Found Perl: $PWD/shims/perl (found version \"5.77.1\")
-- PERL_EXECUTABLE=$PWD/shims/perl PERL_VERSION_STRING=5.77.1"
[ "$lines" = "$want" ] || fail "configure: [$lines], wanted [$want]"

left=$(marked_survivors)
if [ -n "$left" ]; then
  fail "processes left running: $(ps -o pid=,args= -p "$(echo $left | tr ' ' ,)")"
  kill $left 2>/dev/null
fi
finish
