# The loop of bench/walk.plon in Tcl.   tclsh bench/walk.tcl 100000
set rounds [expr {[lindex $argv 0] / 20}]
set srcs {a.c b.c c.c d.c e.c f.c g.c h.c i.c j.c k.c l.c m.c n.c o.c p.c q.c r.c s.c t.c}
set total 0
for {set i 1} {$i <= $rounds} {incr i} {
  set objs {}
  foreach s $srcs {
    lappend objs "$s.o"
  }
  set n [llength $objs]
  set total [expr {$total + $n}]
}
puts "$total [lindex $objs end]"
