program fmain
  real, external :: square_area
  print '(A,F5.1)', 'area', square_area(3.0)
end program fmain
