# FindThreads tells whether pthread.h is there (PLON_HAVE_PTHREAD_H, as libssh's config.h reads
# it) and whether pthread_create links from the library pthread (PLON_HAVE_PTHREAD_CREATE, which
# a thread header reads to choose its threads) or pthreads: 1, 1 and empty on this system, kept
# in the cache so that a second configure checks nothing, and the header's program builds;
# empty where the header cannot be included (here: the check's flags hide the system headers).
. "$TESTS/e2e/lib.sh"
mkdir src
cat >src/config.h.in <<'P'
#plondefine PLON_HAVE_PTHREAD_H
#plondefine PLON_HAVE_PTHREAD_CREATE
#plondefine PLON_HAVE_PTHREADS_CREATE
P
cat >src/threads.c <<'P'
#include "config.h"
#if defined(PLON_HAVE_PTHREAD_CREATE)
#include <pthread.h>
static void* run(void* arg) { return arg; }
int main(void)
{
  pthread_t t;
  return pthread_create(&t, 0, run, 0) || pthread_join(t, 0);
}
#else
#error A valid thread library was not found
#endif
P
cat >src/PlonLists.txt <<'P'
project(Ssh C)
set(PLON_REQUIRED_FLAGS ${FLAGS})
find_package(Threads)
configure_file(config.h.in ${PLON_BINARY_DIR}/config.h)
include_directories(${PLON_BINARY_DIR})
add_executable(threads threads.c)
target_link_libraries(threads ${PLON_THREAD_LIBS_INIT})
P
# Flags of the check | the lines of config.h | the cache entries | the program builds
while IFS='|' read -r flags h create creates entry entries builds; do
  b=b-${flags:-plain}
  mkdir "$b"
  run sh -c "cd $b && plon '-DFLAGS=$flags' ../src"
  status_is "$b" 0
  file_has "$b" "$b/config.h" "$h" "$create" "$creates"
  file_has "$b" "$b/PlonCache.txt" "$entry" $entries
  run sh -c "cd $b && plon ."
  status_is "$b again" 0
  grep -q 'pthread' .out.txt && fail "$b again: [$(content .out.txt)]"
  file_has "$b again" "$b/config.h" "$h" "$create" "$creates"
  [ "$builds" = yes ] || continue
  run make -C "$b"
  status_is "$b make" 0
  run "$b/threads"
  status_is "$b run" 0
done <<'F'
|#define PLON_HAVE_PTHREAD_H|#define PLON_HAVE_PTHREAD_CREATE|/* #undef PLON_HAVE_PTHREADS_CREATE */|PLON_HAVE_PTHREAD_H:INTERNAL=1|PLON_HAVE_PTHREAD_CREATE:INTERNAL=1 PLON_HAVE_PTHREADS_CREATE:INTERNAL=|yes
-nostdinc|/* #undef PLON_HAVE_PTHREAD_H */|/* #undef PLON_HAVE_PTHREAD_CREATE */|/* #undef PLON_HAVE_PTHREADS_CREATE */|PLON_HAVE_PTHREAD_H:INTERNAL=||no
F
finish
