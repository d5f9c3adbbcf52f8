# The build types give their flags on the compile and link lines (VERBOSE=1), for C and C++
# alike; the flags come from the cache entries PLON_<LANG>_FLAGS_<CONFIG>, and CFLAGS seeds
# PLON_C_FLAGS.
. "$TESTS/e2e/compilers/lib.sh"

CFLAGS=-DFROM_ENV configure
ok "configure"
grep -qx "PLON_C_FLAGS:STRING=-DFROM_ENV" build/PlonCache.txt ||
  fail "CFLAGS: [$(grep PLON_C_FLAGS: build/PlonCache.txt)]"
for case in "Debug|-g" "Release|-O3 -DNDEBUG" "RelWithDebInfo|-O2 -g -DNDEBUG" \
  "MinSizeRel|-Os -DNDEBUG" "|"; do
  type=${case%|*} flags=${case#*|}
  configure "-DPLON_BUILD_TYPE=$type"
  ok "configure $type"
  mk VERBOSE=1 clean all
  status_is "make $type" 0
  for src in hello.c hello.cxx; do
    line=$(grep -- "-c .*/src/$src\$" .out.txt)
    case "$line" in
      *" -DFROM_ENV $flags "*) [ "$src" = hello.c ] || fail "$type: CFLAGS reached C++: [$line]" ;;
      *" $flags "*) [ "$src" = hello.cxx ] || fail "$type: no CFLAGS: [$line]" ;;
      *) fail "$type: compile line of $src: [$line]" ;;
    esac
    [ -n "$flags" ] || case "$line" in *" -g "* | *" -O"*) fail "no type: [$line]" ;; esac
  done
  grep -q -- " $flags .*-o hellocxx" .out.txt || fail "$type: link line [$(grep -- '-o hellocxx' .out.txt)]"
done
finish
