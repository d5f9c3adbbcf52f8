program fuser
  use scale
  print '(I0)', scaled(4)
end program fuser
