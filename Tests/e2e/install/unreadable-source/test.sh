# A source that is there but may not be read (root's file of mode 600, installed by nobody) is
# named with its reason, not called missing; a source that is not there is still missing.
. "$TESTS/e2e/lib.sh"

mkdir -p src d
echo secret >src/secret.txt
chmod 600 src/secret.txt
chmod 755 src
chmod 777 d
# label | script | message
while IFS='|' read -r label script message; do
  rm -rf d/*
  printf '%s\n' "$script" >call.plon
  chmod 644 call.plon
  run plon_as_nobody -P call.plon
  status_is "$label" 1
  tr -s ' \n' '  ' <.err.txt | grep -qF "$message" || fail "$label: stderr [$(content .err.txt)]"
  [ -z "$(ls -A d)" ] || fail "$label: left [$(ls -A d)]"
done <<X
file(INSTALL) unreadable|file(INSTALL DESTINATION $PWD/d TYPE FILE FILES src/secret.txt)|INSTALL cannot read "$PWD/src/secret.txt": Permission denied
file(COPY) unreadable|file(COPY src/secret.txt DESTINATION d)|COPY cannot read "$PWD/src/secret.txt": Permission denied
file(INSTALL) missing|file(INSTALL DESTINATION $PWD/d TYPE FILE FILES src/none.txt)|INSTALL cannot find "$PWD/src/none.txt".
X
finish
