# pkg_check_modules and pkg_search_module against a pkg-config that tells its version but
# hangs on one kind of question about the modules: each configure ends within seconds and
# little memory, warns naming pkg-config and the module, and takes the module as not found
# (REQUIRED stops with the usual message, else the project builds); a pkg-config that
# answers finds zlib.  No hung process outlives the configure.
. "$TESTS/e2e/compilers/lib.sh"
mkdir shims
cat >shims/pkg-config <<EOF2
#!/bin/sh
case " \$* " in
*" \$HANG "*) exec sleep 120 ;;
esac
exec $(command -v pkg-config) "\$@"
EOF2
chmod +x shims/pkg-config
zlib=$(pkg-config --modversion zlib)

# question it hangs on | call | REQUIRED | the module named | what the configure says
rows="--exists|pkg_check_modules||zlib|-- Z_FOUND= Z_LIBRARIES= Z_VERSION=
--exists|pkg_search_module|REQUIRED|nothere|None of the required 'nothere;zlib' found
--modversion|pkg_check_modules|REQUIRED|zlib|A required package was not found
--cflags|pkg_search_module||zlib|--   None of the required 'nothere;zlib' found
--libs|pkg_check_modules||zlib|-- Z_FOUND= Z_LIBRARIES= Z_VERSION=
--none|pkg_check_modules|REQUIRED||-- Z_FOUND=1 Z_LIBRARIES=z Z_VERSION=$zlib"

# The configures run side by side, each in its own tree, with their memory bounded.
i=0
while IFS='|' read -r hang call req module says; do
  i=$((i + 1))
  mkdir "b$i"
  (
    SECONDS=0
    cd "b$i" && ulimit -v 409600 && PATH=$PWD/../shims:$PATH HANG=$hang \
      PL_TEST_MARK=$case_mark timeout 60 plon -DCALL=$call -DREQ=$req ../src \
      >../out$i.txt 2>../err$i.txt
    echo "$? $SECONDS" >../rc$i.txt
  ) &
done <<<"$rows"
wait

left=$(marked_survivors)
if [ -n "$left" ]; then
  fail "processes left running: $(ps -o pid=,args= -p "$(echo $left | tr ' ' ,)")"
  kill $left 2>/dev/null
fi

i=0
while IFS='|' read -r hang call req module says; do
  i=$((i + 1))
  label="$call $req hanging on $hang"
  read -r rc seconds <"rc$i.txt"
  # Two questions of 5 s at most, and the configure on a loaded machine; a hang is 60 s.
  [ "$seconds" -lt 45 ] || fail "$label: the configure took $seconds seconds"
  cp "err$i.txt" .err.txt
  if [ -n "$module" ]; then
    err_has "$label" "pkg-config $PWD/shims/pkg-config did not answer for the module '$module' (Process terminated due to timeout): it is taken as not found."
  else
    [ ! -s .err.txt ] || fail "$label: stderr [$(content .err.txt)]"
  fi
  if [ "$req" = REQUIRED ] && [ -n "$module" ]; then
    [ "$rc" = 1 ] || fail "$label: status $rc"
    err_has "$label" "$says"
    continue
  fi
  [ "$rc" = 0 ] || fail "$label: status $rc: $(content .err.txt)"
  grep -qxF -- "$says" "out$i.txt" || fail "$label: no [$says] in [$(content "out$i.txt")]"
  (cd "b$i" && make --no-print-directory) >.out.txt 2>&1 || fail "$label: make [$(content .out.txt)]"
  [ "$("b$i/p")" = p ] || fail "$label: p says [$("b$i/p" 2>&1)]"
done <<<"$rows"
finish
