/* Preloaded by kill_while_writing (leftover-lib.sh): the first creating open of a temporary
   of a file named $HOLD_NAME ("$HOLD_NAME.tmp." and a part without a dot) writes the temporary's path to the
   file $HOLD_NOTE and waits there until the process is killed.  Preloaded by refusing, with
   $HOLD_REFUSE set: every creating open of such a temporary fails, Permission denied. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int is_temporary(const char* path)
{
  const char* name = getenv("HOLD_NAME");
  const char* base = strrchr(path, '/');
  base = base ? base + 1 : path;
  return name && strncmp(base, name, strlen(name)) == 0 &&
    strncmp(base + strlen(name), ".tmp.", 5) == 0 && !strchr(base + strlen(name) + 5, '.');
}

static void hold(const char* path)
{
  const char* note = getenv("HOLD_NOTE");
  char part[4096];
  if (!note || !is_temporary(path)) {
    return;
  }
  snprintf(part, sizeof(part), "%s.part", note);
  FILE* f = fopen(part, "w");
  if (f) {
    fprintf(f, "%s\n", path);
    fclose(f);
    rename(part, note);
  }
  for (;;) {
    pause();
  }
}

static int create(const char* real, const char* path, int flags, va_list args)
{
  mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
  const char* refuse = getenv("HOLD_REFUSE");
  if ((flags & O_CREAT) && refuse && *refuse && is_temporary(path)) {
    errno = EACCES;
    return -1;
  }
  int fd = ((int (*)(const char*, int, mode_t))dlsym(RTLD_NEXT, real))(path, flags, mode);
  if (fd >= 0 && (flags & O_CREAT)) {
    hold(path);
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
