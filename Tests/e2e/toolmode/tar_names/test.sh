# tar stores every name as the bytes the directory holds, whatever the locale: names in UTF-8
# (one too long for a plain tar header), a name that is not valid UTF-8 and links so named,
# packed under LANG=C and under LANG=C.UTF-8, come back byte for byte from plon and from the
# system tar in either locale.
. "$TESTS/e2e/toolmode/lib.sh"

long=$(printf 'ü%.0s' $(seq 60))
mkdir -p "w/t/dïr ünï/$long" w/t/raw$'\xff'
printf 'u\n' >'w/t/ü.txt'
printf 'n\n' >"w/t/dïr ünï/$long/ñ"
printf 'b\n' >w/t/raw$'\xff'/$'\xfe\xc3'.bin
ln -s 'ü.txt' 'w/t/lïnk'
ln -s raw$'\xff'/$'\xfe\xc3'.bin w/t/raw-link$'\xe9'

# tree DIR: kind, name and link text of everything below DIR.
tree()
{
  (cd "$1" && LC_ALL=C find . -mindepth 1 -printf '%y %P %l\n' | LC_ALL=C sort)
}
want=$(tree w)

# extracted LABEL DIR: DIR holds the tree t byte for byte.
extracted()
{
  local got
  got=$(tree "$2")
  [ "$got" = "$want" ] || fail "$1: tree [$got], wanted [$want]"
  diff -r --no-dereference w "$2" >.diff.txt 2>&1 || fail "$1: contents differ $(content .diff.txt)"
}

for pack in C C.UTF-8; do
  for flags in cf czf; do
    archive=$PWD/a-$pack-$flags.tar
    run env LANG=$pack LC_ALL=$pack sh -c "cd w && plon -E tar $flags '$archive' t"
    status_is "$pack $flags" 0
    [ -s .err.txt ] && fail "$pack $flags: stderr [$(content .err.txt)]"
    for unpack in C C.UTF-8; do
      label="packed in $pack ($flags), extracted in $unpack"
      rm -rf x-plon x-tar && mkdir x-plon x-tar
      run env LANG=$unpack LC_ALL=$unpack sh -c "cd x-plon && plon -E tar xf '$archive'"
      status_is "$label by plon" 0
      [ -s .err.txt ] && fail "$label by plon: stderr [$(content .err.txt)]"
      extracted "$label by plon" x-plon
      LANG=$unpack LC_ALL=$unpack tar -C x-tar -xf "$archive" 2>.err.txt ||
        fail "$label by tar: [$(content .err.txt)]"
      extracted "$label by tar" x-tar
    done
  done
done
# The archive does not depend on the locale it was made in.
cmp -s a-C-cf.tar a-C.UTF-8-cf.tar || fail "the archives of the two locales differ"
finish
