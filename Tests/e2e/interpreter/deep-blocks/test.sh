# Blocks nested 100,000 deep (if, foreach, while) are refused with the nesting limit while
# they are recorded, within little memory, naming the line that went too deep and saying that
# the blocks (not calls) nest too deep; blocks nested up to the limit still run, in memory that
# does not grow with the square of their depth (the inner blocks share the calls the outer
# ones recorded).
. "$TESTS/e2e/interpreter/lib.sh"

# nested KIND DEPTH: a script of DEPTH nested blocks around a message.
nested()
{
  local open close
  case $1 in
    if) open='if(1)' close='endif()' ;;
    foreach) open='foreach(i 1)' close='endforeach()' ;;
    while) open='while(1)' close='break()
endwhile()' ;;
  esac
  awk -v n="$2" -v o="$open" -v c="$close" 'BEGIN {
    for (i = 0; i < n; i++) print o
    print "message(\"inner\")"
    for (i = 0; i < n; i++) print c
    print "message(\"after\")"
  }' >"$1-$2.plon"
}

for kind in if foreach while; do
  nested $kind 100000
  run /usr/bin/time -f '%M' -o "$kind.kb" plon -P "$kind-100000.plon"
  status_is "$kind 100000 deep" 1
  has "$kind 100000 deep" "Maximum nesting depth of 1000 blocks exceeded: the blocks are nested too
  deep."
  has "$kind 100000 deep" "$kind-100000.plon:1002 ($kind)"
  grep -q inner .err.txt && fail "$kind 100000 deep: the body ran"
  kb=$(tail -n 1 "$kind.kb")
  [ "$kb" -lt 102400 ] || fail "$kind 100000 deep: $kb KB"

  for depth in 300 1000; do
    nested $kind $depth
    run /usr/bin/time -f '%M' -o "$kind.kb" plon -P "$kind-$depth.plon"
    status_is "$kind $depth deep" 0
    stderr_is "$kind $depth deep" "inner
after
"
    kb=$(tail -n 1 "$kind.kb")
    [ "$kb" -lt 32768 ] || fail "$kind $depth deep: $kb KB"
  done
done

finish
