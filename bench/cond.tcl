# The loop of bench/cond.plon in Tcl.   tclsh bench/cond.tcl 100000
set rounds [lindex $argv 0]
set a 0
set b 0
set c 0
set name x
for {set i 1} {$i <= $rounds} {incr i} {
  set m [expr {$i % 4}]
  if {$m == 0} {
    set name y
  } elseif {$m == 1 && !($i < 50)} {
    set a [expr {$a + 1}]
  } elseif {$name eq "y" || ($m == 2 && $i > 10)} {
    set b [expr {$b + 1}]
    set name x
  } else {
    set c [expr {$c + 1}]
  }
}
puts "$a $b $c"
