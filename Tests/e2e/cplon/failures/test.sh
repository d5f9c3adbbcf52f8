# What fails is shown and ends the program with status 1: a cache that cannot be read (with its
# reasons, once the terminal is back), start-up checks that refuse the source directory, and a
# generate that reports errors.  A configure refused later is shown and the form goes on.
. "$TESTS/e2e/cplon/lib.sh"
top=$PWD
mkdir one two bld damaged missing
printf 'plon_minimum_required(VERSION 2.8)\nproject(One NONE)\n' >one/PlonLists.txt
printf 'plon_minimum_required(VERSION 2.8)\nproject(Two C)\nadd_executable(odd "odd%%name.c")\n' \
  >two/PlonLists.txt
echo 'int main(void) { return 0; }' >'two/odd%name.c'

# A cache with a NUL byte is neither used nor saved over.
printf 'KEPT:STRING=x\nBROKEN\0LINE\n' >damaged/PlonCache.txt
cp damaged/PlonCache.txt cache.before
screen_start 80 24 "$top/damaged" cplon ../one
wait_exit "damaged cache" "$top/damaged" 1
grep -qF "Parse error in cache file $top/damaged/PlonCache.txt:2." damaged/.stderr ||
  fail "damaged cache: no reason in [$(content damaged/.stderr)]"
[ "$(tail -n 1 damaged/.stderr)" = "Error running plon::LoadCache().  Aborting." ] ||
  fail "damaged cache: stderr ends [$(tail -n 1 damaged/.stderr)]"
cmp -s damaged/PlonCache.txt cache.before || fail "damaged cache was changed"

# A source directory without PlonLists.txt: the message screen, then the end.
screen_start 200 24 "$top/missing" cplon ../missing-source
wait_for "missing source" "Errors occurred during the last pass."
wait_for "missing source: reason" "does not exist."
keys e
wait_exit "missing source" "$top/missing" 1

# A tree configured from one source directory, opened with another.
(cd bld && plon ../one >/dev/null 2>&1) || fail "configure of one failed"
screen_start 200 24 "$top/bld" cplon ../two
wait_for "other source" "Errors occurred during the last pass."
wait_for "other source: reason" "/one/PlonLists.txt\" used to generate cache."
keys e
wait_exit "other source" "$top/bld" 1
grep -qx "PLON_HOME_DIRECTORY:INTERNAL=$top/one" bld/PlonCache.txt ||
  fail "the cache names [$(grep PLON_HOME_DIRECTORY bld/PlonCache.txt)]"

# The source directory loses its PlonLists.txt while cplon runs: the refused configure is shown,
# then the form again, which goes on working.
mkdir gone
screen_start 200 24 "$top/gone" cplon ../one
wait_for "gone: start" "EMPTY CACHE"
keys c
wait_for "gone: configured" " PLON_BUILD_TYPE " 60
mv one/PlonLists.txt one/moved.txt
keys c
wait_for "gone: refused" "does not appear to contain PlonLists.txt."
keys e
wait_for "gone: form again" " PLON_BUILD_TYPE "
wait_for "gone: keys again" "Press [q] to quit without generating"
mv one/moved.txt one/PlonLists.txt
keys c
wait_for "gone: generate offered" "Press [g] to generate and exit" 60
keys q
wait_exit "gone" "$top/gone" 0

# Configure passes, generate refuses a file name: the errors, then status 1.
rm -rf bld && mkdir bld
screen_start 200 24 "$top/bld" cplon ../two
wait_for "start" "EMPTY CACHE"
keys c
wait_for "configured" " PLON_BUILD_TYPE " 60
keys c
wait_for "generate offered" "Press [g] to generate and exit" 60
keys g
wait_for "generate errors" "Errors occurred during the last pass."
wait_for "generate error text" "cannot be used in a makefile"
keys e
wait_exit "failed generate" "$top/bld" 1
finish
