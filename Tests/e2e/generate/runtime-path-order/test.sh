# The run-time path of a program puts a directory first whose library another directory will
# hide once built: the files that the targets will make count before any of them exists, in a
# full generate step as in one that finds the project unchanged.
. "$TESTS/e2e/makefiles/lib.sh"

mkdir ext
printf 'int ext(void) { return 3; }\n' >ext/ext.c
cc -shared -fPIC -Wl,-soname,libext.so -o ext/libext.so ext/ext.c || fail "external library not built"

want="$top/ext:$top/build/sub"
linkline=build/PlonFiles/app.dir/link.txt
for label in "first configure" "unchanged configure"; do
  configure -DEXT_DIR="$top/ext"
  ok "$label"
  grep -qF -- "-Wl,-rpath,$want" $linkline || fail "$label: link line [$(content $linkline)]"
  grep -qF -- "OLD_RPATH \"$want\"" build/plon_install.plon ||
    fail "$label: install script [$(grep RPATH build/plon_install.plon)]"
done
mk
ok "build"
[ -e build/sub/libext.so ] || fail "build: no sub/libext.so"
# The external library answers 3, the project's 2: the program succeeds with the external one
# only, which the loader finds first.
build/app
status=$?
status_is "run" 0
finish
