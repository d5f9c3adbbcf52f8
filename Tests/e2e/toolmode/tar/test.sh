# tar creates archives the system tar reads, and lists and extracts what the system tar writes,
# for every compression.
. "$TESTS/e2e/toolmode/lib.sh"

mkdir -p tree/sub/deeper tree/empty
printf 'top\n' >tree/top.txt
printf 'mid\n' >tree/sub/mid.txt
head -c 50000 /dev/urandom >tree/sub/deeper/blob.bin
ln -s top.txt tree/link
printf 'lone\n' >lone.txt

names()
{
  sed 's,/$,,' | sort
}
want_names=$(printf '%s\n' lone.txt tree tree/empty tree/link tree/sub tree/sub/deeper \
  tree/sub/deeper/blob.bin tree/sub/mid.txt tree/top.txt | sort)

# Create: flags, the system tools' check of the compression, and the entries.
for c in "cf:tf:" "czf:tzf:gzip -t" "cjf:tjf:bzip2 -t" "cvzf:tzf:gzip -t"; do
  IFS=: read -r flags listflags checker <<<"$c"
  archive=made-$flags.tar
  run plon -E tar "$flags" "$archive" tree lone.txt
  [ "$status" = 0 ] || fail "$flags: status $status [$(content .err.txt)]"
  if [ -n "$checker" ]; then
    $checker "$archive" || fail "$flags: not a valid compressed stream"
  fi
  got=$(tar "$listflags" "$archive" | names)
  [ "$got" = "$want_names" ] || fail "$flags: entries [$got]"
  rm -rf out && mkdir out
  tar -C out -xf "$archive" || fail "$flags: system tar cannot extract"
  diff -r tree out/tree >diff.txt || fail "$flags: extracted tree differs $(cat diff.txt)"
  [ "$(readlink out/tree/link)" = top.txt ] || fail "$flags: symbolic link lost"
  case $flags in
    *v*) grep -q 'tree/sub/mid.txt' .out.txt || fail "$flags: verbose listing missing" ;;
    *) [ -s .out.txt ] && fail "$flags: output without v [$(content .out.txt)]" ;;
  esac
done
# Uncompressed output really is uncompressed.
gzip -t made-cf.tar 2>/dev/null && fail "cf wrote a gzip stream"

# List and extract what the system tar wrote, whatever the compression.
for c in "cf:sys.tar" "czf:sys.tar.gz" "cjf:sys.tar.bz2" "cJf:sys.tar.xz"; do
  IFS=: read -r sysflags archive <<<"$c"
  tar "$sysflags" "$archive" tree lone.txt
  for flags in tf tzf; do
    run plon -E tar "$flags" "$archive"
    [ "$status" = 0 ] || fail "list $archive with $flags: status $status"
    [ "$(names <.out.txt)" = "$want_names" ] || fail "list $archive: [$(content .out.txt)]"
  done
  run plon -E tar tvf "$archive"
  [ "$status" = 0 ] && grep -q 'tree/top.txt' .out.txt && grep -q 'link -> top.txt' .out.txt ||
    fail "verbose list of $archive: [$(content .out.txt)]"
  rm -rf out && mkdir out
  (cd out && plon -E tar xf "../$archive") >.out.txt 2>.err.txt
  [ $? = 0 ] || fail "extract $archive: [$(content .err.txt)]"
  diff -r tree out/tree >diff.txt || fail "extract $archive: tree differs $(cat diff.txt)"
  is_text out/lone.txt "lone
" || fail "extract $archive: lone.txt"
  [ -s .out.txt ] && fail "extract $archive without v printed [$(content .out.txt)]"
  rm -rf out && mkdir out
  (cd out && plon -E tar xvzf "../$archive") >.out.txt 2>&1 || fail "xvzf $archive failed"
  grep -q '^x tree/sub/mid.txt$' .out.txt || fail "xvzf $archive: listing [$(content .out.txt)]"
done

# Empty archive, "t" winning over "c", and flags that ask for nothing.
check "empty archive" 0 "" "" plon -E tar cf empty.tar
[ -z "$(tar tf empty.tar)" ] || fail "empty archive has entries"
cp sys.tar keep.tar
check "t and c only list" 0 "$(tar tf sys.tar)
" "" plon -E tar tcf keep.tar lone.txt
cmp -s sys.tar keep.tar || fail "tc rewrote the archive"
check "no mode letter" 0 "" "" plon -E tar vf nothing.tar lone.txt
[ -e nothing.tar ] && fail "an archive was made without c"

# Failures name the archive.
run plon -E tar tf missing.tar
[ "$status" = 1 ] && grep -q 'missing.tar' .err.txt || fail "list missing: $status [$(content .err.txt)]"
run plon -E tar xf missing.tar
[ "$status" = 1 ] && grep -q '^Plon Error: Problem extracting tar: missing.tar$' .err.txt ||
  fail "extract missing: $status [$(content .err.txt)]"
run plon -E tar cf no/such/dir/a.tar lone.txt
[ "$status" = 1 ] && grep -q '^Plon Error: Problem creating tar: no/such/dir/a.tar$' .err.txt ||
  fail "create into missing dir: $status [$(content .err.txt)]"
run plon -E tar cf bad.tar lone.txt no-such-file
[ "$status" = 1 ] && grep -q '^Plon Error: Problem creating tar: bad.tar$' .err.txt ||
  fail "create with a missing member: $status [$(content .err.txt)]"
printf 'not an archive at all' >junk.tar
run plon -E tar tf junk.tar
[ "$status" = 1 ] || fail "list junk: status $status"

# Members that would land outside the current directory are refused.
mkdir -p evil/in
printf 'original\n' >evil/victim.txt
(cd evil/in && printf 'overwritten\n' >payload && mv payload ../victim.new &&
  tar -cPf ../evil.tar ../victim.new && rm ../victim.new)
run sh -c 'cd evil/in && plon -E tar xf ../evil.tar'
[ "$status" = 1 ] || fail "dot-dot member: status $status"
[ -e evil/victim.new ] && fail "dot-dot member was written outside"
check_usage "tar with one operand" plon -E tar cf

finish
