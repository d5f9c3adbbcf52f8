# Write errors name their reason and leave no cut file: the install manifest on a full build
# directory or over a file-size limit (the old manifest kept), bundo's copy of the package into
# a full output directory, a DEB whose staging fills the disk while the package or its data
# archive is written, and a DEB under a file-size limit.  A full disk is a small tmpfs, made
# when the case runs as root (and unmounted at its end); without one those cases are skipped.
. "$TESTS/e2e/bundo/lib.sh"
top=$PWD
mounts=()
unmount_all()
{
  local m
  for m in "${mounts[@]}"; do
    umount "$m" 2>/dev/null
  done
}
trap unmount_all EXIT
# small_disk DIR SIZE: a tmpfs of SIZE at DIR; false when none can be mounted.
small_disk()
{
  mkdir -p "$1"
  mount -t tmpfs -o size="$2" tmpfs "$1" 2>/dev/null || return 1
  mounts+=("$1")
}
# fill DIR: takes the rest of the file system's room.
fill()
{
  head -c 100000000 /dev/zero >"$1/.fill" 2>/dev/null
}

# A project of 60 small files with long names (a manifest of some 6 KB) and one of a single
# file of random bytes, packaged as a DEB.
mkdir -p many/src
for ((i = 0; i < 60; i++)); do
  printf '%s\n' "$i" >"many/src/a-file-with-a-rather-long-name-so-that-the-list-grows-$i.txt"
done
cat >many/src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(many NONE)
file(GLOB files ${PLON_CURRENT_SOURCE_DIR}/*.txt)
install(FILES ${files} DESTINATION share)
X
mkdir -p deb/src
cat >deb/src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(full NONE)
install(FILES big.bin DESTINATION share/full)
set(BUNDO_PACKAGE_VERSION "1.0")
set(BUNDO_PACKAGE_CONTACT "Jo Packer <jo@example.org>")
set(BUNDO_GENERATOR "DEB")
include(Bundo)
X
deb=full-1.0-Linux.deb
staged=_Bundo_Packages/Linux/DEB

# manifest_case LABEL REASON [ulimit -f value]: make install in many/build, after an install
# that wrote the manifest, fails naming the manifest and REASON and keeps the old manifest.
manifest_case()
{
  local label=$1 reason=$2 limit=${3:-unlimited} manifest=$top/many/build/install_manifest.txt
  (cd many/build && ulimit -f "$limit" && make install DESTDIR="$top/many/dd") >.out.txt 2>.err.txt
  status=$?
  [ "$status" != 0 ] || fail "$label: status 0"
  tr -s ' \n' '  ' <.err.txt >.err1.txt
  grep -qF "cannot write the install manifest $manifest: $reason" .err1.txt ||
    fail "$label: stderr [$(content .err.txt)]"
  cmp -s many/manifest.old "$manifest" || fail "$label: the old manifest is [$(head -c 300 "$manifest")]"
  [ -z "$(find many -name '*.tmp.*')" ] || fail "$label: left $(find many -name '*.tmp.*')"
}
configure_many()
{
  (cd many/build && plon ../src && make install DESTDIR="$top/many/dd") >configure.log 2>&1 ||
    fail "configure: $(content configure.log)"
  cp many/build/install_manifest.txt many/manifest.old
  # The next install lists other files.
  printf 'new\n' >many/src/new.txt
}

# deb_case LABEL REASON BYTES [ulimit -f value]: bundo of a BYTES file fails without -V, the
# reason on standard error, and no package is left in the staging area.
deb_case()
{
  local label=$1 reason=$2 bytes=$3 limit=${4:-unlimited}
  head -c "$bytes" /dev/urandom >deb/src/big.bin
  (cd deb/build && plon ../src >configure.log 2>&1 && ulimit -f "$limit" && bundo) >.out.txt 2>.err.txt
  status=$?
  status_is "$label" 1
  grep -q "$reason" .err.txt || fail "$label: no [$reason] in [$(content .err.txt)]"
  file_has "$label" .err.txt "Bundo Error: Error when generating package: full"
  [ -e "deb/build/$staged/$deb" ] && fail "$label: a package of $(stat -c %s "deb/build/$staged/$deb") bytes is left"
  [ -z "$(find deb -name '*.tmp.*')" ] || fail "$label: left $(find deb -name '*.tmp.*')"
}

# Over a file-size limit.
mkdir -p many/build
configure_many
manifest_case "manifest over a file-size limit" "File too large" 4
rm -rf deb/build && mkdir deb/build
deb_case "DEB over a file-size limit" "File too large" 600000 400

if ! small_disk "$top/probe" 64k; then
  echo "no tmpfs can be mounted here: the full-disk cases are skipped"
  finish
fi

# The manifest on a full build directory.
rm -rf many/build many/dd many/src/new.txt
small_disk "$top/many/build" 2m || fail "mount many/build"
configure_many
fill many/build
manifest_case "manifest on a full build directory" "No space left on device"

# The staging area of a DEB fills while the package is written, or while its data archive is.
for bytes in 450000 600000; do
  rm -rf deb/build && mkdir -p "deb/build/_Bundo_Packages"
  small_disk "$top/deb/build/_Bundo_Packages" 1m || fail "mount _Bundo_Packages"
  deb_case "DEB staging full at $bytes bytes" "No space left on device" $bytes
  umount "$top/deb/build/_Bundo_Packages"
done

# The package copied into a full output directory.
make_tree
small_disk "$top/out" 16k || fail "mount out"
head -c 100000 /dev/urandom >src/a/big.bin
mkdir pkg && cd pkg
run bundo -G TGZ $proj_options -D "BUNDO_INSTALLED_DIRECTORIES=$top/src;." -D BUNDO_OUTPUT_FILE_PREFIX="$top/out"
status_is "full output directory" 1
file_has "full output directory" .err.txt \
  "Bundo Error: Problem copying the package: $PWD/_Bundo_Packages/TGZ/proj-1.0-Linux.tar.gz to $top/out/proj-1.0-Linux.tar.gz: No space left on device"
[ -z "$(ls -A "$top/out")" ] || fail "full output directory: left [$(ls -A "$top/out")]"
finish
