# The project compatibility script "<project name>Compatibility.plon" of the modules directory
# is read at the end of language enabling; a project name holding "/" is not taken for a
# path below the modules directory.  A project that asks for compatibility with 1.4 gets the
# old C and C++ variables (PlonBackwardCompatibilityC/CXX.plon); others do not.
. "$TESTS/e2e/compilers/lib.sh"

mkdir -p .root src
cp -R "$PLON_ROOT/Modules" .root/
export PLON_ROOT=$PWD/.root
mkdir -p .root/Modules/sub .root/Compat
echo 'message(STATUS "compatibility of ${PROJECT_NAME}")' >.root/Modules/QCompatibility.plon
cp .root/Modules/QCompatibility.plon .root/Modules/sub/QCompatibility.plon
cp .root/Modules/QCompatibility.plon .root/CompatCompatibility.plon

for case in "Q|-- compatibility of Q" "sub/Q|" "../Compat|" "R|"; do
  name=${case%%|*} want=${case#*|}
  fresh
  printf '%s\n' 'plon_minimum_required(VERSION 2.8)' "project($name NONE)" >src/PlonLists.txt
  configure
  ok "$name"
  if [ -n "$want" ]; then
    out_has "$name" "$want"
  else
    out_lacks "$name" "compatibility of"
  fi
done

show='message(STATUS "int=${PLON_SIZEOF_INT} void*=${PLON_SIZEOF_VOID_P} big=${PLON_WORDS_BIGENDIAN} threads=${PLON_THREAD_LIBS} sstream=${PLON_NO_ANSI_STRING_STREAM}")'
# plon_minimum_required would raise the compatibility level: the project has none.
printf '%s\n' 'project(P C CXX)' "$show" >src/PlonLists.txt
fresh
configure -Wno-dev -DPLON_BACKWARDS_COMPATIBILITY=1.4
ok "compatibility 1.4"
out_has "compatibility 1.4" "-- int=4 void*=8 big=0 threads=-lpthread sstream=0"
# Without it the old variables stay unset, and reading them is an error that says so.
fresh
configure -Wno-dev
status_is "no compatibility" 1
out_has "no compatibility" "-- int= void*=8 big= threads= sstream="
err_has "no compatibility" \
  "An attempt was made to access a variable: PLON_SIZEOF_INT that has not been defined."
finish
