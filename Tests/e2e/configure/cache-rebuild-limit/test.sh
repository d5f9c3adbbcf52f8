# A script that asks for the cache to be deleted at each configure: the driver rebuilds the cache
# and configures again a few times, then stops with an error that names the variables, instead
# of re-running without end.  A request that stops coming back ends in a normal configure.
. "$TESTS/e2e/lib.sh"

# LIMIT ("-": ask always), exit status, rebuild messages, N in the error ("-": no error)
while read -r limit want rebuilds vars; do
  [ "$limit" = - ] && limit=
  rm -rf build
  mkdir build
  # A regression re-runs until the stack is exhausted; the timeout makes that a failure.
  (cd build && LIMIT=$limit timeout 60 plon ../src) >.out.txt 2>.err.txt
  status=$?
  label="limit ${limit:-none}"
  status_is "$label" "$want"
  count=$(grep -c "^You have changed variables that require your cache to be deleted.$" .err.txt)
  [ "$count" = "$rebuilds" ] || fail "$label: $count rebuilds, wanted $rebuilds"
  if [ "$vars" = - ]; then
    ! grep -q "Plon Error" .err.txt || fail "$label: [$(content .err.txt)]"
    [ -f build/Makefile ] || fail "$label: no build files"
  else
    grep -qxF "Plon Error: Configure was re-run 3 times on a new cache and still asks for the cache to be deleted; it stops here.  The following variables change at every configure:" .err.txt &&
      grep -A2 -F "The following variables change at every configure:" .err.txt | tail -n 2 >.vars.txt &&
      is_text .vars.txt "N= $vars
OTHER= x
" || fail "$label: stderr [$(content .err.txt)]"
    [ ! -f build/Makefile ] || fail "$label: build files written"
  fi
done <<'CASES'
1 0 1 -
3 0 3 -
4 1 3 4
- 1 3 4
CASES

finish
