# The split form kept beside a list value follows every change of the value: set, unset,
# appends (also ones that open a bracket or end in a backslash), scopes, PARENT_SCOPE and the
# cache; each read gives what the text says.
. "$TESTS/e2e/commands/flow-lib.sh"

cat >kept.plon <<'EOF2'
macro(show label)
  list(LENGTH L n)
  list(FIND L b at)
  if(n GREATER 0)
    list(GET L -1 last)
  else()
    set(last "")
  endif()
  message("${label}: ${n} ${at} [${last}]")
endmacro()
set(L a b c)
show(set)
list(APPEND L d)
show(append)
list(APPEND L "[x" y)
show(bracket)
list(APPEND L "z]")
show(closed)
set(L "a;b\\")
show(backslash)
list(APPEND L "q")
show(escaped)
set(L "${L};b;t")
show(set-joined)
set(L b)
show(reset)
list(INSERT L 0 first)
show(insert)
list(REMOVE_ITEM L b)
show(removed)
unset(L)
show(unset)
set(L "" CACHE STRING "")
set(L "c1;b;c3" CACHE STRING "" FORCE)
unset(L)
show(cache)
set(L p;q;b)
function(inner)
  show(inner-sees)
  list(APPEND L r)
  show(inner-appended)
  set(L "b" PARENT_SCOPE)
  show(inner-after-parent)
endfunction()
inner()
show(caller)
foreach(x IN LISTS L L)
  list(APPEND L "${x}2")
endforeach()
show(foreach)
EOF2
check "kept items" 0 "" "set: 3 1 [c]
append: 4 1 [d]
bracket: 5 1 [[x;y]
closed: 5 1 [[x;y;z]]
backslash: 2 -1 [b\\]
escaped: 2 -1 [b;q]
set-joined: 4 2 [t]
reset: 1 0 [b]
insert: 2 1 [b]
removed: 1 -1 [first]
unset: 0 -1 []
cache: 3 1 [c3]
inner-sees: 3 2 [b]
inner-appended: 4 2 [r]
inner-after-parent: 4 2 [r]
caller: 1 0 [b]
foreach: 3 0 [b2]
" kept.plon

finish
