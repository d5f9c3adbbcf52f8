program main
  use shapes
  use inner, only: twice
  implicit none
  include 'params.inc'
  print '(F5.1)', area(side) + twice(0.0)
end program
