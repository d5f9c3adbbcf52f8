# A C compiler that does not exist, or none at all, is an error naming the variables to set
# (and the generator's own check names PLON_C_COMPILER once more); one that fails
# stops the configure with "is not able to compile a simple test program" and the build
# output, and the next configure determines the compiler again.
. "$TESTS/e2e/compilers/lib.sh"

# The missing compiler lies in this case's directory, where nothing else makes it.
absent=$PWD/absent/cc
for case in "CC=$absent|the environment variable CC" "-DPLON_C_COMPILER=$absent|PLON_C_COMPILER"; do
  setting=${case%%|*} from=${case#*|}
  fresh
  if [ "${setting#CC=}" != "$setting" ]; then
    CC=${setting#CC=} configure
  else
    configure "$setting"
  fi
  label="missing compiler by $from"
  status_is "$label" 1
  err_has "$label" "The C compiler \"$absent\" named by $from was not found." \
    "Set the environment variable CC or the cache entry" "PLON_C_COMPILER to the full path"
  out_has "$label" "-- Configuring incomplete, errors occurred!"
  [ ! -f build/PlonFiles/PlonCCompiler.plon ] || fail "$label: a compiler file was stored"
done

# No compiler on the PATH at all: the names looked for and the variables to set.
fresh
PATH=$(dirname "$(command -v plon)") configure -DPLON_MAKE_PROGRAM="$(command -v make)"
label="no compiler on the PATH"
status_is "$label" 1
err_has "$label" "No C compiler could be found (looked for: cc, gcc, clang). Set the" \
  "environment variable CC or the cache entry PLON_C_COMPILER to the full path"
[ "$(grep -c "Plon Error" .err.txt)" = 2 ] || fail "$label: more than the two errors [$(content .err.txt)]"

# A compiler that runs but fails: a script that says why on stderr and exits 1.
mkdir -p bin
printf '#!/bin/sh\necho "this compiler refuses" >&2\nexit 1\n' >bin/badcc
chmod +x bin/badcc
fresh
CC=$PWD/bin/badcc configure
label="broken compiler"
status_is "$label" 1
out_has "$label" "-- The C compiler identification is unknown" \
  "-- Check for working C compiler: $PWD/bin/badcc -- broken"
err_has "$label" "The C compiler \"$PWD/bin/badcc\" is not able to compile a simple test" \
  "this compiler refuses" "Plon will not be able to correctly generate this project."
[ ! -f build/PlonFiles/PlonCCompiler.plon ] || fail "$label: the compiler file was kept"
grep -q "this compiler refuses" build/PlonError.log || fail "$label: nothing in PlonError.log"

# Once the compiler works, the next configure of the same tree tests it again and succeeds.
printf '#!/bin/sh\nexec cc "$@"\n' >bin/badcc
CC=$PWD/bin/badcc configure
label="mended compiler"
ok "$label"
out_has "$label" "-- Check for working C compiler: $PWD/bin/badcc -- works" "-- after project"
finish
