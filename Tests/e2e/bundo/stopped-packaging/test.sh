# A bundo stopped at a random moment of a package of a large staged tree (SIGTERM to bundo,
# SIGINT and SIGHUP to its process group), 20 rounds each for a Debian package and a gzip tar:
# nothing is left in _Bundo_Packages beside the package's directory that a whole run does not
# leave, and no temporary file anywhere there (an archive's, a staged file's, the package's).
. "$TESTS/e2e/bundo/lib.sh"
set -m
rounds=20
mkdir -p src/a src/many
head -c 12000000 /dev/urandom >src/a/big.bin
for i in $(seq 1 400); do echo "$i" >"src/many/f$i.txt"; done
dirs="BUNDO_INSTALLED_DIRECTORIES=$PWD/src;."
mkdir out
cd out || exit 1

# names: what lies in _Bundo_Packages outside the package's directory.
names()
{
  find _Bundo_Packages -path '*/proj-1.0-Linux/*' -prune -o -print 2>/dev/null | sort
}
temporaries()
{
  find _Bundo_Packages \( -name '*.tmp*' -o -name '*.temp*' \) 2>/dev/null | tr '\n' ' '
}

# whole_package GENERATOR LABEL: the package in the output directory reads to its end and no
# temporary of it lies beside it.
whole_package()
{
  local left
  case $1 in
  DEB) dpkg-deb -c proj-1.0-Linux.deb >/dev/null 2>&1 || fail "$2: proj-1.0-Linux.deb is cut" ;;
  TGZ) tar tzf proj-1.0-Linux.tar.gz >/dev/null 2>&1 || fail "$2: proj-1.0-Linux.tar.gz is cut" ;;
  esac
  left=$(find . -maxdepth 1 -name 'proj-1.0-Linux.*.tmp.*' | tr '\n' ' ')
  [ -z "$left" ] || fail "$2: left $left"
}

# A Debian package needs a maintainer.
proj_options="$proj_options -D BUNDO_DEBIAN_PACKAGE_MAINTAINER=me"
signals=(TERM INT HUP)
for generator in DEB TGZ; do
  start=$(date +%s%N)
  run bundo -G "$generator" $proj_options -D "$dirs"
  status_is "$generator: a whole run" 0
  took=$((($(date +%s%N) - start) / 1000000))
  names >whole.txt
  for ((round = 1; round <= rounds; round++)); do
    sig=${signals[round % 3]}
    label="$generator round $round (SIG$sig)"
    bundo -G "$generator" $proj_options -D "$dirs" >.out.txt 2>&1 &
    pid=$!
    # A moment of the whole run, up to the time it took.
    ms=$((RANDOM % took))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    if [ "$sig" = TERM ]; then kill -TERM "$pid"; else kill -"$sig" -- -"$pid"; fi 2>/dev/null
    wait "$pid"
    names >now.txt
    extra=$(comm -13 whole.txt now.txt | tr '\n' ' ')
    [ -z "$extra" ] || fail "$label: left $extra"
    [ -z "$(temporaries)" ] || fail "$label: left $(temporaries)"
    whole_package "$generator" "$label"
  done
done

# A stop while the package is copied into the output directory keeps the package of the run
# before whole there (a package compresses badly, so the copy takes a while).
head -c 60000000 /dev/urandom >../src/a/big.bin
run bundo -G TGZ $proj_options -D "$dirs"
status_is "TGZ: a whole run of the larger tree" 0
for ((round = 1; round <= 10; round++)); do
  label="final copy round $round"
  bundo -V -G TGZ $proj_options -D "$dirs" >.out.txt 2>&1 &
  pid=$!
  until grep -q 'Copying final package' .out.txt || ! kill -0 "$pid" 2>/dev/null; do :; done
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
  whole_package TGZ "$label"
done
finish
