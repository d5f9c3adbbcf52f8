# copy_directory refuses a destination inside the source before copying anything, and copying
# a tree onto itself changes nothing.
. "$TESTS/e2e/toolmode/lib.sh"

mkdir -p a/s
printf '1\n' >a/top.txt
printf '2\n' >a/s/mid.txt
ln -s a/s s-link
ln -s a a-link
snapshot()
{
  (cd a && find . | sort && cat top.txt s/mid.txt)
}
snapshot >before.txt

# Destinations inside the source, however they are spelt; the time-out catches an endless copy.
for dst in a/s/inner a/new a/s "a/x/../s/inner" "./a/./s/inner/" "$PWD/a/s/inner" \
  s-link/inner a-link/s/inner; do
  for src in a a-link "$PWD/a" "./a/"; do
    run timeout 20 plon -E copy_directory "$src" "$dst"
    status_is "$src into $dst" 1
    stdout_is "$src into $dst" ""
    stderr_is "$src into $dst" "Error copying directory from \"$src\" to \"$dst\": the destination is inside the source.
"
    snapshot | cmp -s before.txt - || fail "$src into $dst: the source changed"
  done
done

# Onto itself: nothing to do, nothing changed.
for dst in a ./a/ a-link "$PWD/a"; do
  check "a onto $dst" 0 "" "" timeout 20 plon -E copy_directory a "$dst"
  snapshot | cmp -s before.txt - || fail "a onto $dst: the source changed"
done

# A name that only begins like the source is not inside it.
check "sibling" 0 "" "" timeout 20 plon -E copy_directory a a-copy
diff -r a a-copy >diff.txt || fail "sibling: copy differs $(cat diff.txt)"
# Into the source's parent is fine too.
check "parent" 0 "" "" timeout 20 plon -E copy_directory a/s .
is_text mid.txt "2
" || fail "parent: mid.txt not copied"

# A link inside the source that leads back to the destination: the copy fails instead of
# copying its own copy again and again.
mkdir -p loop/src out
printf 'f\n' >loop/src/f.txt
ln -s ../../out loop/src/back
run timeout 20 plon -E copy_directory loop/src out/dst
status_is "link back to the destination" 1
stderr_is "link back to the destination" 'Error copying directory from "loop/src" to "out/dst".
'
[ -e out/dst/back/dst ] && fail "link back to the destination: copied into itself"

finish
