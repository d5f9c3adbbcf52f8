# Two headers that include each other through their parent directory ("../inc/b.h" from inside
# inc/, and "./a.h"), as guarded headers of real projects do: each is one dependency under its
# short name, scanned once, so the include cache stays small; a change of either rebuilds.
. "$TESTS/e2e/makefiles/lib.sh"
configure
status_is "configure" 0
mk
ok "build"
[ "$(build/app)" = "3" ] || fail "app printed [$(build/app)]"
internal=build/PlonFiles/app.dir/depend.internal
[ "$(grep '^ ' "$internal" | grep -v '^ /usr/')" = " $PWD/src/inc/a.h
 $PWD/src/inc/b.h
 $PWD/src/main.c" ] || fail "depend.internal: $(content "$internal")"
cache=build/PlonFiles/app.dir/C.includecache
for h in a b; do
  [ "$(grep -cxF "$PWD/src/inc/$h.h" "$cache")" = 1 ] || fail "include cache: $(head -c 2000 "$cache")"
done
[ "$(wc -c <"$cache")" -lt 4096 ] || fail "include cache of $(wc -c <"$cache") bytes"

sleep 1
printf '#ifndef B_H\n#define B_H\n#define B 5\n#include "../inc/a.h"\n#endif\n' >src/inc/b.h
mk
ok "changed b.h"
[ "$(build/app)" = "6" ] || fail "changed b.h: app printed [$(build/app)]"
finish
