# "plon -E plon_copy_f90_mod": the stamp is replaced only when the module's interface differs
# from it (GNU and Intel headers skipped, gfortran's compressed modules compared whole), the
# upper-case module file is preferred, and a missing module fails with both names.
. "$TESTS/e2e/lib.sh"
mkdir -p d

# copied LABEL ID MODULE-TEXT STAMP-TEXT WANT: copies d/m.mod over an old stamp; WANT is
# "copied" or "kept" (the stamp's time tells).
copied()
{
  local label=$1 id=$2 want=$5
  printf "$3" >d/m.mod
  printf "$4" >stamp
  touch -d '2000-01-01' stamp
  run plon -E plon_copy_f90_mod d/m stamp $id
  status_is "$label" 0
  if [ "$(date -r stamp +%Y)" = 2000 ]; then got=kept; else got=copied; fi
  [ "$got" = "$want" ] || fail "$label: stamp $got, wanted $want"
}
copied "GNU header" GNU 'header 1\nbody\n' 'header 2\nbody\n' kept
copied "GNU body" GNU 'header 1\nbody\n' 'header 1\nother\n' copied
copied "Intel header" Intel 'a\nb\n\000body' 'c\nd\n\000body' kept
copied "Intel body" Intel 'a\n\000body' 'a\n\000other' copied
copied "other identifier" "" 'header 1\nbody\n' 'header 2\nbody\n' copied
copied "same bytes" "" 'same\n' 'same\n' kept
copied "gzip same" GNU '\037\213\010abc' '\037\213\010abc' kept
copied "gzip differs" GNU '\037\213\010abc' '\037\213\010abd' copied
stderr_is "gzip differs" ""
copied "GNU without line feed" GNU 'nobreak' 'nobreak' copied
stderr_is "GNU without line feed" "GNU fortran module d/m.mod has unexpected format.
"

rm -f stamp
run plon -E plon_copy_f90_mod d/m stamp GNU
status_is "no stamp" 0
cmp -s d/m.mod stamp || fail "no stamp: not copied"

printf 'upper\n' >d/M.mod
run plon -E plon_copy_f90_mod d/m stamp
cmp -s d/M.mod stamp || fail "upper case: [$(content stamp)]"

run plon -E plon_copy_f90_mod d/gone stamp
status_is "missing module" 1
stderr_is "missing module" 'Error copying Fortran module "d/gone".  Tried "d/GONE.mod" and "d/gone.mod".
'
finish
