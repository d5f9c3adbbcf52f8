# A copy whose temporary cannot be given its mode or its time (the file system refuses chmod or
# utime, made here by a preloaded library that refuses them on names holding ".tmp.") fails with
# that message and the system's reason, and keeps the old file: the rename comes after the mode
# and the time are set.  No temporary is left.  The mode of an installed file that is up to date,
# or of a directory, that another user owns is refused for real.
. "$TESTS/e2e/lib.sh"
mkdir src
printf 'new contents\n' >src/f.txt
cat >refuse.c <<'X'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <utime.h>

static int refused(const char* path, const char* call)
{
  const char* which = getenv("REFUSE");
  return which && strcmp(which, call) == 0 && strstr(path, ".tmp.") != NULL;
}

int chmod(const char* path, mode_t mode)
{
  if (refused(path, "chmod")) {
    errno = EPERM;
    return -1;
  }
  return ((int (*)(const char*, mode_t))dlsym(RTLD_NEXT, "chmod"))(path, mode);
}

int utime(const char* path, const struct utimbuf* times)
{
  if (refused(path, "utime")) {
    errno = EPERM;
    return -1;
  }
  return ((int (*)(const char*, const struct utimbuf*))dlsym(RTLD_NEXT, "utime"))(path, times);
}
X
gcc -shared -fPIC -o refuse.so refuse.c -ldl || fail "the library does not build"

# label | refused call | script | message
while IFS='|' read -r label call script message; do
  rm -rf d && mkdir d
  printf 'old\n' >d/f.txt
  touch -d 2000-01-01 d/f.txt
  printf '%s\n' "$script" >call.plon
  REFUSE=$call LD_PRELOAD=$PWD/refuse.so run plon -P call.plon
  status_is "$label" 1
  tr -s ' \n' '  ' <.err.txt | grep -qF "$message \"$PWD/d/f.txt\": Operation not permitted" ||
    fail "$label: stderr [$(content .err.txt)]"
  [ "$(content d/f.txt)" = old ] || fail "$label: d/f.txt holds [$(content d/f.txt)]"
  [ "$(ls d)" = f.txt ] || fail "$label: left [$(ls d)]"
done <<X
file(INSTALL), chmod refused|chmod|file(INSTALL DESTINATION $PWD/d TYPE FILE FILES src/f.txt)|INSTALL cannot set permissions on
file(INSTALL), utime refused|utime|file(INSTALL DESTINATION $PWD/d TYPE FILE FILES src/f.txt)|INSTALL cannot set modification time on
file(COPY), chmod refused|chmod|file(COPY src/f.txt DESTINATION d)|COPY cannot set permissions on
file(COPY), utime refused|utime|file(COPY src/f.txt DESTINATION d)|COPY cannot set modification time on
X

# Run by nobody in a directory it may write: root's copy of the file, dated as the source, or
# root's directory, is up to date and only its mode is set.
chmod 755 src && chmod 644 src/f.txt
# label | what root's is | script | message
while IFS='|' read -r label entry script message; do
  rm -rf d && mkdir d && chmod 777 d
  cp -p src/f.txt d/f.txt
  [ "$entry" = directory ] && mkdir d/src
  printf '%s\n' "$script" >call.plon
  chmod 644 call.plon
  run plon_as_nobody -P call.plon
  status_is "$label" 1
  tr -s ' \n' '  ' <.err.txt | grep -qF "$message: Operation not permitted" ||
    fail "$label: stderr [$(content .err.txt)]"
  [ "$(content d/f.txt)" = "new contents" ] || fail "$label: d/f.txt holds [$(content d/f.txt)]"
done <<X
file(INSTALL) of root's file|file|file(INSTALL DESTINATION $PWD/d TYPE FILE PERMISSIONS OWNER_READ FILES src/f.txt)|INSTALL cannot set permissions on "$PWD/d/f.txt"
file(COPY) of root's file|file|file(COPY src/f.txt DESTINATION d FILE_PERMISSIONS OWNER_READ)|COPY cannot set permissions on "$PWD/d/f.txt"
file(INSTALL) into root's directory|directory|file(INSTALL DESTINATION $PWD/d TYPE DIRECTORY FILES src)|INSTALL cannot set permissions on "$PWD/d/src"
X
finish
