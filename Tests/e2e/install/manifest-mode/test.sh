# The install manifest gets the mode of a new file under the umask of the install, written
# afresh or over an older list (whose mode it does not keep), for the whole install and for a
# component's.
. "$TESTS/e2e/lib.sh"
mkdir src build
echo text >src/a.txt
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(manifest NONE)
install(FILES a.txt DESTINATION share COMPONENT docs)
X
(cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../inst" ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"

# umask, the manifest's mode, the command; each row runs twice, the second over the first's list.
while read -r mask mode manifest command; do
  rm -f "build/$manifest"
  for pass in new again; do
    label="umask $mask, $manifest, $pass"
    run sh -c "umask $mask && cd build && $command"
    status_is "$label" 0
    [ "$(stat -c %a "build/$manifest" 2>&1)" = "$mode" ] ||
      fail "$label: mode $(stat -c %a "build/$manifest" 2>&1)"
    chmod 666 "build/$manifest"
  done
done <<'X'
022 644 install_manifest.txt make install
077 600 install_manifest.txt make install
002 664 install_manifest.txt make install
022 644 install_manifest_docs.txt plon -DCOMPONENT=docs -P plon_install.plon
X
finish
