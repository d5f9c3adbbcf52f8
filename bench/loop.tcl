# The reference loop of bench/loop.plon in Tcl, with the same printed result.
#   tclsh bench/loop.tcl 200000
set rounds [expr {$argc > 0 ? [lindex $argv 0] : 200000}]
set a 1
set hits {}
for {set i 1} {$i <= $rounds} {incr i} {
  set a [expr {($a + $i) % 1000}]
  if {[regexp {^7[0-9]$} $a]} {
    lappend hits $i
  }
}
puts "$a [llength $hits]"
