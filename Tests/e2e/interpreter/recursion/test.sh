# A script that calls itself without end stops with a fatal error and its call stack, not
# with a crash: through a function, a macro inside loops, and an include.  Small stacks too.
. "$TESTS/e2e/interpreter/lib.sh"

cat >function.plon <<'P'
function(again n)
  if(1)
    again(${n}x)
  endif()
endfunction()
again(1)
message("never")
P
cat >macro.plon <<'P'
macro(deeper)
  foreach(i 1)
    while(1)
      deeper()
      break()
    endwhile()
  endforeach()
endmacro()
deeper()
message("never")
P
printf 'include(self.plon)\nmessage("never")\n' >self.plon

for script in function.plon macro.plon self.plon; do
  for stack in unlimited 256; do
    run bash -c "ulimit -s $stack 2>/dev/null; exec plon -P $script"
    [ "$status" = 1 ] || fail "$script, stack $stack: status $status"
    has "$script, stack $stack" "Maximum nesting depth of 1000 calls exceeded"
    has "$script, stack $stack" "Call Stack (most recent call first):"
    lacks "$script, stack $stack" "never"
    [ "$(count 'Maximum nesting depth')" = 1 ] || fail "$script, stack $stack: reported twice"
  done
done

finish
