# A call replayed round after round (a loop body, a function body) runs what its name stands
# for at that moment: a definition made between two rounds, a built-in shadowed by a function,
# a macro replaced by a function.  A command that runs again inside its own call (from a
# variable watch, or by recursion) gets its own arguments and its own errors.
. "$TESTS/e2e/interpreter/lib.sh"

cat >redefine.plon <<'P'
function(fn)
  message("first")
endfunction()
foreach(i 1 2 3)
  fn()
  function(fn)
    message("defined in round ${i}")
  endfunction()
endforeach()
macro(gn)
  message("macro gn")
endmacro()
foreach(i 1 2)
  gn()
  function(gn)
    message("function gn ${i}")
  endfunction()
endforeach()
P
check "redefined between rounds" 0 'first
defined in round 2
defined in round 3
macro gn
function gn 2
' redefine.plon

cat >shadow.plon <<'P'
foreach(i 1 2)
  set(v "set ${i}")
  message("${v}")
  function(set name)
    message("set() called for ${name}")
    _set(${name} "shadowed" PARENT_SCOPE)
  endfunction()
endforeach()
message("${v}")
P
check "built-in shadowed between rounds" 0 'set 1
set() called for v
shadowed
shadowed
' shadow.plon

cat >nested.plon <<'P'
macro(seen var access value)
  set(log "${log}[${var} ${access} ${value}]")
  math(EXPR n "${n} + 1")
endmacro()
set(n 0)
set(log "")
variable_watch(w seen)
foreach(i 1 2)
  set(w "${i}0")
  math(EXPR w "${w} * 2")
endforeach()
message("${log} ${n} w=${w}")
function(down k)
  if(k GREATER 0)
    math(EXPR j "${k} - 1")
    down(${j})
    set(trail "${trail} ${k}" PARENT_SCOPE)
  endif()
endfunction()
set(trail "")
down(3)
message("trail:${trail}")
P
run plon -P nested.plon
status_is "nested calls" 0
has "nested calls" '[w MODIFIED_ACCESS 10][w READ_ACCESS 10][w MODIFIED_ACCESS 20][w MODIFIED_ACCESS 20][w READ_ACCESS 20][w MODIFIED_ACCESS 40] 6 w=40
trail: 1 2 3
'

cat >errors.plon <<'P'
set(d 1)
foreach(i 1 2 3)
  if(i EQUAL 3)
    set(d 0)
  endif()
  math(EXPR v "${i} / ${d}")
  message("v=${v}")
endforeach()
P
check "the error of a later round" 1 'v=1
v=2
Plon Error at errors.plon:6 (math):
  math cannot parse the expression: "3 / 0": division by zero (5)


' errors.plon

finish
