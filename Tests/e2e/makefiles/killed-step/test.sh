# A step killed outright, so that neither make nor the step can clean up (SIGKILL to make's
# process group, as a time-out of a test that builds sends it, the OOM killer, a power cut):
# the next make does not take the cut output for built, but makes it again, whole.  An output
# of the same step that the killed run did not change is kept; a step that ended on its own
# leaves nothing for the next make to redo.  The ways: SIGKILL to the group of make, and a
# pruvo test that builds the tree and is ended by its time-out.  A SIGKILL to the step's own
# make alone ends the commands it left as well, before the make above returns, and removes
# their cut output at once.
. "$TESTS/e2e/makefiles/lib.sh"
# slow.sh FILE writes "half" to FILE, notes FILE.started beside itself, waits to be stopped, or
# with src/go beside it appends "full".
cp "$TESTS/e2e/makefiles/stopped-make-returns/src/slow.sh" src/
echo a >src/a.in
touch src/round.in src/go
configure
ok "configure"
mk
ok "first build"
mk
ok "no-op make"
out_lacks "no-op make" "Generating"
rm src/go
printf 'ADD_TEST(build make -C "%s/build")\nSET_TESTS_PROPERTIES(build PROPERTIES TIMEOUT 3)\n' \
  "$PWD" >PruvoTestfile.plon

# Each row: the way the step is killed.
for way in group pruvo inner; do
  touch src/round.in
  rm -f src/t1.txt.started
  before=$(stat -c %Y.%y build/a.txt)
  set -m
  case $way in
    group | inner) (cd build && PL_TEST_MARK=$case_mark exec make) >.kill.txt 2>&1 & ;;
    pruvo) PL_TEST_MARK=$case_mark pruvo >.kill.txt 2>&1 & ;;
  esac
  pid=$!
  set +m
  await_writers "$way" .kill.txt t1
  deleted="*** Deleting file '$PWD/build/t1.txt', changed by a step that was killed"
  case $way in
    group) kill -KILL -- "-$pid" ;;
    inner)
      for inner in $(marked_processes); do
        case $(tr '\0' ' ' <"/proc/$inner/cmdline" 2>/dev/null) in
          "make -f PlonFiles/t1.dir/build.make "*) kill -KILL "$inner" ;;
        esac
      done
      ;;
  esac
  wait "$pid" 2>/dev/null
  if [ "$way" = inner ]; then
    none_marked "$way" make
    grep -qxF -- "$deleted" .kill.txt || fail "$way: no deletion in [$(content .kill.txt)]"
    [ ! -e build/t1.txt ] || fail "$way: the cut output stays: [$(content build/t1.txt)]"
  fi
  no_survivors "$way"
  [ "$way" = inner ] || is_text build/t1.txt "half
" || fail "$way: the killed step did not leave its cut output: [$(content build/t1.txt)]"
  : >src/go
  mk
  status_is "$way: next make" 0
  if [ "$way" = inner ]; then
    [ ! -s .err.txt ] || fail "$way: next make: stderr [$(content .err.txt)]"
  else
    is_text .err.txt "$deleted
" || fail "$way: next make: stderr [$(content .err.txt)]"
  fi
  is_text build/t1.txt "half
full
" || fail "$way: next make: t1.txt holds [$(content build/t1.txt)]"
  [ "$(stat -c %Y.%y build/a.txt)" = "$before" ] || fail "$way: a.txt, unchanged, was made again"
  mk
  ok "$way: no-op make"
  out_lacks "$way: no-op make" "Generating"
  rm src/go
done

# Each row: what lies in place of the journal of t1's step, naming outside.txt beside the tree
# (dated long before the step).  The step takes it for no journal: it neither reads, fills nor
# empties that file, nor creates it when missing, and deletes nothing.
: >src/go
journal=build/PlonFiles/t1.dir/rule_outputs.txt.running
for way in link dangling-link second-name; do
  rm -f "$journal" outside.txt
  if [ "$way" != dangling-link ]; then
    echo kept >outside.txt
    touch -d 2000-01-01 outside.txt
  fi
  case $way in
    *link) ln -s "$PWD/outside.txt" "$journal" ;;
    second-name) ln outside.txt "$journal" ;;
  esac
  mk
  ok "$way: make"
  out_lacks "$way: make" "Generating"
  case $way in
    dangling-link) [ ! -e outside.txt ] || fail "$way: make created [$(content outside.txt)]" ;;
    *) is_text outside.txt "kept
" || fail "$way: outside.txt holds [$(content outside.txt)]" ;;
  esac
done
finish
