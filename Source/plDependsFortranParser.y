%code top {
// Statement grammar of Fortran sources for the dependency scan: recognises module, use and
// include statements and the preprocessor directives, and skips every other statement.  Its
// actions act on the plDependsFortranParser_s attached to the scanner.
}

%code requires {
typedef void* yyscan_t;
}

%code provides {
// The scanner's name of the token value.
#define YYSTYPE PLDEPENDSFORTRAN_YYSTYPE
}

%code {
#include "plDependsFortranLexer.h"
#include "plDependsFortranParserState.h"

#include <cstdlib>

#include "hosys/StringCompare.h"

static bool plDependsFortranParserIsKeyword(const char* word, const char* keyword)
{
  return plsysString_strcasecmp(word, keyword) == 0;
}

// Syntax errors are recovered from and never shown.
static void plDependsFortranError(yyscan_t yyscanner, const char* message)
{
  plDependsFortranParser_Error(plDependsFortran_yyget_extra(yyscanner), message);
}

#define plDependsFortran_yyerror plDependsFortranError
#define PL_PARSER plDependsFortran_yyget_extra(yyscanner)
}

%define api.prefix {plDependsFortran_yy}
%define api.pure full
%param {yyscan_t yyscanner}

%union {
  char* string;
}

%token EOSTMT ASSIGNMENT_OP GARBAGE
%token CPP_INCLUDE CPP_DEFINE CPP_UNDEF CPP_IFDEF CPP_IFNDEF CPP_IF CPP_ELIF CPP_ELSE CPP_ENDIF
%token F90PPR_INCLUDE F90PPR_DEFINE F90PPR_UNDEF F90PPR_IFDEF F90PPR_IFNDEF F90PPR_IF
%token F90PPR_ELIF F90PPR_ELSE F90PPR_ENDIF
%token COCO_INCLUDE COMMA DCOLON UNTERMINATED_STRING
%token <string> STRING WORD

%destructor { free($$); } <string>

%%

code:
  %empty
| code stmt
;

stmt:
  keyword_stmt
| assignment_stmt
;

assignment_stmt:
  WORD ASSIGNMENT_OP other EOSTMT { free($1); }
;

keyword_stmt:
  WORD EOSTMT {
    if (plDependsFortranParserIsKeyword($1, "interface")) {
      plDependsFortranParser_SetInInterface(PL_PARSER, true);
    }
    free($1);
  }
| WORD WORD other EOSTMT {
    if (plDependsFortranParserIsKeyword($1, "use")) {
      plDependsFortranParser_RuleUse(PL_PARSER, $2);
    } else if (plDependsFortranParserIsKeyword($1, "module")) {
      plDependsFortranParser_RuleModule(PL_PARSER, $2);
    } else if (plDependsFortranParserIsKeyword($1, "interface")) {
      plDependsFortranParser_SetInInterface(PL_PARSER, true);
    } else if (plDependsFortranParserIsKeyword($2, "interface") &&
               plDependsFortranParserIsKeyword($1, "end")) {
      plDependsFortranParser_SetInInterface(PL_PARSER, false);
    }
    free($1);
    free($2);
  }
| WORD DCOLON WORD other EOSTMT {
    if (plDependsFortranParserIsKeyword($1, "use")) {
      plDependsFortranParser_RuleUse(PL_PARSER, $3);
    }
    free($1);
    free($3);
  }
| WORD COMMA WORD DCOLON WORD other EOSTMT {
    if (plDependsFortranParserIsKeyword($1, "use") &&
        plDependsFortranParserIsKeyword($3, "non_intrinsic")) {
      plDependsFortranParser_RuleUse(PL_PARSER, $5);
    }
    free($1);
    free($3);
    free($5);
  }
| WORD STRING other EOSTMT {
    if (plDependsFortranParserIsKeyword($1, "include")) {
      plDependsFortranParser_RuleInclude(PL_PARSER, $2);
    }
    free($1);
    free($2);
  }
| WORD GARBAGE other EOSTMT { free($1); }
| GARBAGE other EOSTMT
| EOSTMT
| include STRING other EOSTMT {
    plDependsFortranParser_RuleInclude(PL_PARSER, $2);
    free($2);
  }
| define WORD other EOSTMT {
    plDependsFortranParser_RuleDefine(PL_PARSER, $2);
    free($2);
  }
| undef WORD other EOSTMT {
    plDependsFortranParser_RuleUndef(PL_PARSER, $2);
    free($2);
  }
| ifdef WORD other EOSTMT {
    plDependsFortranParser_RuleIfdef(PL_PARSER, $2);
    free($2);
  }
| ifndef WORD other EOSTMT {
    plDependsFortranParser_RuleIfndef(PL_PARSER, $2);
    free($2);
  }
| if other EOSTMT { plDependsFortranParser_RuleIf(PL_PARSER); }
| elif other EOSTMT { plDependsFortranParser_RuleElif(PL_PARSER); }
| else other EOSTMT { plDependsFortranParser_RuleElse(PL_PARSER); }
| endif other EOSTMT { plDependsFortranParser_RuleEndif(PL_PARSER); }
/* Tokens that fit no statement are dropped up to one that can begin a statement. */
| error
;

include: CPP_INCLUDE | F90PPR_INCLUDE | COCO_INCLUDE ;
define: CPP_DEFINE | F90PPR_DEFINE ;
undef: CPP_UNDEF | F90PPR_UNDEF ;
ifdef: CPP_IFDEF | F90PPR_IFDEF ;
ifndef: CPP_IFNDEF | F90PPR_IFNDEF ;
if: CPP_IF | F90PPR_IF ;
elif: CPP_ELIF | F90PPR_ELIF ;
else: CPP_ELSE | F90PPR_ELSE ;
endif: CPP_ENDIF | F90PPR_ENDIF ;

other:
  %empty
| other misc_code
;

misc_code:
  WORD { free($1); }
| STRING { free($1); }
| GARBAGE
| ASSIGNMENT_OP
| DCOLON
| COMMA
| UNTERMINATED_STRING
;

%%
