C     Fixed-form source with a continued use line and an include.
      PROGRAM OLD
      USE
     &    SOLVER
      INCLUDE "inc.h"
      CALL SOLVE()
      END
