# Variable scopes of functions: PARENT_SCOPE changes the caller and not the function itself; at
# the top scope it is refused with a developer warning; a script variable hides a cache entry,
# and unset inside a function uncovers it there while the caller keeps its variable.
. "$TESTS/e2e/interpreter/lib.sh"

cat >scopes.plon <<'P'
set(V outer)
set(GONE here)
function(change)
  set(V inner PARENT_SCOPE)
  set(GONE PARENT_SCOPE)
  message("in function: ${V} ${GONE}")
endfunction()
change()
message("after: ${V} [${GONE}]")
set(C "from cache" CACHE STRING "doc")
set(C "from script")
function(uncover)
  unset(C)
  message("function sees: ${C}")
endfunction()
uncover()
message("caller sees: ${C}")
set(W top PARENT_SCOPE)
message("W=[${W}]")
P
check "scopes" 0 'in function: outer here
after: inner []
function sees: from cache
caller sees: from script
Plon Warning (dev) at scopes.plon:18 (set):
  Cannot set "W": current scope has no parent.
This warning is for project developers.  Use -Wno-dev to suppress it.

W=[]
' scopes.plon

finish
