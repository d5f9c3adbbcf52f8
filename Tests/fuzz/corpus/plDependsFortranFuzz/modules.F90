! A module that uses others, with preprocessor conditions and includes.
#include "inc.h"
#define LOCAL 1
module physics_constants
  use iso_fortran_env, only: real64
  implicit none
  include 'mod.inc'
#ifdef HAVE_MPI
  use mpi
#else
  use serial_stub
#endif
#if defined(WITH_OMP) && LOCAL
  use omp_lib
#elif 0
  use never_used
#endif
#ifndef LOCAL
  use not_defined
#endif
#undef LOCAL
  real(real64), parameter :: pi = 3.14159265358979_real64
end module physics_constants

MODULE PROCEDURE helper
submodule (physics_constants) physics_impl
end submodule physics_impl

program main
  use physics_constants
  USE, INTRINSIC :: ISO_C_BINDING
  use :: kinds
  call run(pi)
end program main
