# The loop of bench/strings.plon in Tcl.   tclsh bench/strings.tcl 100000
set rounds [lindex $argv 0]
set total 0
for {set i 1} {$i <= $rounds} {incr i} {
  set s "name_${i}_part.c"
  set s [string map {_ -} $s]
  set u [string toupper $s]
  set n [string length $u]
  set total [expr {$total + $n}]
}
puts "$total $u"
