# Every find module that runs the program it found to ask its version, against a candidate
# first on PATH that never answers: each configure ends within seconds, the candidate is
# skipped with the reason and the next one is found; QUIET prints no skipping line; a hung
# candidate that is the only one leaves the package not found; no hung process outlives the
# configure.
. "$TESTS/e2e/lib.sh"
mkdir shims root root/usr root/usr/bin
real() { command -v "$1"; }
# name | program | version variable | its value | hide
rows="PythonInterp|python3|PYTHON_VERSION_STRING|$(python3 -c 'import platform; print(platform.python_version())')|
Perl|perl|PERL_VERSION_STRING|$(perl -e 'printf "%vd", $^V')|
Git|git|GIT_VERSION_STRING|$(git --version | sed 's/^git version //')|
Doxygen|doxygen|DOXYGEN_VERSION|$(doxygen --version)|
PkgConfig|pkg-config|PKG_CONFIG_VERSION_STRING|$(pkg-config --version)|
Perl;QUIET|perl|PERL_VERSION_STRING|$(perl -e 'printf "%vd", $^V')|
Perl|perl|PERL_VERSION_STRING||1
PythonInterp|python3|PYTHON_VERSION_STRING||1"
declare -A path
while IFS='|' read -r find prog var version hide; do
  path[$prog]=$(real "$prog")
  printf '#!/bin/sh\nsleep 120\n' >"shims/$prog"
  cp "shims/$prog" "root/usr/bin/$prog"
done <<<"$rows"
chmod +x shims/* root/usr/bin/*

# The configures run side by side, each in its own tree; a configure that hangs is ended by
# timeout, well after the few seconds that each candidate is given.
i=0
while IFS='|' read -r find prog var version hide; do
  i=$((i + 1))
  mkdir "b$i"
  (
    SECONDS=0
    cd "b$i" && PATH=$PWD/../shims:$PATH PL_TEST_MARK=$case_mark timeout 60 \
      plon -DFIND="$find" -DVERSION="$var" ${hide:+-DHIDE="$PWD/../root"} ../src >../out$i.txt 2>&1
    echo "$? $SECONDS" >../rc$i.txt
  ) &
done <<<"$rows"
wait

i=0
while IFS='|' read -r find prog var version hide; do
  i=$((i + 1))
  label="$find${hide:+ hidden}"
  name=${find%%;*}
  read -r rc seconds <"rc$i.txt"
  [ "$rc" = 0 ] || fail "$label: status $rc: $(content "out$i.txt")"
  [ "$seconds" -lt 30 ] || fail "$label: the configure took $seconds seconds"
  lines=$(grep -vE -- '^-- (Configuring|Generating|Build files)' "out$i.txt")
  if [ -n "$hide" ]; then
    want="-- Skipping $PWD/root/usr/bin/$prog: it does not run (Process terminated due to timeout)
-- Could NOT find $name (missing: ${var%%_VERSION*}_EXECUTABLE)
-- ${name}_FOUND=FALSE $var="
  elif [ "$find" != "$name" ]; then
    want="-- ${name}_FOUND=TRUE $var=$version"
  else
    want="-- Skipping $PWD/shims/$prog: it does not run (Process terminated due to timeout)
-- Found $name: ${path[$prog]} (found version \"$version\")
-- ${name}_FOUND=TRUE $var=$version"
  fi
  [ "$lines" = "$want" ] || fail "$label: [$lines], wanted [$want]"
done <<<"$rows"

left=$(marked_survivors)
if [ -n "$left" ]; then
  fail "processes left running: $(ps -o pid=,args= -p "$(echo $left | tr ' ' ,)")"
  kill $left 2>/dev/null
fi
finish
