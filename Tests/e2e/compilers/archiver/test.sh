# The archiver PLON_AR given at the first configure of a build tree: a bare name is looked up on
# the PATH and archives the static library; one that cannot be found (a path, a name, a
# directory) is an error naming it, and no compiler facts are kept, so the next configure with
# a usable one succeeds.  A PLON_AR given to a later configure is not used: a warning names
# the variable and the archiver in use, and the cache entry is set back to the one in use.
. "$TESTS/e2e/compilers/lib.sh"

ar_path=$(command -v ar)
cache_ar()
{
  sed -n 's/^PLON_AR:\(.*\)$/\1/p' build/PlonCache.txt
}

# A name on the PATH becomes its full path, not a file of the build tree.
fresh
configure -DPLON_AR=ar
ok "archiver by name"
[ "$(cache_ar)" = "FILEPATH=$ar_path" ] || fail "archiver by name: cache [$(cache_ar)]"
[ "$(compiler_fact C PLON_AR)" = "$ar_path" ] || fail "archiver by name: stored [$(compiler_fact C PLON_AR)]"
mk
status_is "archiver by name: make" 0
[ "$(head -n 1 build/PlonFiles/greet.dir/link.txt | cut -d' ' -f1-3)" = "$ar_path cr libgreet.a" ] ||
  fail "archiver by name: archived by [$(content build/PlonFiles/greet.dir/link.txt)]"
[ "$(build/hello)" = hello ] || fail "archiver by name: hello says [$(build/hello)]"

mkdir -p not-a-program
for given in "$PWD/absent/ar" no-such-archiver "$PWD/not-a-program"; do
  label="missing archiver $given"
  fresh
  configure "-DPLON_AR=$given"
  status_is "$label" 1
  err_has "$label" "The archiver \"$given\" named by PLON_AR was not found." \
    "Set the cache entry PLON_AR to the full path of an archiver, or to its name when it is on the PATH."
  [ "$(grep -c "Plon Error" .err.txt)" = 1 ] || fail "$label: more than one error [$(content .err.txt)]"
  out_has "$label" "-- Configuring incomplete, errors occurred!"
  [ ! -f build/PlonFiles/PlonCCompiler.plon ] || fail "$label: a compiler file was stored"
  configure -DPLON_AR=ar
  ok "$label: mended"
  [ "$(compiler_fact C PLON_AR)" = "$ar_path" ] || fail "$label: mended: stored [$(compiler_fact C PLON_AR)]"
done

# A later configure keeps the archiver of the first one.
printf '#!/bin/sh\necho "$*" >>"%s/ar.log"\nexec ar "$@"\n' "$PWD" >my-ar
chmod +x my-ar
fresh
configure
ok "first configure"
in_use=$(compiler_fact C PLON_C_COMPILER_AR)
[ -n "$in_use" ] || fail "no compiler's archiver"
configure "-DPLON_AR=$PWD/my-ar"
label="archiver given later"
status_is "$label" 0
err_has "$label" "PLON_AR is read at the first configure of a build tree only: the archiver" \
  "\"$PWD/my-ar\" is not used, static libraries are archived with \"$in_use\"." \
  "Configure a new build tree to use another archiver."
[ "$(cache_ar)" = "FILEPATH=$ar_path" ] || fail "$label: cache [$(cache_ar)]"
configure
ok "$label: next configure"
mk
status_is "$label: make" 0
[ ! -e ar.log ] || fail "$label: the given archiver ran [$(content ar.log)]"
[ "$(build/hello)" = hello ] || fail "$label: hello says [$(build/hello)]"
finish
