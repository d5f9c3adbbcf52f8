# The older install commands under make install: install_targets puts every target it names
# under its directory (the runtime directory takes no part), and every command takes its
# directory without the first character, whatever that is ("xinc" installs into "inc").  The
# extension form of install_files swaps the extension; the regular-expression forms match the
# names of the source directory.
. "$TESTS/e2e/makefiles/lib.sh"

configure -DPLON_INSTALL_PREFIX="$top/prefix"
status_is "configure" 0
mk -j2
ok "build"
mk install
status_is "install" 0
(cd prefix && find . ! -type d -printf '%P\n' | LC_ALL=C sort) >files.txt
is_text files.txt "bin/tool.sh
inc/b.h
include/a.h
lib/app
lib/libcore.so
sbin/tool.sh
share/doc/notes.txt
share/readme/README
share/readme/README.more
" || fail "installed: $(content files.txt)"
[ -x prefix/sbin/tool.sh ] || fail "programs are executable"
[ -x prefix/lib/app ] || fail "the program is executable"

finish
