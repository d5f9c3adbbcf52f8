# A carriage return inside an include line ends the line, as it does for the compiler (which
# only warns, the line sitting in an "#if 0" block that the scanner reads too): the name before
# it is no include, in the first scan and in a rescan that takes the source's includes from the
# include cache, which cannot hold the carriage return.
. "$TESTS/e2e/makefiles/lib.sh"
configure
status_is "configure" 0
mk
status_is "build" 0
internal=build/PlonFiles/app.dir/depend.internal
want=" $PWD/src/b.h
 $PWD/src/main.c"
[ "$(grep '^ ' "$internal")" = "$want" ] || fail "first scan: $(content "$internal")"

# A changed header makes the next build rescan; main.c itself is unchanged, so its includes
# come from the cache.
sleep 1
printf '#define B 0 /* changed */\n' >src/b.h
mk
status_is "rescan" 0
[ "$(grep '^ ' "$internal")" = "$want" ] || fail "rescan: $(content "$internal")"
finish
