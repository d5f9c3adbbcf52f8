# plon_unimplemented_variable always fails; with one operand it names the variable.
. "$TESTS/e2e/toolmode/lib.sh"
check "one operand" 1 "" "Feature not implemented for this platform.  Variable PLON_C_CREATE_PREPROCESSED_SOURCE is not set.
" plon -E plon_unimplemented_variable PLON_C_CREATE_PREPROCESSED_SOURCE
check "two operands" 1 "" "Feature not implemented for this platform.
" plon -E plon_unimplemented_variable A B
check "no operand" 1 "" "Feature not implemented for this platform.
" plon -E plon_unimplemented_variable
finish
