C     Built by PlonTestFortranCompiler.plon through try_compile: its verbose link line names
C     the libraries and directories the compiler links implicitly.
      PROGRAM PLONFORTRANCOMPILERABI
        PRINT *, 'ABI'
      END
