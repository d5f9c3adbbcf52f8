# The loop of bench/macro.plon in Tcl.   tclsh bench/macro.tcl 100000
set rounds [lindex $argv 0]
proc count_args {out first args} {
  upvar $out o last l
  set o "$first:[expr {[llength $args] + 2}]"
  foreach x $args {
    set l $x
  }
}
for {set i 1} {$i <= $rounds} {incr i} {
  count_args r $i a b
}
puts "$r $last"
