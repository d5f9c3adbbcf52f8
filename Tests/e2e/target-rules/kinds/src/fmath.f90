module fmath
contains
  integer function triple(x)
    integer, intent(in) :: x
    triple = 3 * x
  end function triple
end module fmath
