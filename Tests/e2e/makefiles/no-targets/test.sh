# A tree without targets: every goal the Makefiles and their help name works there, in the
# top directory and in a subdirectory.
. "$TESTS/e2e/makefiles/lib.sh"

configure
ok "configure"
for dir in "" sub; do
  for goal in all clean preinstall depend help; do
    MKDIR=$dir mk "$goal"
    ok "make $goal in [$dir]"
  done
done
MKDIR= mk help
out_has "help" "... clean"

finish
