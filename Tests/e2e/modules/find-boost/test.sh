# FindBoost against Debian's Boost and against Boost trees of this case's own: BOOST_ROOT as a
# cache entry or an environment variable searched first (an installed tree and a source tree
# with stage/lib), Boost_USE_STATIC_LIBS choosing the .a files, the release and debug library
# of a component, Boost_LIB_VERSION, a version header holding junk, a second configure after a
# change of the settings, and programs built with what was found.
. "$TESTS/e2e/lib.sh"
L=/usr/lib/$(gcc -print-multiarch)
macro() { printf '#include <boost/version.hpp>\n%s\n' "$1" | g++ -E -P -xc++ - | tail -n 1; }
bv=$(macro BOOST_VERSION)
bs="$((bv / 100000)).$((bv / 100 % 1000)).$((bv % 100))"
blv=$(macro BOOST_LIB_VERSION | tr -d '"')
fs=$L/libboost_filesystem

# An installed Boost 1.83 in f: the system's headers but for its version header, and the
# system's filesystem library under its release, debug and static names.
f=$PWD/f
mkdir -p f/include/boost f/lib
for entry in /usr/include/boost/*; do
  [ "${entry##*/}" = version.hpp ] || ln -s "$entry" f/include/boost/
done
sed "s/^#define BOOST_VERSION .*/#define BOOST_VERSION 108300/
s/^#define BOOST_LIB_VERSION .*/#define BOOST_LIB_VERSION \"1_83\"/" /usr/include/boost/version.hpp \
  >f/include/boost/version.hpp
ln -s "$fs.so" f/lib/libboost_filesystem.so
ln -s "$fs.so" f/lib/libboost_filesystem-d.so
ln -s "$fs.a" f/lib/libboost_filesystem.a
# A Boost 1.79 source tree in t, its library built into stage/lib.
t=$PWD/t
mkdir -p t/boost t/stage/lib
printf '#define BOOST_VERSION 107900\n#define BOOST_LIB_VERSION "1_79"\n' >t/boost/version.hpp
ln -s "$fs.so" t/stage/lib/libboost_filesystem.so
# A version header holding junk in j.
j=$PWD/j
mkdir -p j/include/boost
printf '#define BOOST_VERSION 99999999999\n#define BOOST_LIB_VERSION "1_99"\n' >j/include/boost/version.hpp

show="Boost_INCLUDE_DIR Boost_VERSION Boost_VERSION_STRING Boost_LIB_VERSION
Boost_FILESYSTEM_LIBRARY_RELEASE Boost_FILESYSTEM_LIBRARY_DEBUG Boost_FILESYSTEM_LIBRARY
Boost_LIBRARIES Boost_LIBRARY_DIRS"
nd=Boost_FILESYSTEM_LIBRARY_DEBUG-NOTFOUND

# configure LABEL STATUS ARGS...: a configure in b, its lines of FindBoost and of the fixture
# in lines.txt, the fatal messages flattened into one line in err.flat.
mkdir b
configure()
{
  local label=$1 want=$2
  shift 2
  (cd b && plon -DSHOW="$(echo $show | tr ' ' ';')" "$@" ../src) >.out.txt 2>.err.txt
  status=$?
  status_is "$label" "$want"
  grep -E -- '^-- (Found Boost|Could NOT find Boost|Boost_)' .out.txt >lines.txt
  tr '\n' ' ' <.err.txt | tr -s ' ' >err.flat
}
# lines_are LABEL FIRST VALUES: the found line, Boost_FOUND and the values of $show in order
# ("-" for an empty value).
lines_are()
{
  local label=$1 first=$2 found=TRUE var want
  case "$first" in "-- Could NOT"*) found=FALSE ;; esac
  set -- $3
  want="$first
-- Boost_FOUND=$found"
  for var in $show; do
    want="$want
-- $var=${1#-}"
    shift
  done
  [ "$(content lines.txt)" = "$want" ] || fail "$label: [$(content lines.txt)], wanted [$want]"
}

# label | status | BOOST_ROOT given as (cache, env or -) | root | other plon argument | FIND |
# the found line | values of $show
while IFS='|' read -r label want how root arg find first values; do
  args=(-U 'Boost_*' -U '_Boost_*' -U FIND_PACKAGE_MESSAGE_DETAILS_Boost -UBOOST_ROOT
    -UBoost_USE_STATIC_LIBS -DFIND="$find")
  [ "$arg" = - ] || args+=("$arg")
  [ "$how" = cache ] && args+=(-DBOOST_ROOT="$root")
  if [ "$how" = env ]; then
    BOOST_ROOT=$root configure "$label" "$want" "${args[@]}"
  else
    configure "$label" "$want" "${args[@]}"
  fi
  if [ "$want" = 0 ]; then
    lines_are "$label" "$first" "$values"
    [ -s .err.txt ] && fail "$label: stderr [$(content .err.txt)]"
  else
    grep -qF -- "$first" err.flat || fail "$label: no [$first] in [$(content err.flat)]"
  fi
done <<T
system|0|-|-|-|COMPONENTS;filesystem|-- Found Boost: /usr/include (found version "$bs")|/usr/include $bv $bs $blv $fs.so $nd $fs.so $fs.so $L
system static|0|-|-|-DBoost_USE_STATIC_LIBS=ON|COMPONENTS;filesystem|-- Found Boost: /usr/include (found version "$bs")|/usr/include $bv $bs $blv $fs.a $nd $fs.a $fs.a $L
root entry|0|cache|$f|-|1.80;COMPONENTS;filesystem|-- Found Boost: $f/include (found version "1.83.0")|$f/include 108300 1.83.0 1_83 $f/lib/libboost_filesystem.so $f/lib/libboost_filesystem-d.so optimized;$f/lib/libboost_filesystem.so;debug;$f/lib/libboost_filesystem-d.so optimized;$f/lib/libboost_filesystem.so;debug;$f/lib/libboost_filesystem-d.so $f/lib
root environment|0|env|$f|-|1.80;COMPONENTS;filesystem|-- Found Boost: $f/include (found version "1.83.0")|$f/include 108300 1.83.0 1_83 $f/lib/libboost_filesystem.so $f/lib/libboost_filesystem-d.so optimized;$f/lib/libboost_filesystem.so;debug;$f/lib/libboost_filesystem-d.so optimized;$f/lib/libboost_filesystem.so;debug;$f/lib/libboost_filesystem-d.so $f/lib
root static|0|cache|$f|-DBoost_USE_STATIC_LIBS=ON|COMPONENTS;filesystem|-- Found Boost: $f/include (found version "1.83.0")|$f/include 108300 1.83.0 1_83 $f/lib/libboost_filesystem.a $nd $f/lib/libboost_filesystem.a $f/lib/libboost_filesystem.a $f/lib
source tree|0|cache|$t|-|COMPONENTS;filesystem|-- Found Boost: $t (found version "1.79.0")|$t 107900 1.79.0 1_79 $t/stage/lib/libboost_filesystem.so $nd $t/stage/lib/libboost_filesystem.so $t/stage/lib/libboost_filesystem.so $t/stage/lib
junk version|0|-|-|-DBoost_INCLUDE_DIR=$j/include|COMPONENTS;filesystem|-- Found Boost: $j/include|$j/include - - 1_99 $fs.so $nd $fs.so $fs.so $L
junk version asked|0|-|-|-DBoost_INCLUDE_DIR=$j/include|1.40;COMPONENTS;filesystem|-- Could NOT find Boost: version unknown, but version "1.40" is required|$j/include - - 1_99 $fs.so $nd $fs.so - -
junk version required|1|-|-|-DBoost_INCLUDE_DIR=$j/include|1.40;REQUIRED|Could NOT find Boost: version unknown, but version "1.40" is required||
T

# In one tree: a new BOOST_ROOT, or a new Boost_USE_STATIC_LIBS, is searched again; no change
# keeps what the cache holds.
while IFS='|' read -r label arg include release; do
  configure "$label" 0 -DFIND="COMPONENTS;filesystem" $arg
  grep -qxF -- "-- Boost_INCLUDE_DIR=$include" lines.txt &&
    grep -qxF -- "-- Boost_FILESYSTEM_LIBRARY_RELEASE=$release" lines.txt ||
    fail "$label: $(content lines.txt)"
done <<T
root given|-DBOOST_ROOT=$f|$f/include|$f/lib/libboost_filesystem.so
root kept|-DKEEP=1|$f/include|$f/lib/libboost_filesystem.so
root dropped|-UBOOST_ROOT|/usr/include|$fs.so
static|-DBoost_USE_STATIC_LIBS=ON|/usr/include|$fs.a
static kept|-DKEEP=1|/usr/include|$fs.a
shared|-DBoost_USE_STATIC_LIBS=OFF|/usr/include|$fs.so
release chosen|-DBoost_FILESYSTEM_LIBRARY_RELEASE=$f/lib/libboost_filesystem.so|/usr/include|$f/lib/libboost_filesystem.so
T

# A program built with the static library carries it; one built with the release and debug
# libraries of BOOST_ROOT links the one of its build type.
rm -rf b && mkdir b
configure "static build" 0 -DFIND="COMPONENTS;filesystem" -DBoost_USE_STATIC_LIBS=ON -DBUILD=ON
run make -C b
status_is "static make" 0
[ "$(b/fs)" = "file.txt $blv" ] || fail "static run: [$(b/fs)]"
ldd b/fs | grep -q libboost && fail "static run: linked to $(ldd b/fs | grep libboost)"
for type in Debug Release; do
  rm -rf b && mkdir b
  configure "$type build" 0 -DFIND="COMPONENTS;filesystem" -DBOOST_ROOT="$f" -DBUILD=ON \
    -DPLON_BUILD_TYPE=$type
  run make -C b VERBOSE=1
  status_is "$type make" 0
  want=libboost_filesystem.so
  [ $type = Debug ] && want=libboost_filesystem-d.so
  grep -q -- " $f/lib/$want " .out.txt || fail "$type make: no $want linked [$(content .out.txt)]"
  [ "$(b/fs)" = "file.txt 1_83" ] || fail "$type run: [$(b/fs)]"
done
finish
