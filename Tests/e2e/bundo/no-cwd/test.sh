# In a working directory that was removed, bundo says so in its own words and fails.
. "$TESTS/e2e/lib.sh"

for cmd in "bundo -G TGZ" "bundo --help"; do
  # shellcheck disable=SC2086
  (mkdir gone && cd gone && rmdir ../gone && exec $cmd) >.out.txt 2>.err.txt </dev/null
  status=$?
  status_is "$cmd" 1
  grep -q 'Bundo Error: Current working directory cannot be established.' .out.txt .err.txt ||
    fail "$cmd: no message [$(cat .out.txt .err.txt)]"
done
finish
