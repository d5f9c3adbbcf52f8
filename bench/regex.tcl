# The loop of bench/regex.plon in Tcl.   tclsh bench/regex.tcl 100000
set rounds [lindex $argv 0]
set hits 0
for {set i 1} {$i <= $rounds} {incr i} {
  regsub {([0-9])([0-9]*)} "file$i.c" {<\1>\2} s
  if {[regexp {<[37]>[0-9]*\.c$} $s]} {
    set hits [expr {$hits + 1}]
  }
}
puts "$hits $s"
