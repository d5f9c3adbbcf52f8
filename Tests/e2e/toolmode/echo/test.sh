# echo and echo_append print their operands exactly, blanks between them.
. "$TESTS/e2e/toolmode/lib.sh"

check "no operands" 0 "
" "" plon -E echo
check "words" 0 "a b  c
" "" plon -E echo a 'b ' c
check "special characters stay" 0 '$HOME "q" '"'s'"' \n *
' "" plon -E echo '$HOME' '"q"' "'s'" '\n' '*'
check "empty operands" 0 " x 
" "" plon -E echo '' x ''
check "append" 0 "a b" "" plon -E echo_append a b
check "append nothing" 0 "" "" plon -E echo_append

# The option-looking words of other programs are just text here.
check "dash words" 0 "-n -e
" "" plon -E echo -n -e
# Help options are the program's only before "-E"; after it they are operands too.
check "help words" 0 "--help --version -E
" "" plon -E echo --help --version -E
check "help before the mode" 0 "$(plon --version)
" "" plon --version -E echo x

finish
