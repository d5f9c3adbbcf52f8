! The dot product of two vectors of three, callable from C.
function dot3(a, b) bind(c, name="dot3") result(d)
  use iso_c_binding
  real(c_double), intent(in) :: a(3), b(3)
  real(c_double) :: d
  d = dot_product(a, b)
end function dot3
