subroutine user
  use inner
  print *, twice(1.0)
end subroutine
