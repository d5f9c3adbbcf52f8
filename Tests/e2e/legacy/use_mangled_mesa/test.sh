# use_mangled_mesa: the ".h" files of a Mesa directory are copied with their includes of the
# copied GL headers naming the copies; other includes stay; unchanged copies keep their time.
. "$TESTS/e2e/legacy/lib.sh"

mkdir -p mesa nogl
printf '#include <GL/gl_mangle.h>\n  #  include "glu.h" // comment\n#include <GL\\glext.h>\n#include "xmesa.h"\n#include <stdio.h>\n#include <glob.h>\n#include "angle.h"\n#include <GL/other.h>\nx #include "gl.h"\r\nint gl;\n' >mesa/gl.h
printf '/* mangle */\n' >mesa/gl_mangle.h
printf '' >mesa/glu.h
printf '' >mesa/glext.h
printf '' >mesa/xmesa.h
printf '' >mesa/gl.hpp
printf '' >mesa/readme.txt
printf '' >mesa/gl.h.in
printf '' >nogl/glu.h
o=$PWD/out
lists "use_mangled_mesa($PWD/mesa $o)"
project_case
status_is "copy" 0
[ "$(cd out && ls | sort | tr '\n' ' ')" = "gl.h gl_mangle.h glext.h glu.h xmesa.h " ] ||
  fail "copied files: $(ls out)"
is_text out/gl.h "#include \"$o/gl_mangle.h\"
#include \"$o/glu.h\"
#include \"$o/glext.h\"
#include \"$o/xmesa.h\"
#include <stdio.h>
#include <glob.h>
#include \"angle.h\"
#include <GL/other.h>
x #include \"gl.h\"
int gl;
" || fail "rewritten gl.h: $(content out/gl.h)"

# A second run over unchanged headers leaves the copies alone; no temporary file stays.
touch -d '2001-01-01' out/gl.h
project_case
[ "$(stat -c %Y out/gl.h)" = "$(date -d 2001-01-01 +%s)" ] || fail "unchanged copy rewritten"
ls out | grep -q '\.tmp' && fail "temporary files left: $(ls out)"

# An unreadable header is reported, leaves no temporary file, and the rest is copied.
rm -rf out
chmod -R a+rX . && chmod 000 mesa/glu.h
lists "use_mangled_mesa($PWD/mesa $o)"
mkdir -p build-nobody out && chmod 777 build-nobody out
(cd build-nobody && plon_as_nobody ../src) >.out.txt 2>.err.txt
has_text .err.txt "Could not open file for read in copy operation: $PWD/mesa/glu.h" ||
  fail "unreadable header: $(content .err.txt)"
[ -f out/gl.h ] && [ ! -e out/glu.h ] || fail "other headers not copied: $(ls out)"
ls out | grep -q '\.tmp' && fail "unreadable header left a temporary file: $(ls out)"
chmod 644 mesa/glu.h

# Files of the user's named like temporaries of the copies stay as they were.
rm -rf out && mkdir -p out/glu.h.tmp
printf 'mine\n' >out/gl.h.tmp
printf 'mine\n' >out/gl.h.tmp.abc123
lists "use_mangled_mesa($PWD/mesa $o)"
project_case
status_is "look-alikes" 0
[ -d out/glu.h.tmp ] && [ "$(content out/gl.h.tmp)" = mine ] && [ "$(content out/gl.h.tmp.abc123)" = mine ] ||
  fail "look-alikes: removed or changed: $(ls out)"
[ "$(cd out && ls | sort | tr '\n' ' ')" = "gl.h gl.h.tmp gl.h.tmp.abc123 gl_mangle.h glext.h glu.h glu.h.tmp xmesa.h " ] ||
  fail "look-alikes: files: $(ls out)"

# A copy that cannot be written is named, in the reason too; the others are copied.
. "$TESTS/e2e/install/leftover-lib.sh"
rm -rf out build && mkdir build
(cd build && refusing glu.h plon ../src) >.out.txt 2>.err.txt
has_text .err.txt "Could not open file for write in copy operation: $o/glu.h" &&
  grep -qxF "Plon Error: $o/glu.h: System Error: Permission denied" .err.txt ||
  fail "unwritable copy: $(content .err.txt)"
[ -f out/gl.h ] && [ ! -e out/glu.h ] || fail "unwritable copy: other headers not copied: $(ls out)"

bad_lists "argument count" "use_mangled_mesa called with incorrect number of arguments" \
  "use_mangled_mesa($PWD/mesa)"
bad_lists "no gl.h" "use_mangled_mesa Bad path to Mesa, could not find: $PWD/nogl/gl.h" \
  "use_mangled_mesa($PWD/nogl $o)"
finish
