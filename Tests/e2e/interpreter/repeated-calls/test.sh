# Calls of one function one after another, nested and recursive: each call binds its own
# arguments and sees none of an earlier call's (more arguments than the usual few, more
# variables than a call usually holds), PARENT_SCOPE reaches only the caller, a cache entry
# uncovered by unset shows in every call, and the watches of argument and local variables
# report each call's accesses in order.
. "$TESTS/e2e/interpreter/lib.sh"

cat >calls.plon <<'P'
macro(watched var access value)
  message("  watch ${var} ${access} [${value}]")
endmacro()
variable_watch(ARGV1 watched)
variable_watch(local watched)
function(show first)
  list(LENGTH ARGN argn)
  if(ARGC LESS 13)
    message("ARGC=${ARGC} first=[${first}] ARGV=[${ARGV}] ARGN=[${ARGN}] (${argn})")
  else()
    message("ARGC=${ARGC} first=[${first}] ARGN has ${argn}")
  endif()
  message("  ARGV0=[${ARGV0}] ARGV1=[${ARGV1}] ARGV11=[${ARGV11}] ARGV79=[${ARGV79}] local=[${local}] seen=[${seen}]")
  set(local "from call ${ARGC}")
  set(seen "${ARGC}" PARENT_SCOPE)
  message("  after raising: seen=[${seen}] local=[${local}]")
endfunction()
set(seen top)
show(a b c d e f g h i j k l)
show(x)
set(many)
foreach(i RANGE 79)
  list(APPEND many "v${i}")
endforeach()
show(${many})
show(y "")
message("caller: seen=[${seen}] local=[${local}] ARGC=[${ARGC}] first=[${first}]")

function(depth n)
  set(mine "depth ${n}")
  if(n LESS 3)
    math(EXPR next "${n} + 1")
    depth(${next} extra)
  endif()
  message("${mine}: ARGC=${ARGC} ARGV0=${ARGV0} ARGN=[${ARGN}] next=[${next}]")
endfunction()
depth(0)

function(inner)
  set(from_inner "inner" PARENT_SCOPE)
  set(dropped PARENT_SCOPE)
endfunction()
function(middle)
  set(dropped "middle")
  inner()
  message("middle: from_inner=[${from_inner}] dropped=[${dropped}]")
endfunction()
set(dropped top)
middle()
middle()
message("top: from_inner=[${from_inner}] dropped=[${dropped}]")

set(C "cached" CACHE STRING "")
set(C "script")
function(uncover round)
  message("round ${round} before: C=[${C}]")
  unset(C)
  message("round ${round} after: C=[${C}]")
  set(C "local ${round}")
endfunction()
uncover(1)
uncover(2)
message("caller: C=[${C}]")
P
check "repeated calls" 0 '  watch ARGV1 MODIFIED_ACCESS [b]
ARGC=12 first=[a] ARGV=[a;b;c;d;e;f;g;h;i;j;k;l] ARGN=[b;c;d;e;f;g;h;i;j;k;l] (11)
  watch ARGV1 READ_ACCESS [b]
  watch local UNKNOWN_READ_ACCESS []
  ARGV0=[a] ARGV1=[b] ARGV11=[l] ARGV79=[] local=[] seen=[top]
  watch local MODIFIED_ACCESS [from call 12]
  watch local READ_ACCESS [from call 12]
  after raising: seen=[top] local=[from call 12]
ARGC=1 first=[x] ARGV=[x] ARGN=[] (0)
  watch ARGV1 UNKNOWN_READ_ACCESS []
  watch local UNKNOWN_READ_ACCESS []
  ARGV0=[x] ARGV1=[] ARGV11=[] ARGV79=[] local=[] seen=[12]
  watch local MODIFIED_ACCESS [from call 1]
  watch local READ_ACCESS [from call 1]
  after raising: seen=[12] local=[from call 1]
  watch ARGV1 MODIFIED_ACCESS [v1]
ARGC=80 first=[v0] ARGN has 79
  watch ARGV1 READ_ACCESS [v1]
  watch local UNKNOWN_READ_ACCESS []
  ARGV0=[v0] ARGV1=[v1] ARGV11=[v11] ARGV79=[v79] local=[] seen=[1]
  watch local MODIFIED_ACCESS [from call 80]
  watch local READ_ACCESS [from call 80]
  after raising: seen=[1] local=[from call 80]
  watch ARGV1 MODIFIED_ACCESS []
ARGC=2 first=[y] ARGV=[y;] ARGN=[] (0)
  watch ARGV1 READ_ACCESS []
  watch local UNKNOWN_READ_ACCESS []
  ARGV0=[y] ARGV1=[] ARGV11=[] ARGV79=[] local=[] seen=[80]
  watch local MODIFIED_ACCESS [from call 2]
  watch local READ_ACCESS [from call 2]
  after raising: seen=[80] local=[from call 2]
  watch local UNKNOWN_READ_ACCESS []
caller: seen=[2] local=[] ARGC=[] first=[]
  watch ARGV1 MODIFIED_ACCESS [extra]
  watch ARGV1 MODIFIED_ACCESS [extra]
  watch ARGV1 MODIFIED_ACCESS [extra]
depth 3: ARGC=2 ARGV0=3 ARGN=[extra] next=[3]
depth 2: ARGC=2 ARGV0=2 ARGN=[extra] next=[3]
depth 1: ARGC=2 ARGV0=1 ARGN=[extra] next=[2]
depth 0: ARGC=1 ARGV0=0 ARGN=[] next=[1]
middle: from_inner=[inner] dropped=[]
middle: from_inner=[inner] dropped=[]
top: from_inner=[] dropped=[top]
round 1 before: C=[script]
round 1 after: C=[cached]
round 2 before: C=[script]
round 2 after: C=[cached]
caller: C=[script]
' calls.plon

finish
