subroutine scale(x) bind(c, name="scale_it")
  use iso_c_binding
  integer(c_int), intent(inout) :: x
  x = x * 3
end subroutine scale
