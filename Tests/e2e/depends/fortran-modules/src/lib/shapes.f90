module shapes
  implicit none
contains
  function area(x) result(a)
    real :: x, a
    a = x * x
  end function
end module shapes
