# Include directories the compiler searches by itself are left out of the compile flags: the
# system's /usr/include given as SYSTEM (an -isystem for it hides the C library's headers from
# the C++ library, and <cstdlib> fails) and plainly, also spelled otherwise (collapsed or not,
# "//", a link of the project, a prefix/../include whose prefix lies below a linked /lib, as
# merged /usr has it: the kernel takes ".." after the link), and the directories
# of the compiler's own search list, read when the compiler is determined and stored with its
# facts, also those a compiler's arguments add as a cross compiler's sysroot would, in the
# spelling of the list and collapsed (clang names its directories through "..").  A directory of
# the project given as SYSTEM stays.  Both programs build and run, with gcc and with clang, also
# after a configure that reads the facts.
. "$TESTS/e2e/compilers/lib.sh"

# search_list COMPILER...: the directories the compiler searches for #include <...> by itself.
search_list()
{
  "$@" -v -E -x c /dev/null 2>&1 >/dev/null |
    sed -n '/^#include <\.\.\.> search starts here:$/,/^End of search list\.$/s/^ //p'
}

# flags_lack LABEL DIR...: no flags.make of the programs names a DIR as an include directory.
flags_lack()
{
  local label=$1 dir target
  shift
  for target in hx hc; do
    tr ' ' '\n' <"build/PlonFiles/$target.dir/flags.make" >.flags
    for dir in "$@"; do
      if grep -qxF -e "$dir" -e "-I$dir" .flags; then
        fail "$label: $target flags name $dir: [$(grep FLAGS "build/PlonFiles/$target.dir/flags.make")]"
      fi
    done
  done
}

mkdir -p toolchain/include
own=$top/src/inc
ln -s /usr/include src/sys-include
# A /lib that leads to usr/lib, as merged /usr has it: the machine's own where it is one.
arch=$(gcc -print-multiarch)
ln -s /usr/lib merged-lib
merged="$top/merged-lib/$arch/../../include"
[ "$(readlink /lib)" != usr/lib ] || merged="$merged;/lib/$arch/../../include"
[ -d "${merged%%;*}" ] || fail "no directory $merged"
# label | C compiler | C++ compiler | their arguments | a directory these add
rows="native|cc|c++||
own directory|cc|c++|-isystem $top/toolchain/include|$top/toolchain/include
clang|clang|clang++||"
while IFS='|' read -r label cc cxx args extra; do
  compiler_dirs=$( (search_list $cc $args; search_list $cxx $args) |
    while read -r dir; do printf '%s\n%s\n' "$dir" "$(realpath -m -s "$dir")"; done |
    sort -u | tr '\n' ';')
  fresh
  for pass in first second; do
    CC="$cc $args" CXX="$cxx $args" configure "-DCOMPILER_DIRS=${compiler_dirs%;}" \
      "-DMERGED_DIRS=$merged"
    ok "$label: $pass configure"
    for lang in C CXX; do
      case ";$(compiler_fact $lang PLON_${lang}_IMPLICIT_INCLUDE_DIRECTORIES);" in
        *";/usr/include;"*) ;;
        *) fail "$label: stored $lang directories lack /usr/include" ;;
      esac
      [ -z "$extra" ] || case ";$(compiler_fact $lang PLON_${lang}_IMPLICIT_INCLUDE_DIRECTORIES);" in
        *";$extra;"*) ;;
        *) fail "$label: stored $lang directories lack $extra" ;;
      esac
    done
    IFS=';' read -r -a dirs <<<"$compiler_dirs"
    IFS=';' read -r -a merged_dirs <<<"$merged"
    flags_lack "$label: $pass configure" /usr/include /usr/./include \
      /usr/lib/x86_64-linux-gnu/../../include //usr/include "$top/src/sys-include" \
      "$top/src/sys-include/" "${merged_dirs[@]}" "${dirs[@]}"
    for target in hx hc; do
      file_has "$label: $pass configure" "build/PlonFiles/$target.dir/flags.make" \
        "$(grep -o '^C[X]*_FLAGS = ' "build/PlonFiles/$target.dir/flags.make")-isystem $own  "
    done
    mk
    status_is "$label: $pass make" 0
    [ "$(build/hx)" = "C++ 7" ] || fail "$label: hx says [$(build/hx)]"
    [ "$(build/hc)" = "C 7" ] || fail "$label: hc says [$(build/hc)]"
  done
done <<<"$rows"
finish
