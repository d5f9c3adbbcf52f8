# A copy whose temporary cannot be given its mode or its time (the file system refuses chmod or
# utime, made here by a preloaded library that refuses them on names holding ".tmp.") fails with
# that message and keeps the old file: the rename comes after the mode and the time are set.
# No temporary is left.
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
  tr -s ' \n' '  ' <.err.txt | grep -qF "$message \"$PWD/d/f.txt\"" ||
    fail "$label: stderr [$(content .err.txt)]"
  [ "$(content d/f.txt)" = old ] || fail "$label: d/f.txt holds [$(content d/f.txt)]"
  [ "$(ls d)" = f.txt ] || fail "$label: left [$(ls d)]"
done <<X
file(INSTALL), chmod refused|chmod|file(INSTALL DESTINATION $PWD/d TYPE FILE FILES src/f.txt)|INSTALL cannot set permissions on
file(INSTALL), utime refused|utime|file(INSTALL DESTINATION $PWD/d TYPE FILE FILES src/f.txt)|INSTALL cannot set modification time on
file(COPY), chmod refused|chmod|file(COPY src/f.txt DESTINATION d)|COPY cannot set permissions on
file(COPY), utime refused|utime|file(COPY src/f.txt DESTINATION d)|COPY cannot set modification time on
X
finish
