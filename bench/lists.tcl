# The loop of bench/lists.plon in Tcl.   tclsh bench/lists.tcl 100000
set rounds [lindex $argv 0]
set L {}
for {set i 0} {$i < 3000} {incr i} {
  lappend L "item$i"
}
set sum 0
for {set i 1} {$i <= $rounds} {incr i} {
  set k [expr {$i % 3000}]
  set at [lsearch -exact $L "item$k"]
  set v [lindex $L $at]
  set n [llength $L]
  set sum [expr {($sum + $at + $n) % 1000000}]
}
puts "$sum $v"
