# Blocks nested 100,000 deep (if, foreach, while) are refused with the nesting limit while
# they are recorded, within little memory, instead of copying each inner body once per level;
# blocks nested a few hundred deep still run.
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
  has "$kind 100000 deep" "Maximum nesting depth of 1000"
  grep -q inner .err.txt && fail "$kind 100000 deep: the body ran"
  kb=$(tail -n 1 "$kind.kb")
  [ "$kb" -lt 102400 ] || fail "$kind 100000 deep: $kb KB"

  nested $kind 300
  check "$kind 300 deep" 0 "inner
after
" "$kind-300.plon"
done

finish
