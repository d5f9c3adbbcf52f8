# The check modules in the module help: listed by --help-module-list, and a module's entry made
# from its leading comment block.
. "$TESTS/e2e/lib.sh"

run plon --help-module-list
status_is "list" 0
for module in CheckIncludeFile CheckIncludeFileCXX CheckIncludeFiles CheckFunctionExists \
  CheckSymbolExists CheckCXXSymbolExists CheckLibraryExists CheckVariableExists CheckTypeSize \
  CheckStructHasMember CheckCSourceCompiles CheckCXXSourceCompiles CheckCSourceRuns \
  CheckCXXSourceRuns CheckCCompilerFlag CheckCXXCompilerFlag TestBigEndian; do
  out_has "list" "$module"
done

run plon --help-module CheckTypeSize
status_is "CheckTypeSize" 0
[ "$(sed -n 2,3p .out.txt)" = "  CheckTypeSize
       Checks whether a type exists and finds its size in bytes." ] || fail "CheckTypeSize: brief [$(content .out.txt)]"
out_has "CheckTypeSize" "         check_type_size(<type> <VAR>)" \
  "       Defined in: $TESTS/../Modules/CheckTypeSize.plon"
grep -q 'HAVE_SYS_TYPES_H' .out.txt || fail "CheckTypeSize: text [$(content .out.txt)]"
grep -q 'include(' .out.txt && fail "CheckTypeSize: code taken for documentation"
finish
