# A staged file that cannot be read fails the package, named by its full path, whichever file of
# a long list it is; the package is not left behind.  Root reads every file, so bundo runs as
# nobody, with copies of the programs and modules it needs.
. "$TESTS/e2e/bundo/lib.sh"
mkdir -p .nb tree out
cp "$(command -v bundo)" "$(command -v plon)" .nb/
cp -R "$TESTS/../Modules" .nb/
i=0
while [ $i -lt 300 ]; do
  echo "file $i" >"tree/f$i.txt"
  i=$((i + 1))
done
chmod 0 tree/f250.txt
chmod -R a+rX .nb
chmod 777 . out
cd out
run as_nobody env PLON_ROOT="$OLDPWD/.nb" "$OLDPWD/.nb/bundo" -G TGZ $proj_options \
  -D BUNDO_INSTALL_COMMANDS=true -D "BUNDO_TEMPORARY_DIRECTORY=$OLDPWD/tree" \
  -D "BUNDO_TEMPORARY_INSTALL_DIRECTORY=$PWD/unused" -D BUNDO_INCLUDE_TOPLEVEL_DIRECTORY=0
status_is "unreadable" 1
file_has "unreadable" .err.txt \
  "Bundo Error: Problem while adding file< $OLDPWD/tree/f250.txt> to archive <$PWD/_Bundo_Packages/TGZ/proj-1.0-Linux.tar.gz> .ERROR =Error reading \"f250.txt\": Permission denied" \
  "Bundo Error: Problem compressing the directory"
[ -e proj-1.0-Linux.tar.gz ] && fail "a package was written: [$(content .out.txt)]"
cd ..

# Readable again, the same list packs whole and in the walk's order.
chmod 644 tree/f250.txt
cd out
run bundo -G TGZ $proj_options -D BUNDO_INSTALL_COMMANDS=true \
  -D "BUNDO_TEMPORARY_DIRECTORY=$OLDPWD/tree" -D "BUNDO_TEMPORARY_INSTALL_DIRECTORY=$PWD/unused" \
  -D BUNDO_INCLUDE_TOPLEVEL_DIRECTORY=0
status_is "readable" 0
tar tzf proj-1.0-Linux.tar.gz >list.txt
(cd "$OLDPWD/tree" && LC_ALL=C ls) >want.txt
cmp -s list.txt want.txt || fail "listing differs: [$(diff want.txt list.txt | head -5)]"
[ "$(tar xzOf proj-1.0-Linux.tar.gz f250.txt)" = "file 250" ] || fail "content of f250.txt"
finish
