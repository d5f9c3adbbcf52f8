real function square_area(side)
  real, intent(in) :: side
  square_area = side * side
end function square_area
