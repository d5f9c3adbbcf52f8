# What a file system's limits do to an installed copy, which is written beside its target first:
# a target whose name is as long as a directory allows (the temporary's name would not fit) is
# installed all the same; a file-size limit (ulimit -f) reached during the copy fails it with
# the system's reason and a non-zero status, keeps the old file and leaves no temporary.
. "$TESTS/e2e/lib.sh"
mkdir src
long250=$(printf 'n%.0s' $(seq 250))
long255=$(printf 'é%.0s' $(seq 127))x
printf 'contents\n' >"src/$long250"
printf 'contents\n' >"src/$long255"

# label | script (installs src/NAME into d)
while IFS='|' read -r label call; do
  for name in "$long250" "$long255"; do
    bytes=$(printf '%s' "$name" | wc -c)
    rm -rf d
    printf '%s\n' "${call//NAME/$name}" >call.plon
    run plon -P call.plon
    status_is "$label, a name of $bytes bytes" 0
    [ "$(content "d/$name")" = contents ] ||
      fail "$label, a name of $bytes bytes: not installed: $(content .err.txt)"
    [ "$(ls d)" = "$name" ] || fail "$label, a name of $bytes bytes: left [$(ls d)]"
  done
done <<X
file(INSTALL)|file(INSTALL DESTINATION $PWD/d TYPE FILE FILES src/NAME)
file(COPY)|file(COPY src/NAME DESTINATION d)
X

# A copy of 2 MB under a limit of 1 MB, onto an old file.
head -c 2000000 /dev/zero >src/big
rm -rf d
mkdir d
printf 'old\n' >d/big
touch -d 2000-01-01 d/big
printf 'file(INSTALL DESTINATION %s/d TYPE FILE FILES src/big)\n' "$PWD" >call.plon
(ulimit -f 1000 && plon -P call.plon) >.out.txt 2>.err.txt
status=$?
status_is "over the size limit" 1
grep -q "File too large" .err.txt || fail "over the size limit: stderr [$(content .err.txt)]"
[ "$(content d/big)" = old ] || fail "over the size limit: the old file is [$(head -c 20 d/big)...]"
[ "$(ls d)" = big ] || fail "over the size limit: left [$(ls d)]"
finish
