# The loop of bench/call.plon in Tcl.   tclsh bench/call.tcl 100000
set rounds [lindex $argv 0]
proc add_to {out a b} {
  upvar $out o
  set s [expr {($a + $b) % 100000}]
  set o $s
}
set t 0
for {set i 1} {$i <= $rounds} {incr i} {
  add_to t $t $i
}
puts $t
