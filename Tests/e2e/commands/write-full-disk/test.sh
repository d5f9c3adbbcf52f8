# file(WRITE), file(APPEND), write_file and configure_file (with and without COPYONLY) that cannot
# write their text whole, over a file-size limit or on a full disk, fail naming the file and the
# system's reason (never "Success", the one errno holds after the calls that follow a failure)
# and leave the file as it was, or absent when it was absent; no temporary is left.  A configure
# that meets them fails.  The disks are small tmpfs mounts in a mount namespace of this case
# alone; where none can be made, those cases are skipped.
. "$TESTS/e2e/commands/flow-lib.sh"
private_mounts
# More than the disk and the limit hold.
head -c 100000 /dev/zero | tr '\0' a >big.txt

# label | the call, writing ${out} | the message before the reason, ${out} standing for the file
calls='file(WRITE)|file(WRITE ${out} "${text}")|file failed to write ${out} because:
file(APPEND)|file(APPEND ${out} "${text}")|file failed to write ${out} because:
write_file|write_file(${out} "${text}")|write_file failed to write ${out} because:
write_file APPEND|write_file(${out} "${text}" APPEND)|write_file failed to write ${out} because:
configure_file|configure_file(big.txt ${out})|Could not write file for copy operation ${out}:
configure_file COPYONLY|configure_file(big.txt ${out} COPYONLY)|Could not write file for copy operation ${out}:'

# left_as LABEL DIR STATE: DIR holds only w.txt, as "old" of mode 640 (STATE old), or nothing.
left_as()
{
  local label=$1 dir=$2 state=$3
  if [ "$state" = old ]; then
    is_text "$dir/w.txt" 'old
' || fail "$label: w.txt holds [$(head -c 20 "$dir/w.txt")...]"
    [ "$(stat -c %a "$dir/w.txt")" = 640 ] || fail "$label: mode $(stat -c %a "$dir/w.txt")"
    [ "$(ls -A "$dir")" = w.txt ] || fail "$label: left [$(ls -A "$dir")]"
  else
    [ -z "$(ls -A "$dir")" ] || fail "$label: left [$(ls -A "$dir")]"
  fi
}

# attempt DIR REASON [ulimit -f value]: every call on DIR/w.txt, there or not, fails with REASON.
attempt()
{
  local dir=$1 reason=$2 limit=${3:-unlimited} name call message state label out=$1/w.txt
  while IFS='|' read -r name call message; do
    for state in old none; do
      label="$name, $state file, $reason"
      rm -f "$out"
      if [ "$state" = old ]; then
        printf 'old\n' >"$out" && chmod 640 "$out"
      fi
      printf 'file(READ big.txt text)\nset(out "%s")\n%s\n' "$out" "$call" >call.plon
      (ulimit -f "$limit" && plon -P call.plon) >.out.txt 2>.err.txt
      status=$?
      status_is "$label" 1
      has_text .err.txt "${message//'${out}'/$out} $reason" ||
        fail "$label: no [$reason] in [$(content .err.txt)]"
      grep -q Success .err.txt && fail "$label: [$(content .err.txt)]"
      left_as "$label" "$dir" "$state"
    done
  done <<<"$calls"
}

mkdir limited
attempt "$PWD/limited" "File too large" 50

# An append that fails after another process appended to the file (here a preloaded library, at
# the append's first write) leaves the file as it is, the other text with it, and says so.
cat >other.c <<'X'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

ssize_t write(int fd, const void* data, size_t size)
{
  ssize_t (*real)(int, const void*, size_t) = dlsym(RTLD_NEXT, "write");
  static int done;
  char link[64], path[4096];
  snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof(path) - 1);
  if (!done && n > 6 && (path[n] = '\0', strcmp(path + n - 6, "/w.txt") == 0)) {
    done = 1;
    int other = open(path, O_WRONLY | O_APPEND);
    real(other, "other\n", 6);
    close(other);
  }
  return real(fd, data, size);
}
X
gcc -shared -fPIC -o other.so other.c -ldl || fail "the library does not build"
# label | the call | the message before the reason
while IFS='|' read -r label call message; do
  out=$PWD/limited/w.txt
  printf 'old\n' >"$out"
  printf 'file(READ big.txt text)\nset(out "%s")\n%s\n' "$out" "$call" >call.plon
  (ulimit -f 50 && LD_PRELOAD=$PWD/other.so plon -P call.plon) >.out.txt 2>.err.txt
  status=$?
  status_is "$label" 1
  has_text .err.txt "${message//'${out}'/$out} File too large; the file was not cut back to its old end, another process wrote to it meanwhile" ||
    fail "$label: [$(content .err.txt)]"
  [ "$(head -c 10 "$out")" = "old
other" ] || fail "$label: w.txt begins [$(head -c 10 "$out")]"
done <<X
$(grep APPEND <<<"$calls")
X

mkdir full
tmpfs_mountable || finish
mount -t tmpfs -o size=64k tmpfs full || fail "mount full"
attempt "$PWD/full" "No space left on device"

# In a configure each call reports its own failure, and the configure fails.
mkdir src build
cp big.txt src/
write_lists <<X
file(READ big.txt text)
set(out "$PWD/full/w.txt")
$(cut -d'|' -f2 <<<"$calls")
X
rm -f full/w.txt
printf 'old\n' >full/w.txt && chmod 640 full/w.txt
configure
status_is "configure" 1
[ "$(grep -c 'No space left on device' .err.txt)" = 6 ] ||
  fail "configure: not six reasons in [$(content .err.txt)]"
grep -q Success .err.txt && fail "configure: [$(content .err.txt)]"
left_as "configure" full old
umount full
finish
