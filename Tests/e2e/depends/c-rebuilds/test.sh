# The C include scanner under real make: a header reached through a chain of three headers
# rebuilds the one object that includes it and nothing else; headers of an include directory
# added later are tracked; a deleted header does not break the build; two quoted headers of one
# name beside different files are both followed; headers and sources under paths with a blank,
# "#" or "$" are tracked.
. "$TESTS/e2e/makefiles/lib.sh"

# built LABEL OBJECT...: the last build compiled exactly these objects (names below PlonFiles).
built()
{
  local label=$1 obj got want
  shift
  got=$(sed -n 's/^\[ *[0-9]*%\] Building C object \(.*\)$/\1/p' .out.txt | sort | tr '\n' ' ')
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "$label: built [$got], expected [$want]"
}

configure
status_is "configure" 0
mk
ok "build"
[ "$(build/app)" = "6" ] || fail "app printed [$(build/app)]"
grep -qxF "PlonFiles/app.dir/main.c.o: $PWD/src/inc/h3.h" build/PlonFiles/app.dir/depend.make ||
  fail "depend.make [$(content build/PlonFiles/app.dir/depend.make)]"

mk
ok "no change"
out_lacks "no change" "Building" "Scanning" "Linking"

sleep 1
printf '#define H3 2\n' >src/inc/h3.h
mk
ok "changed h3.h"
built "changed h3.h" PlonFiles/app.dir/main.c.o
[ "$(build/app)" = "7" ] || fail "changed h3.h: app printed [$(build/app)]"
mk
ok "after h3.h"
out_lacks "after h3.h" "Building" "Scanning"

# A header below a directory whose name holds "#" and "$": written for make, it is tracked.
sleep 1
touch 'src/h#$x/odd.h'
mk
ok "touched odd.h"
built "touched odd.h" PlonFiles/app.dir/other.c.o

# Two headers "x.h", each beside the header that includes it with double quotes.
sleep 1
printf '#define QB 7\n' >src/qb/x.h
mk
ok "changed qb/x.h"
built "changed qb/x.h" PlonFiles/app.dir/main.c.o PlonFiles/app.dir/other.c.o

# An include directory added later: its header is found and tracked.
printf 'include_directories(more)\n' >src/extra.plon
printf '#include <late.h>\nint other2(void) { return LATE; }\n' >src/other2.c
configure
status_is "reconfigure" 0
mk
ok "added include directory"
grep -qF 'more/late.h' build/PlonFiles/app.dir/depend.make ||
  fail "late.h not tracked [$(content build/PlonFiles/app.dir/depend.make)]"
sleep 1
touch src/more/late.h
mk
ok "touched late.h"
built "touched late.h" PlonFiles/app.dir/other2.c.o

# A header deleted together with its include line.
sleep 1
printf '#include "h1.h"\nint other(void);\nint other2(void);\nint main(void) { return other() + other2() + H3; }\n' >src/main.c
printf '#include <h3.h>\n' >src/inc/h1.h
rm src/inc/h2.h
mk
ok "deleted h2.h"
built "deleted h2.h" PlonFiles/app.dir/main.c.o
if grep -qF 'h2.h' build/PlonFiles/app.dir/depend.make; then
  fail "deleted h2.h still listed"
fi

# The object below a directory with a blank keeps its record valid across builds.
sleep 1
touch "src/sp ace/sp.h"
mk
ok "touched sp.h"
built "touched sp.h" "PlonFiles/app.dir/sp_ace/sp.c.o"
mk
ok "after sp.h"
out_lacks "after sp.h" "Building" "Scanning"

# A compile that fails (the check removed the object, its source being newer), then a source
# that includes a new header: the next build scans the object again, and that header, once
# changed, rebuilds it.
sleep 1
printf 'int main(void) { return 0 + ; }\n' >src/main.c
mk
status_is "failed compile" 2
sleep 1
printf '#define FRESH 1\n' >src/inc/fresh.h
printf '#include "fresh.h"\nint other(void);\nint other2(void);\nint main(void) { return other() + other2() + FRESH; }\n' >src/main.c
mk
ok "after the failed compile"
built "after the failed compile" PlonFiles/app.dir/main.c.o
grep -qxF "PlonFiles/app.dir/main.c.o: $PWD/src/inc/fresh.h" build/PlonFiles/app.dir/depend.make ||
  fail "fresh.h not tracked [$(content build/PlonFiles/app.dir/depend.make)]"
sleep 1
printf '#define FRESH 2\n' >src/inc/fresh.h
mk
ok "changed fresh.h"
built "changed fresh.h" PlonFiles/app.dir/main.c.o

finish
