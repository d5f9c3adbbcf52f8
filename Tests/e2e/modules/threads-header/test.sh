# FindThreads tells whether pthread.h is there (PLON_HAVE_PTHREAD_H, as libssh's config.h reads
# it): 1 on this system, kept in the cache so that a second configure checks nothing; empty
# where the header cannot be included (here: the check's flags hide the system headers).
. "$TESTS/e2e/lib.sh"
mkdir src
cat >src/config.h.in <<'P'
#plondefine PLON_HAVE_PTHREAD_H
P
cat >src/PlonLists.txt <<'P'
project(Ssh C)
set(PLON_REQUIRED_FLAGS ${FLAGS})
find_package(Threads)
configure_file(config.h.in ${PLON_BINARY_DIR}/config.h)
P
# Flags of the check | the line of config.h | the cache entry
while IFS='|' read -r flags line entry; do
  b=b-${flags:-plain}
  mkdir "$b"
  run sh -c "cd $b && plon '-DFLAGS=$flags' ../src"
  status_is "$b" 0
  file_has "$b" "$b/config.h" "$line"
  file_has "$b" "$b/PlonCache.txt" "$entry"
  run sh -c "cd $b && plon ."
  status_is "$b again" 0
  grep -q 'pthread' .out.txt && fail "$b again: [$(content .out.txt)]"
  file_has "$b again" "$b/config.h" "$line"
done <<'F'
|#define PLON_HAVE_PTHREAD_H|PLON_HAVE_PTHREAD_H:INTERNAL=1
-nostdinc|/* #undef PLON_HAVE_PTHREAD_H */|PLON_HAVE_PTHREAD_H:INTERNAL=
F
finish
