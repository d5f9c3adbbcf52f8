integer function base_value()
  base_value = 5
end function base_value
