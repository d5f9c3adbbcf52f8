# Bad variable references in script arguments under each setting of PLP0010: the report, the
# argument the command receives, and whether the script goes on.
. "$TESTS/e2e/lib.sh"

printf '%s\n' 'message("w ${FOO")' 'message("after")' >warn.plon
printf '%s\n' 'plon_policy(SET PLP0010 OLD)' 'message("o ${FOO")' 'message("after")' >old.plon
printf '%s\n' 'plon_policy(SET PLP0010 NEW)' 'message("n ${FOO")' 'message("after")' >new.plon
# A form the parser reads but refuses is an error whatever the policy says.
printf '%s\n' 'plon_policy(SET PLP0010 OLD)' 'message("u $FOO{x}")' 'message("after")' \
  >unsupported.plon

for s in warn old new unsupported; do
  plon -P $s.plon >out.txt 2>&1
  echo "== $s: status $?"
  sed "s|$PWD|<dir>|g" out.txt
done
