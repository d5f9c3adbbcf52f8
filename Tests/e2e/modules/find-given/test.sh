# A program the user named for a module that asks its version is the user's choice even when
# it does not answer (exits 1): given with -D, or written into the cache between configures,
# it is used as given, its version unknown, with a warning, and the cache keeps it; no other
# program on PATH replaces it.  A version request it cannot show to meet is not found, as for
# any package of unknown version, and REQUIRED stops the configure.
. "$TESTS/e2e/lib.sh"
mkdir shims
# name | program | program variable | version variable | version of the real program
rows="PythonInterp|python3|PYTHON_EXECUTABLE|PYTHON_VERSION_STRING|$(python3 -c 'import platform; print(platform.python_version())')
Perl|perl|PERL_EXECUTABLE|PERL_VERSION_STRING|$(perl -e 'printf "%vd", $^V')
Git|git|GIT_EXECUTABLE|GIT_VERSION_STRING|$(git --version | sed 's/^git version //')
Doxygen|doxygen|DOXYGEN_EXECUTABLE|DOXYGEN_VERSION|$(doxygen --version)
PkgConfig|pkg-config|PKG_CONFIG_EXECUTABLE|PKG_CONFIG_VERSION_STRING|$(pkg-config --version)"

# configure DIR ARGS...: a configure of src/ in DIR, its output in DIR.out and DIR.err.
configure()
{
  local dir=$1
  shift
  mkdir -p "$dir"
  (cd "$dir" && timeout 60 plon "$@" ../src) >"$dir.out" 2>"$dir.err"
  status=$?
}
flat() { tr '\n' ' ' <"$1" | tr -s ' '; }
# given LABEL DIR NAME SHIM VAR FOUND: the configure kept SHIM for VAR with the warning and
# without a skipping line, printed FOUND, and the cache holds SHIM.
given()
{
  local label=$1 dir=$2 name=$3 shim=$4 var=$5 found=$6
  status_is "$label" 0
  flat "$dir.err" | grep -qF -- "$shim did not answer the version question (1); it is used as given, its version unknown" ||
    fail "$label: no warning in [$(content "$dir.err")]"
  grep -q -- "Skipping" "$dir.out" && fail "$label: [$(content "$dir.out")]"
  file_has "$label" "$dir.out" "$found"
  grep -qE "^$var:[A-Z]+=$shim\$" "$dir/PlonCache.txt" ||
    fail "$label: cache [$(grep "^$var:" "$dir/PlonCache.txt")]"
}

while IFS='|' read -r name prog var vvar version; do
  shim=$PWD/shims/$prog
  printf '#!/bin/sh\nexit 1\n' >"$shim"
  chmod +x "$shim"
  real=$(command -v "$prog")
  args="-DFIND=$name -DVAR=$var -DVERSION=$vvar"

  # Given on the command line; a second configure keeps it.
  configure "d-$name" $args -D"$var=$shim"
  given "$name -D" "d-$name" "$name" "$shim" "$var" "-- found=TRUE program=$shim version="
  file_has "$name -D" "d-$name.out" "-- Found $name: $shim"
  configure "d-$name" $args
  given "$name -D again" "d-$name" "$name" "$shim" "$var" "-- found=TRUE program=$shim version="

  # Written into the cache between configures, in place of the program found.
  configure "c-$name" $args
  status_is "$name first" 0
  file_has "$name first" "c-$name.out" "-- found=TRUE program=$real version=$version"
  sed -i "s|^$var:FILEPATH=.*|$var:FILEPATH=$shim|" "c-$name/PlonCache.txt"
  configure "c-$name" $args
  given "$name cache edited" "c-$name" "$name" "$shim" "$var" "-- found=TRUE program=$shim version="
done <<<"$rows"

# A version request with the version unknown: not found, with the reason; REQUIRED stops the
# configure; the cache keeps the user's program either way.
shim=$PWD/shims/python3
args="-DVAR=PYTHON_EXECUTABLE -DVERSION=PYTHON_VERSION_STRING -DPYTHON_EXECUTABLE=$shim"
configure v "-DFIND=PythonInterp;2.7" $args
given "version asked" v PythonInterp "$shim" PYTHON_EXECUTABLE "-- found=FALSE program=$shim version="
file_has "version asked" v.out \
  "-- Could NOT find PythonInterp: version unknown, but version \"2.7\" is required"
configure r "-DFIND=PythonInterp;2.7;REQUIRED" $args
status_is "version required" 1
flat r.err | grep -qF -- 'Could NOT find PythonInterp: version unknown, but version "2.7" is required' ||
  fail "version required: [$(content r.err)]"
grep -qE "^PYTHON_EXECUTABLE:[A-Z]+=$shim\$" r/PlonCache.txt ||
  fail "version required: cache [$(grep '^PYTHON_EXECUTABLE:' r/PlonCache.txt)]"
finish
