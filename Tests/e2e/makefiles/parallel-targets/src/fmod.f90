module scale
contains
  integer function scaled(x)
    integer, intent(in) :: x
    integer :: base_value
    scaled = x * base_value()
  end function scaled
end module scale
