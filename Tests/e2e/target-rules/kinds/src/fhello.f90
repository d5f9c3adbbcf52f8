program fhello
  use fmath
  print '(A,I0)', 'fortran triple=', triple(14)
end program fhello
