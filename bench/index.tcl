# The loop of bench/index.plon in Tcl.   tclsh bench/index.tcl 100000 100000
set rounds [lindex $argv 0]
set size [lindex $argv 1]
set L {}
for {set i 1} {$i <= $size} {incr i} {
  lappend L "v$i"
}
for {set i 1} {$i <= $rounds} {incr i} {
  set k [expr {$i * 7919 % $size}]
  set v [lindex $L $k]
}
puts "[llength $L] $v"
