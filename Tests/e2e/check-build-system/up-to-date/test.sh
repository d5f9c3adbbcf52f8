# An up-to-date build system ends the run at once: status 0, nothing printed or written.
. "$TESTS/e2e/check-build-system/lib.sh"
d=$PWD
: >in
: >out
printf '%s\n' "set(PLON_MAKEFILE_DEPENDS \"$d/in\")" "set(PLON_MAKEFILE_OUTPUTS \"$d/out\")" \
  >Makefile.plon

stamp in 1000; stamp out 2000
up_to_date "outputs newer"
stamp in 1000.5; stamp out 1000.5
up_to_date "equal times"

# A dangling link is a byproduct all the same.
ln -s nowhere dangling
printf '%s\n' "set(PLON_MAKEFILE_PRODUCTS \"$d/dangling;$d/in\")" >>Makefile.plon
up_to_date "dangling byproduct"

# The clear flag with the default generator, and with a generator nobody knows.
up_to_date "clear flag" 1
printf '%s\n' 'set(PLON_DEPENDS_GENERATOR "No Such Generator")' >>Makefile.plon
up_to_date "clear flag, unknown generator" 1

# The check file runs in a driver of its own: its cache entries are not saved anywhere.
printf '%s\n' 'set(FROM_CHECK 1 CACHE STRING "")' >>Makefile.plon
up_to_date "check file with a cache entry"

finish
