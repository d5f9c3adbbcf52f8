# A --build-and-test whose test command is pruvo itself runs that pruvo in its own process,
# given the time-out it computed; --force-new-pruvo-process starts it as a child instead.
# Either way the inner run's test decides the outer's result.
. "$TESTS/e2e/lib.sh"
pruvo=$(command -v pruvo)
# The test program of the inner run names the process that started it.
printf '#!/bin/sh\nprintf "parent:"; tr "\\0" " " </proc/$PPID/cmdline; echo\nexit "${1:-0}"\n' >parent.sh
chmod +x parent.sh

# nested OUTER-OPTIONS INNER-EXIT: the outer run of the project outer, whose test is an inner
# run of the project inner, whose test exits with INNER-EXIT.
nested()
{
  rm -rf ob ib
  # shellcheck disable=SC2086
  run pruvo $1 -VV --build-and-test "$PWD/src/outer" "$PWD/ob" --build-generator "Unix Makefiles" \
    --build-makeprogram make --build-noclean --test-command "$pruvo" \
    --build-and-test "$PWD/src/inner" "$PWD/ib" --build-generator "Unix Makefiles" \
    --build-makeprogram make --build-noclean --test-command "$PWD/parent.sh" "$2"
}

# outer options | inner exit | outer status | whether the inner run was in process | parent of
# the inner run's test: the outer (its command line names ob) or the inner pruvo
while IFS='|' read -r options code want_status internal parent; do
  label="[$options] $code"
  nested "$options" "$code"
  status_is "$label" "$want_status"
  [ -d ib/PlonFiles ] || fail "$label: the inner project was not configured"
  grep -qx 'Test timeout computed to be: 9.99988e+06' .out.txt || fail "$label: no time-out line"
  got=no
  grep -qx 'Internal plPruvo object used to run test.' .out.txt && got=yes
  [ "$got" = "$internal" ] || fail "$label: in process [$got], wanted [$internal]"
  line=$(grep -m1 '^parent:' .out.txt)
  case "$parent:$line" in
    outer:*" $PWD/ob "*) ;;
    inner:"parent:$pruvo --build-and-test $PWD/src/inner "*) ;;
    *) fail "$label: [$line], wanted the $parent run" ;;
  esac
done <<'X'
|0|0|yes|outer
|1|1|yes|outer
--force-new-pruvo-process|0|0|no|inner
--force-new-pruvo-process|1|1|no|inner
X
finish
