module inner
contains
  function twice(x) result(y)
    real :: x, y
    y = 2 * x
  end function
end module