# How call arguments expand: a quoted argument is always one argument, even when empty; an
# unquoted one that expands to nothing is none; an unquoted list becomes its elements.
. "$TESTS/e2e/interpreter/lib.sh"

cat >args.plon <<'P'
set(EMPTY "")
set(LIST "x;y")
function(show label)
  message("${label}: ${ARGC} [${ARGV1}] [${ARGV2}] [${ARGV3}]")
endfunction()
show(quoted-empty "")
show(unquoted-empty ${EMPTY} ${NEVER_SET})
show(unquoted-list ${LIST})
show(quoted-list "${LIST}")
show(empty-elements a;;b;)
show(mixed ${EMPTY} "" ${LIST})
P
check "arguments" 0 'quoted-empty: 2 [] [] []
unquoted-empty: 1 [] [] []
unquoted-list: 3 [x] [y] []
quoted-list: 2 [x;y] [] []
empty-elements: 3 [a] [b] []
mixed: 4 [] [x] [y]
' args.plon

finish
