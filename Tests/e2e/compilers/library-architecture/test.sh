# The architecture's directories (PLON_LIBRARY_ARCHITECTURE, /usr/lib/<arch> and
# /usr/include/<arch>) are searched by find_library, find_file and find_path, also with a
# compiler that answers nothing to -print-multiarch, as a self-built GCC does, or hangs on it:
# the architecture is then read from its link directories (only a directory of an
# architecture's name: /usr/lib/llvm-14 before it is passed over), else from -dumpmachine
# where /usr/lib/<that> exists, and stored with its facts; a warning when nothing names it.
# The found zlib and <sys/select.h> build a program that runs.
. "$TESTS/e2e/compilers/lib.sh"

arch=$(gcc -print-multiarch)
[ -n "$arch" ] || fail "gcc names no architecture"
# stand_in NAME MULTIARCH DUMPMACHINE EDIT: a wrapper of gcc whose -print-multiarch runs
# MULTIARCH and -dumpmachine DUMPMACHINE ("" for gcc's own answer); the sed script EDIT, when
# given, changes the -L directories its verbose output names.
stand_in()
{
  {
    printf '#!/bin/bash\ncase " $* " in\n'
    printf '  *" -print-multiarch "*) %s ;;\n' "$2"
    [ -z "$3" ] || printf '  *" -dumpmachine "*) %s ;;\nesac\n' "$3"
    [ -n "$3" ] || printf 'esac\n'
    if [ -n "$4" ]; then
      printf '{ gcc "$@" 2>&1 1>&3 | sed -e "%s" >&2; } 3>&1\n' "$4"
      printf 'exit ${PIPESTATUS[0]}\n'
    else
      printf 'exec gcc "$@"\n'
    fi
  } >"$1"
  chmod +x "$1"
}
stand_in silent-gcc 'exit 0' '' ''
stand_in hanging-gcc 'exec sleep 60' '' ''
hide='s# -L[^ ]*-linux-gnu[^ ]*##g'
stand_in machine-gcc 'exit 0' '' "$hide"
stand_in lost-gcc 'exit 0' 'echo nowhere-pc-none; exit 0' "$hide"
stand_in llvm-gcc 'exit 0' '' 's# -L# -L/usr/lib/llvm-14 -L#'

found="arch [$arch] z [/usr/lib/$arch/libz.so] file [/usr/include/$arch/sys/select.h]"
found_dir="dir [/usr/include/$arch] freetype [/usr/lib/$arch/libfreetype.so]"
# label | compiler | whether the architecture is found
rows="real gcc|$(command -v gcc)|yes
silent -print-multiarch|$top/silent-gcc|yes
hanging -print-multiarch|$top/hanging-gcc|yes
only -dumpmachine|$top/machine-gcc|yes
another lib/<name> first|$top/llvm-gcc|yes
nothing answers|$top/lost-gcc|no"
while IFS='|' read -r label cc found_arch; do
  fresh
  start=$(date +%s)
  (cd build && CC=$cc timeout 60 plon ../src) >.out.txt 2>.err.txt
  status=$?
  [ $(($(date +%s) - start)) -lt 30 ] || fail "$label: the configure took $(($(date +%s) - start)) s"
  if [ "$found_arch" = yes ]; then
    ok "$label: configure"
    out_has "$label" "-- $found" "-- $found_dir"
    [ "$(compiler_fact C PLON_LIBRARY_ARCHITECTURE)" = "$arch" ] ||
      fail "$label: stored architecture [$(compiler_fact C PLON_LIBRARY_ARCHITECTURE)]"
    mk
    status_is "$label: make" 0
    [ "$(build/zv)" = "zlib $(sed -n 's/^#define ZLIB_VERSION "\(.*\)"$/\1/p' /usr/include/zlib.h)" ] ||
      fail "$label: zv says [$(build/zv 2>&1)]"
    # The next configure reads the stored facts: the same architecture, no question asked.
    (cd build && CC=$cc timeout 60 plon ../src) >.out.txt 2>.err.txt
    status=$?
    ok "$label: second configure"
    out_has "$label: second configure" "-- $found"
  else
    status_is "$label: configure" 0
    err_has "$label" "The C compiler $cc named no library architecture" \
      "Set PLON_LIBRARY_ARCHITECTURE to the architecture's name."
    out_has "$label" "-- arch [] z [Z_LIBRARY-NOTFOUND] file [SELECT_FILE-NOTFOUND]"
  fi
done <<<"$rows"
finish
