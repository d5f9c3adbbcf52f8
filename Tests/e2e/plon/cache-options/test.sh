# -N loads a build tree's cache without configuring; -L, -LA, -LH and -LAH list it; -D and -U
# change it in memory only.
. "$TESTS/e2e/lib.sh"

mkdir src bld
: >src/PlonLists.txt
src=$(cd src && pwd)
cat >bld/PlonCache.txt <<X
//Where the sources are
PLON_HOME_DIRECTORY:INTERNAL=$src
//A plain setting
ALPHA:STRING=one
//A switch
BETA:BOOL=ON
//Hidden unless asked for
GAMMA:PATH=/opt/g
GAMMA-ADVANCED:INTERNAL=1
UNSET_TYPE:UNINITIALIZED=u
FOO_A:STRING=a
FOO_B:FILEPATH=b
XFOO:STRING=x
X
cp bld/PlonCache.txt cache.orig
cd bld

check "-L" 0 "-- Cache values
ALPHA:STRING=one
BETA:BOOL=ON
FOO_A:STRING=a
FOO_B:FILEPATH=b
XFOO:STRING=x
" "" plon -N -L .

check "-LA" 0 "-- Cache values
ALPHA:STRING=one
BETA:BOOL=ON
FOO_A:STRING=a
FOO_B:FILEPATH=b
GAMMA:PATH=/opt/g
XFOO:STRING=x
" "" plon -N -LA .

run plon -N -LAH .
[ "$status" = 0 ] || fail "-LAH: status $status"
is_text .out.txt "-- Cache values
// A plain setting
ALPHA:STRING=one

// A switch
BETA:BOOL=ON

// 
FOO_A:STRING=a

// 
FOO_B:FILEPATH=b

// Hidden unless asked for
GAMMA:PATH=/opt/g

// 
XFOO:STRING=x

" || fail "-LAH [$(content .out.txt)]"

check "-LH" 0 "-- Cache values
// A plain setting
ALPHA:STRING=one

// A switch
BETA:BOOL=ON

// 
FOO_A:STRING=a

// 
FOO_B:FILEPATH=b

// 
XFOO:STRING=x

" "" plon -N -LH .

# A pattern must match the whole name; -D adds and replaces, in command-line order.
check "-U and -D" 0 "-- Cache values
ALPHA:STRING=changed
BETA:BOOL=ON
NEW:BOOL=OFF
XFOO:STRING=x
" "" plon -N -L -U 'FOO*' -DALPHA:STRING=changed -D NEW:BOOL=OFF .

check "-U with ?" 0 "-- Cache values
ALPHA:STRING=one
BETA:BOOL=ON
XFOO:STRING=x
" "" plon -N -L -U 'FOO_?' .

cmp -s PlonCache.txt ../cache.orig || fail "view-only run wrote the cache"

# The source directory is the one the cache names, whatever directory is given.
printf 'message("preload of the source tree")\n' >../src/PreLoad.plon
printf 'message("preload of the build tree")\n' >PreLoad.plon
check "preload scripts" 0 "" "preload of the source tree
preload of the build tree
" plon -N .

check "-D without a value" 1 "" "Plon Error: -D must be followed with VAR=VALUE.
Plon Error: Problem processing arguments. Aborting.

" plon -N . -D
run plon -N -L . -D 'no equals sign'
[ "$status" = 1 ] || fail "unparsable -D: status $status"
grep -qx 'Parse error in command line argument: -D' .err.txt &&
  grep -qx 'Should be: VAR:type=value' .err.txt || fail "unparsable -D: [$(content .err.txt)]"
grep -qx -- '-- Cache values' .out.txt || fail "the listing follows a failed run"

finish
