# FindThreads where the C library alone does not link a program calling pthread_create: each
# stand-in compiler links such a program only when it is given one word, and the module finds
# that word (its tries, in order: nothing, -lpthread, -lpthreads, -pthread), so that a program
# linking PLON_THREAD_LIBS_INIT builds and runs, and tells which of the libraries pthread and
# pthreads link it (PLON_HAVE_PTHREAD_CREATE, PLON_HAVE_PTHREADS_CREATE).  A compiler that
# links threads no way leaves Threads not found, without errors.
. "$TESTS/e2e/lib.sh"
mkdir src
cat >src/PlonLists.txt <<'P'
plon_minimum_required(VERSION 2.6)
project(T C)
find_package(Threads)
message(STATUS "threads: [${PLON_THREAD_LIBS_INIT}] ${Threads_FOUND} [${PLON_HAVE_THREADS_LIBRARY}] [${PLON_HAVE_PTHREAD_CREATE}] [${PLON_HAVE_PTHREADS_CREATE}]")
if(Threads_FOUND)
  add_executable(p main.c)
  target_link_libraries(p ${PLON_THREAD_LIBS_INIT})
endif()
P
cat >src/main.c <<'P'
#include <pthread.h>
#include <stdio.h>
static void* run(void* arg) { puts((const char*)arg); return 0; }
int main(void)
{
  pthread_t t;
  if (pthread_create(&t, 0, run, "from a thread") != 0) return 1;
  return pthread_join(t, 0);
}
P
# A library "pthreads", found through gcc's LIBRARY_PATH; the stand-in links pthread_create
# when it is named.
mkdir libs
printf 'int plon_pthreads;\n' >libs/pthreads.c
cc -shared -fPIC -Wl,-soname,libpthreads.so -o libs/libpthreads.so libs/pthreads.c ||
  fail "fixture: libpthreads.so"
export LIBRARY_PATH=$PWD/libs LD_LIBRARY_PATH=$PWD/libs
# Label | the word the compiler needs (a case pattern) | PLON_THREAD_LIBS_INIT | Threads_FOUND |
# PLON_HAVE_THREADS_LIBRARY | PLON_HAVE_PTHREAD_CREATE | PLON_HAVE_PTHREADS_CREATE
while IFS='|' read -r label word libs found library create creates; do
  b=b-$label
  mkdir -p "cc-$label" "$b"
  cat >"cc-$label/cc" <<E
#!/bin/sh
link=1 threads=0
for a in "\$@"; do
  case "\$a" in -c | -E | -S) link=0 ;; esac
  case "\$a" in $word) threads=1 ;; esac
done
if [ \$link = 1 ] && [ \$threads = 0 ]; then
  for a in "\$@"; do
    case "\$a" in *.o) grep -q pthread_create "\$a" && { echo "undefined reference to pthread_create" >&2; exit 1; } ;; esac
  done
fi
exec gcc "\$@"
E
  chmod +x "cc-$label/cc"
  run sh -c "cd $b && CC=$PWD/cc-$label/cc plon ../src"
  status_is "$label" 0
  out_has "$label" "-- threads: [$libs] $found [$library] [$create] [$creates]"
  grep -q 'Error' .out.txt .err.txt && fail "$label: [$(content .out.txt)] [$(content .err.txt)]"
  [ "$found" = TRUE ] || continue
  run make -C "$b"
  status_is "$label make" 0
  run "$b/p"
  stdout_is "$label run" "from a thread
"
done <<'F'
libc|*||TRUE||1|1
lpthread|-lpthread|-lpthread|TRUE|1|1|
lpthreads|-lpthreads|-lpthreads|TRUE|1||1
pthread|-pthread|-pthread|TRUE|1||
none|-never||FALSE|||
F
finish
