# An install held in the moment after it made its temporary (before it locked a copy's, before
# it renamed a link's: a preloaded library waits there once) while another
# install of the same files runs whole: the other one's removal of killed runs' leftovers takes
# the held temporary for one, yet both installs succeed and leave nothing beside the files.
. "$TESTS/e2e/lib.sh"
mkdir src
printf 'contents\n' >src/f.txt
ln -s f.txt src/l.txt
cat >src/PlonLists.txt <<'X'
plon_minimum_required(VERSION 2.8)
project(held NONE)
install(FILES f.txt l.txt DESTINATION share)
X
mkdir build
(cd build && plon -DPLON_INSTALL_PREFIX="$PWD/../inst" ../src) >configure.log 2>&1 ||
  fail "configure: $(content configure.log)"
cat >hold.c <<'X'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The first time the call named by HOLD meets a temporary, tells so by the file "held" and
   waits for the file "go" (two minutes at most). */
static void hold(const char* call, const char* path)
{
  static int done;
  const char* which = getenv("HOLD");
  char name[4096];
  if (done || !which || strcmp(which, call) != 0 || !strstr(path, ".tmp.")) {
    return;
  }
  done = 1;
  snprintf(name, sizeof(name), "%s/held", getenv("HOLD_DIR"));
  close(open(name, O_WRONLY | O_CREAT, 0644));
  snprintf(name, sizeof(name), "%s/go", getenv("HOLD_DIR"));
  for (int i = 0; i < 12000 && access(name, F_OK) != 0; ++i) {
    usleep(10000);
  }
}

/* The creating open, under either of its names. */
static int create(const char* real, const char* path, int flags, va_list args)
{
  mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
  int fd = ((int (*)(const char*, int, mode_t))dlsym(RTLD_NEXT, real))(path, flags, mode);
  if (fd >= 0 && (flags & O_CREAT)) {
    hold("open", path);
  }
  return fd;
}

int open(const char* path, int flags, ...)
{
  va_list args;
  va_start(args, flags);
  int fd = create("open", path, flags, args);
  va_end(args);
  return fd;
}

int open64(const char* path, int flags, ...)
{
  va_list args;
  va_start(args, flags);
  int fd = create("open64", path, flags, args);
  va_end(args);
  return fd;
}

int symlink(const char* target, const char* path)
{
  int result = ((int (*)(const char*, const char*))dlsym(RTLD_NEXT, "symlink"))(target, path);
  if (result == 0) {
    hold("symlink", path);
  }
  return result;
}
X
gcc -shared -fPIC -o hold.so hold.c -ldl || fail "the library does not build"

# label | the call held
while IFS='|' read -r label call; do
  rm -rf inst held go
  HOLD=$call HOLD_DIR=$PWD LD_PRELOAD=$PWD/hold.so make -C build install >one.log 2>&1 &
  one=$!
  until [ -e held ] || ! kill -0 "$one" 2>/dev/null; do
    sleep 0.01
  done
  [ -e held ] || fail "$label: the first install was not held: $(tail -5 one.log)"
  make -C build install >two.log 2>&1 || fail "$label: the second install failed: $(tail -5 two.log)"
  touch go
  wait "$one" || fail "$label: the held install failed: $(tail -5 one.log)"
  [ "$(content inst/share/f.txt)" = contents ] || fail "$label: f.txt holds [$(content inst/share/f.txt)]"
  [ "$(readlink inst/share/l.txt)" = f.txt ] || fail "$label: l.txt is not the link"
  [ "$(ls -A inst/share | paste -sd' ')" = "f.txt l.txt" ] ||
    fail "$label: left [$(ls -A inst/share | paste -sd' ')]"
done <<X
a copy held before its lock|open
a link held before its rename|symlink
X
finish
