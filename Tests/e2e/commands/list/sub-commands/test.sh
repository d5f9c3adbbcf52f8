# What each list sub-command stores: indices (negative ones too), insertion points, removals,
# ordering, undefined and empty lists, escaped separators, and the scope a change lands in.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >subs.plon <<'EOF2'
plon_policy(SET PLP0007 NEW)
macro(show label var)
  if(DEFINED ${var})
    message(STATUS "${label}: [${${var}}]")
  else()
    message(STATUS "${label}: undefined")
  endif()
endmacro()
set(L x;y;z)
list(LENGTH L n)
show(length n)
list(LENGTH UNDEF n)
show(length-undefined n)
set(E "")
list(LENGTH E n)
show(length-empty n)
list(GET L -1 v)
show(get-last v)
list(GET L 0 2 0 v)
show(get-repeat v)
list(GET L -3 v)
show(get-first-negative v)
list(GET L 1abc v)
show(get-leading-digits v)
list(GET L junk v)
show(get-word-is-0 v)
list(GET UNDEF 0 v)
show(get-undefined v)
list(FIND L z p)
show(find p)
list(FIND L Z p)
show(find-case p)
list(FIND UNDEF x p)
show(find-undefined p)
set(D a;b;a)
list(FIND D a p)
show(find-first p)

set(I x;y;z)
list(INSERT I -1 p q)
show(insert-at-minus-1 I)
set(I x;y;z)
list(INSERT I 0 p q)
show(insert-at-0 I)
set(I x;y;z)
list(INSERT I 2 p)
show(insert-at-2 I)
unset(I)
list(INSERT I 0 a b)
show(insert-into-undefined I)
unset(I)
list(INSERT I -0 a)
show(insert-minus-zero I)

set(R x;y;z)
list(REMOVE_AT R 0 0 2)
show(remove-at R)
set(R x;y;z)
list(REMOVE_AT R -1)
show(remove-at-last R)
set(R x;y;x;z)
list(REMOVE_ITEM R x)
show(remove-item R)
set(R x;y;x;z)
list(REMOVE_ITEM R X)
show(remove-item-none R)
set(R x;y;z)
list(REMOVE_ITEM R x y z)
show(remove-item-all R)
set(R "")
list(REMOVE_ITEM R x)
show(remove-item-empty R)
set(R y;x;y;z;x)
list(REMOVE_DUPLICATES R)
show(remove-duplicates R)
set(S b;B;a;10;9)
list(SORT S)
show(sort S)
set(S "b;é;a;Z")
list(SORT S)
show(sort-high-byte S)
set(S "b;a" extra)
list(SORT S ignored words)
show(sort-extra-arguments S)
set(V "x\\;y;z")
list(LENGTH V n)
show(escaped-length n)
list(REVERSE V)
show(reverse-escaped V)
list(LENGTH V n)
show(reverse-escaped-length n)
set(B "a;[b;c];d")
list(LENGTH B n)
show(brackets-length n)
list(GET B 1 v)
show(brackets-get v)

# APPEND: separators only between non-empty text.
unset(A)
list(APPEND A)
show(append-nothing A)
list(APPEND A "" y)
show(append-empty-first A)
set(A "x;")
list(APPEND A z)
show(append-after-trailing A)
set(A "")
list(APPEND A "")
show(append-empty-to-empty A)
set(A a)
list(APPEND A b "" c)
show(append-several A)

# A change lands in the current scope only; the caller's list stays.
set(P outer)
function(grow)
  list(APPEND P inner)
  show(function-sees P)
  list(REVERSE P)
  show(function-reversed P)
endfunction()
grow()
show(caller-keeps P)
macro(grow_macro)
  list(APPEND P macro)
endmacro()
grow_macro()
show(macro-changes P)
set(C cached CACHE STRING "")
list(APPEND C more)
show(append-to-cache-value C)
EOF2
check "sub-commands" 0 "-- length: [3]
-- length-undefined: [0]
-- length-empty: [0]
-- get-last: [z]
-- get-repeat: [x;z;x]
-- get-first-negative: [x]
-- get-leading-digits: [y]
-- get-word-is-0: [x]
-- get-undefined: [NOTFOUND]
-- find: [2]
-- find-case: [-1]
-- find-undefined: [-1]
-- find-first: [0]
-- insert-at-minus-1: [x;y;p;q;z]
-- insert-at-0: [p;q;x;y;z]
-- insert-at-2: [x;y;p;z]
-- insert-into-undefined: [a;b]
-- insert-minus-zero: [a]
-- remove-at: [y]
-- remove-at-last: [x;y]
-- remove-item: [y;z]
-- remove-item-none: [x;y;x;z]
-- remove-item-all: []
-- remove-item-empty: []
-- remove-duplicates: [y;x;z]
-- sort: [10;9;B;a;b]
-- sort-high-byte: [Z;a;b;é]
-- sort-extra-arguments: [a;b;extra]
-- escaped-length: [2]
-- reverse-escaped: [z;x;y]
-- reverse-escaped-length: [3]
-- brackets-length: [3]
-- brackets-get: [[b;c]]
-- append-nothing: undefined
-- append-empty-first: [y]
-- append-after-trailing: [x;;z]
-- append-empty-to-empty: []
-- append-several: [a;b;;c]
-- function-sees: [outer;inner]
-- function-reversed: [inner;outer]
-- caller-keeps: [outer]
-- macro-changes: [outer;macro]
-- append-to-cache-value: [cached;more]
" "" subs.plon

finish
