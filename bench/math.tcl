# The loop of bench/math.plon in Tcl.   tclsh bench/math.tcl 100000
set rounds [lindex $argv 0]
set a 0
for {set i 1} {$i <= $rounds} {incr i} {
  set a [expr {$a + $i % 7 * 3 - $i / 5 + ($i - 1) / 5}]
}
puts $a
