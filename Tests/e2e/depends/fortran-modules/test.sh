# Fortran modules under real make with gfortran: a source that uses a module of another target,
# and one that uses a module of its own target, build after the module's source even in
# parallel; a change of the module's code alone rebuilds no user, a change of its interface
# rebuilds them; an included file is a dependency; "make clean" removes the modules.
. "$TESTS/e2e/makefiles/lib.sh"
command -v gfortran >/dev/null || { echo "no gfortran"; exit 1; }

# built LABEL OBJECT...: the last build compiled exactly these objects.
built()
{
  local label=$1 got want
  shift
  got=$(sed -n 's/^\[ *[0-9]*%\] Building Fortran object \(.*\)$/\1/p' .out.txt | sort | tr '\n' ' ')
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "$label: built [$got], expected [$want]"
}

configure
status_is "configure" 0
mk -j4
ok "parallel build"
[ "$(build/app)" = "  9.0" ] || fail "app printed [$(build/app)]"
grep -qxF 'PlonFiles/app.dir/main.f90.o: lib/PlonFiles/shapes.dir/shapes.mod.stamp' \
  build/PlonFiles/app.dir/depend.make ||
  fail "no stamp dependency [$(content build/PlonFiles/app.dir/depend.make)]"
grep -qxF 'PlonFiles/app.dir/user.f90.o.requires: PlonFiles/app.dir/inner.mod.proxy' \
  build/PlonFiles/app.dir/depend.make ||
  fail "no requires line [$(content build/PlonFiles/app.dir/depend.make)]"
is_text build/lib/PlonFiles/shapes.dir/fortran.internal "# The fortran modules provided by this target.
provides
 shapes
" || fail "fortran.internal [$(content build/lib/PlonFiles/shapes.dir/fortran.internal)]"

mk
ok "no change"
out_lacks "no change" "Building" "Scanning" "Linking"

# The code of the module changes, its interface does not: gfortran writes the same module.
sleep 1
sed -i 's/a = x \* x/a = x * x + 0.5/' src/lib/shapes.f90
mk
ok "module code"
built "module code" lib/PlonFiles/shapes.dir/shapes.f90.o
[ "$(build/app)" = "  9.5" ] || fail "module code: app printed [$(build/app)]"

sleep 1
sed -i 's/^contains$/contains\n  function side2(x) result(a)\n    real :: x, a\n    a = 2 * x\n  end function/' \
  src/lib/shapes.f90
mk
ok "module interface"
built "module interface" lib/PlonFiles/shapes.dir/shapes.f90.o PlonFiles/app.dir/main.f90.o

sleep 1
printf '  real, parameter :: side = 4.0\n' >src/params.inc
mk
ok "include file"
built "include file" PlonFiles/app.dir/main.f90.o
[ "$(build/app)" = " 16.5" ] || fail "include file: app printed [$(build/app)]"

# The module of the same target: users wait for it, also when built from scratch with -j.
mk clean
ok "clean"
for f in build/lib/shapes.mod build/inner.mod build/PlonFiles/app.dir/inner.mod.stamp; do
  [ ! -e "$f" ] || fail "clean: $f left"
done
mk -j4
ok "rebuild after clean"
[ "$(build/app)" = " 16.5" ] || fail "rebuild: app printed [$(build/app)]"

finish
