# FindBoost against Debian's Boost and against Boost trees of this case's own: BOOST_ROOT as a
# cache entry or an environment variable searched first (an installed tree and a source tree
# with stage/lib), Boost_USE_STATIC_LIBS choosing the .a files, the release and debug library
# of a component, Boost_LIB_VERSION, version headers holding junk or being no file to read, two
# calls in one directory, a second configure after a change of the settings, and programs built
# with what was found.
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
# One in k whose BOOST_VERSION has ten digits, too many for the 32 bits its parts are computed
# in, and no BOOST_LIB_VERSION.
k=$PWD/k
mkdir -p k/include/boost
printf '#define BOOST_VERSION 9999999999\n' >k/include/boost/version.hpp
# Installations whose version header is no file to read: a pipe in p, a link to a device in z,
# a file nobody may read in u (for a configure as nobody).
p=$PWD/p z=$PWD/z u=$PWD/u
for root in p z u; do
  mkdir -p $root/include/boost $root/lib
  ln -s "$fs.so" $root/lib/libboost_filesystem.so
done
mkfifo p/include/boost/version.hpp
ln -s /dev/zero z/include/boost/version.hpp
cp t/boost/version.hpp u/include/boost/version.hpp
chmod 0 u/include/boost/version.hpp

show="Boost_INCLUDE_DIR Boost_VERSION Boost_VERSION_STRING Boost_LIB_VERSION
Boost_FILESYSTEM_LIBRARY_RELEASE Boost_FILESYSTEM_LIBRARY_DEBUG Boost_FILESYSTEM_LIBRARY
Boost_LIBRARIES Boost_LIBRARY_DIRS"
nd=Boost_FILESYSTEM_LIBRARY_DEBUG-NOTFOUND

# configure LABEL STATUS ARGS...: a configure in b by $plon, its lines of FindBoost and of the
# fixture in lines.txt, the fatal messages flattened into one line in err.flat.  A configure
# that waits on a pipe ends, failed, after two minutes.
plon="timeout 120 plon"
mkdir b
configure()
{
  local label=$1 want=$2
  shift 2
  (cd b && $plon -DSHOW="$(echo $show | tr ' ' ';')" "$@" ../src) >.out.txt 2>.err.txt
  status=$?
  status_is "$label" "$want"
  grep -E -- '^-- (Found Boost|Could NOT find Boost|Boost_)' .out.txt >lines.txt
  tr '\n' ' ' <.err.txt | tr -s ' ' >err.flat
}
# call_lines FIRST VALUES: the lines of one call: the found line, Boost_FOUND and the values
# of $show in order ("-" for an empty value).
call_lines()
{
  local first=$1 found=TRUE var
  case "$first" in "-- Could NOT"*) found=FALSE ;; esac
  set -- $2
  printf '%s\n' "$first" "-- Boost_FOUND=$found"
  for var in $show; do
    printf '%s\n' "-- $var=${1#-}"
    shift
  done
}
# lines_are LABEL WANT: lines.txt holds WANT, and the configure printed no error.
lines_are()
{
  [ "$(content lines.txt)" = "$2" ] || fail "$1: [$(content lines.txt)], wanted [$2]"
  [ -s .err.txt ] && fail "$1: stderr [$(content .err.txt)]"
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
    lines_are "$label" "$(call_lines "$first" "$values")"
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
ten digits|0|-|-|-DBoost_INCLUDE_DIR=$k/include|COMPONENTS;filesystem|-- Found Boost: $k/include|$k/include - - - $fs.so $nd $fs.so $fs.so $L
pipe header|0|cache|$p|-|COMPONENTS;filesystem|-- Found Boost: $p/include|$p/include - - - $p/lib/libboost_filesystem.so $nd $p/lib/libboost_filesystem.so $p/lib/libboost_filesystem.so $p/lib
device header|0|env|$z|-|COMPONENTS;filesystem|-- Found Boost: $z/include|$z/include - - - $z/lib/libboost_filesystem.so $nd $z/lib/libboost_filesystem.so $z/lib/libboost_filesystem.so $z/lib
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

# A second call in the directory, on k's header, reports none of the first call's version.
configure "twice" 0 -U 'Boost_*' -U '_Boost_*' -U FIND_PACKAGE_MESSAGE_DETAILS_Boost \
  -DFIND="COMPONENTS;filesystem" -DBOOST_ROOT="$f" -DAGAIN="$k"
lines_are "twice" "$(call_lines "-- Found Boost: $f/include (found version \"1.83.0\")" \
  "$f/include 108300 1.83.0 1_83 $f/lib/libboost_filesystem.so $f/lib/libboost_filesystem-d.so optimized;$f/lib/libboost_filesystem.so;debug;$f/lib/libboost_filesystem-d.so optimized;$f/lib/libboost_filesystem.so;debug;$f/lib/libboost_filesystem-d.so $f/lib"
  call_lines "-- Found Boost: $k/include" "$k/include - - - $fs.so $nd $fs.so $fs.so $L")"

# Run as nobody, who may not read u's version header: the headers stay those of BOOST_ROOT.
rm -rf b && mkdir b && chmod 777 b && chmod 755 .
plon=plon_as_nobody configure "unreadable header" 0 -DFIND="COMPONENTS;filesystem" \
  -DBOOST_ROOT="$u"
lines_are "unreadable header" "$(call_lines "-- Found Boost: $u/include" \
  "$u/include - - - $u/lib/libboost_filesystem.so $nd $u/lib/libboost_filesystem.so $u/lib/libboost_filesystem.so $u/lib")"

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
