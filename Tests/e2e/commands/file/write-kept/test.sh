# file(WRITE) and file(APPEND) put the text where a write into the file itself would, and the file
# keeps what such a write keeps: its mode (set-user-id too), its owner, the link that names it,
# its other names, its kind when it is a device, and a file that may be written in a directory
# that may not is written.
. "$TESTS/e2e/commands/flow-lib.sh"

# label | who writes | setup in c/ | call on c/f | check in c/
cases='mode|root|printf old >f && chmod 751 f|WRITE|[ "$(stat -c %a f)" = 751 ]
set-user-id and owner|root|printf old >f && chown nobody:nogroup f && chmod 4755 f|WRITE|[ "$(stat -c %a:%U:%G f)" = 4755:nobody:nogroup ]
link|root|printf old >real && ln -s real f|WRITE|[ "$(readlink f)" = real ] && [ "$(cat real)" = new ]
dangling link|root|ln -s real f|WRITE|[ "$(readlink f)" = real ] && [ "$(cat real)" = new ]
link, appended|root|printf old >real && ln -s real f|APPEND|[ "$(readlink f)" = real ] && [ "$(cat real)" = oldnew ]
other name|root|printf old >other && ln other f|WRITE|[ "$(stat -c %i f)" = "$(stat -c %i other)" ] && [ "$(cat other)" = new ]
other name, appended|root|printf old >other && ln other f|APPEND|[ "$(stat -c %i f)" = "$(stat -c %i other)" ] && [ "$(cat other)" = oldnew ]
device|root|mknod f c 1 3|WRITE|[ -c f ]
another owner'"'"'s file of the group|nobody|printf old >f && chown root:nogroup f && chmod 664 f|WRITE|[ "$(stat -c %a:%U:%G f)" = 664:root:nogroup ]
writable file, closed directory|nobody|printf old >f && chown nobody f && chmod 755 .|WRITE|[ "$(stat -c %U f)" = nobody ]
read-only file, closed directory|nobody|printf old >f && chown nobody f && chmod 444 f && chmod 755 .|APPEND|[ "$(stat -c %a f)" = 444 ]'

while IFS='|' read -r label who setup call check; do
  rm -rf c && mkdir c && chmod 777 c
  (cd c && eval "$setup") || fail "$label: setup"
  printf 'file(%s %s/c/f new)\n' "$call" "$PWD" >call.plon
  chmod 644 call.plon
  if [ "$who" = nobody ]; then
    run plon_as_nobody -P call.plon
  else
    run plon -P call.plon
  fi
  status_is "$label" 0
  is_text .err.txt "" || fail "$label: stderr [$(content .err.txt)]"
  want=new
  [ "$call" = APPEND ] && want=oldnew
  [ -c c/f ] || [ "$(cat c/f)" = "$want" ] || fail "$label: f holds [$(content c/f)]"
  (cd c && eval "$check") || fail "$label: [$(ls -l c)]"
  [ -z "$(find c -name '*.tmp*')" ] || fail "$label: left $(find c -name '*.tmp*')"
done <<<"$cases"
finish
