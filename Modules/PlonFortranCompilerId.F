C     Compiled by PlonDetermineFortranCompiler.plon (the .F suffix has it preprocessed): the
C     object file holds the string "INFO:compiler[<id>]" that names the compiler.
      PROGRAM PLONFORTRANCOMPILERID
#if defined(__GNUC__)
        PRINT *, 'INFO:compiler[GNU]'
#else
        PRINT *, 'INFO:compiler[]'
#endif
      END
