# The check modules in the module help: listed by --help-module-list, and a module's entry made
# from its leading comment block, which says what a check can answer.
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

# The C++ symbol check says which names it can find: an overloaded function is not one.
run plon --help-module CheckCXXSymbolExists
status_is "CheckCXXSymbolExists" 0
for text in "a function declared once, such as strtoll or std::strtoll of <cstdlib>." \
  "An overloaded function or a function template, such as std::sqrt of <cmath>, names no single function, so it is answered not found"; do
  tr -s ' \n' ' ' <.out.txt | grep -qF -- "$text" ||
    fail "CheckCXXSymbolExists: no [$text] in [$(content .out.txt)]"
done
finish
