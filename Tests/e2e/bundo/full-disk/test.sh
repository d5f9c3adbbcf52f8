# A package that cannot be written whole fails naming why, and leaves neither the package nor a
# temporary: over a file-size limit and on a full disk (while the archive is written, or while
# a file is staged), for each archive generator; a staged file that ends before its examined
# size is named so.  The reason is never "Success", the one errno holds after the calls that
# followed the failure.  The disks are small tmpfs mounts in a mount namespace of this case
# alone; where none can be made, those cases are skipped.
. "$TESTS/e2e/bundo/lib.sh"
private_mounts
top=$PWD
mkdir -p src/a

# package LABEL GEN EXT REASON [ulimit -f value]: bundo of src by generator GEN, in pkg, fails
# with REASON on standard error and leaves no package and no temporary.
package()
{
  local label=$1 gen=$2 ext=$3 reason=$4 limit=${5:-unlimited}
  (cd pkg && ulimit -f "$limit" && bundo -G "$gen" -P P -R 0.1.1 -D BUNDO_PACKAGE_DESCRIPTION=d \
    -D BUNDO_PACKAGE_FILE_NAME=P-0.1.1-Linux -D "BUNDO_INSTALLED_DIRECTORIES=$top/src;.") \
    >.out.txt 2>.err.txt
  status=$?
  status_is "$label" 1
  has_text .err.txt "$reason" || fail "$label: no [$reason] in [$(content .err.txt)]"
  grep -q 'Success' .err.txt && fail "$label: [$(content .err.txt)]"
  [ -e "pkg/_Bundo_Packages/$gen/P-0.1.1-Linux$ext" ] && fail "$label: the package is left"
  [ -z "$(find pkg -name '*.tmp*')" ] || fail "$label: left $(find pkg -name '*.tmp*')"
}

# The generators and their package's extension.
generators='TGZ .tar.gz
ZIP .zip
STGZ .sh
TBZ2 .tar.bz2'

# Over a file-size limit: the staged file just fits it (in blocks of 1024 bytes), the archive
# that holds it does not.
head -c $((200 * 1024)) /dev/urandom >src/a/big.bin
while read -r gen ext; do
  rm -rf pkg && mkdir pkg
  package "$gen over a file-size limit" "$gen" "$ext" "File too large" 200
done <<<"$generators"
# The staged file over it.
rm -rf pkg && mkdir pkg
package "staging over a file-size limit" TGZ .tar.gz \
  "Problem copying file: $top/src/a/big.bin -> $top/pkg/_Bundo_Packages/TGZ/P-0.1.1-Linux//./a/big.bin: File too large" 100
[ -e pkg/_Bundo_Packages/TGZ/P-0.1.1-Linux/a/big.bin ] && fail "staging over a file-size limit: a cut staged file is left"

tmpfs_mountable || finish

# A disk with room for the staged file and not for the archive too.
head -c 1400000 /dev/urandom >src/a/big.bin
while read -r gen ext; do
  rm -rf pkg && mkdir pkg
  mount -t tmpfs -o size=2500k tmpfs pkg || fail "mount pkg"
  package "$gen on a full disk" "$gen" "$ext" "No space left on device"
  umount pkg
done <<<"$generators"

# A disk without room for the staged file.
rm -rf pkg && mkdir pkg
mount -t tmpfs -o size=1m tmpfs pkg || fail "mount pkg"
package "staging on a full disk" TGZ .tar.gz \
  "Problem copying file: $top/src/a/big.bin -> $top/pkg/_Bundo_Packages/TGZ/P-0.1.1-Linux//./a/big.bin: No space left on device"
[ -e pkg/_Bundo_Packages/TGZ/P-0.1.1-Linux/a/big.bin ] && fail "staging on a full disk: a cut staged file is left"
umount pkg

# A file that shows more bytes than it gives (a kernel setting bound in its place) is packed as
# it is staged: BUNDO_TEMPORARY_DIRECTORY is the tree itself.
rm -rf pkg src && mkdir -p pkg tree
echo a >tree/a.txt
: >tree/short.txt
setting=/sys/kernel/mm/transparent_hugepage/enabled
if [ -r "$setting" ] && mount --bind "$setting" tree/short.txt; then
  for gen in TGZ ZIP; do
    (cd pkg && bundo -G "$gen" $proj_options -D BUNDO_INSTALL_COMMANDS=true \
      -D "BUNDO_TEMPORARY_DIRECTORY=$top/tree" -D "BUNDO_TEMPORARY_INSTALL_DIRECTORY=$PWD/unused" \
      -D BUNDO_INCLUDE_TOPLEVEL_DIRECTORY=0) >.out.txt 2>.err.txt
    status=$?
    status_is "$gen shrinking file" 1
    has_text .err.txt "Error reading \"short.txt\": the file shrank while it was read" ||
      fail "$gen shrinking file: [$(content .err.txt)]"
    [ -z "$(find pkg -name 'proj-1.0-Linux*')" ] || fail "$gen shrinking file: left $(find pkg -name 'proj-1.0-Linux*')"
  done
else
  echo "no file larger than its content can be bound here: the shrinking-file case is skipped"
fi
finish
