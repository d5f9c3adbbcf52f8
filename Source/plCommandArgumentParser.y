%code top {
// Parser of variable references: reduces a script text to its expanded value with the
// plCommandArgumentParserHelper attached to the scanner, which looks the values up.
}

%code requires {
#include "plCommandArgumentParserHelper.h"

typedef void* yyscan_t;
}

%code provides {
// Records a syntax error with the helper of the scanner.
void plCommandArgumentError(yyscan_t yyscanner, const char* message);
// Chooses whether backslashes start escapes in the text to scan.
void plCommandArgument_SetupEscapes(yyscan_t yyscanner, bool noEscapes);
}

%code {
#include "plCommandArgumentLexer.h"

// Trivially copyable values let the parser stack grow up to YYMAXDEPTH.
#define PLCOMMANDARGUMENT_YYSTYPE_IS_TRIVIAL 1

static void plCommandArgument_yyerror(yyscan_t yyscanner, const char* message);

#define Helper plCommandArgument_yyget_extra(yyscanner)
}

%define api.prefix {plCommandArgument_yy}
%define api.pure full
%define api.value.type {plCommandArgumentParserHelper::ParserType}
%define parse.error verbose
%param {yyscan_t yyscanner}

/* Messages name the tokens so, the quoted ones without their quotes. */
%token cal_END 0 "$end"
%token cal_ENVCURLY
%token cal_NCURLY
%token cal_DCURLY
%token cal_DOLLAR "$"
%token cal_LCURLY "{"
%token cal_RCURLY "}"
%token cal_NAME
%token cal_BSLASH "\\"
%token cal_SYMBOL
%token cal_AT "@"
%token cal_ERROR
%token cal_ATNAME

%%

Start:
  GoalWithOptionalBackSlash {
    Helper->SetResult();
  }
;

GoalWithOptionalBackSlash:
  Goal
| Goal cal_BSLASH {
    Helper->AppendResult($2.str);
  }
;

 /* Left recursive: the top-level pieces go straight to the result as they are reduced,
    and the stack does not grow with the length of the text. */
Goal:
  %empty
| Goal String {
    Helper->AppendResult($2.str);
  }
;

String:
  OuterText { $$ = $1; }
| Variable { $$ = $1; }
;

OuterText:
  cal_NAME { $$ = $1; }
| cal_AT { $$ = $1; }
| cal_DOLLAR { $$ = $1; }
| cal_LCURLY { $$ = $1; }
| cal_RCURLY { $$ = $1; }
| cal_SYMBOL { $$ = $1; }
;

Variable:
  cal_ENVCURLY EnvVarName cal_RCURLY {
    $$.str = Helper->ExpandSpecialVariable($1.str, $2.str);
  }
| cal_NCURLY MultipleIds cal_RCURLY {
    $$.str = Helper->ExpandSpecialVariable($1.str, $2.str);
  }
| cal_DCURLY MultipleIds cal_RCURLY {
    $$.str = Helper->ExpandVariable($2.str);
  }
| cal_ATNAME {
    $$.str = Helper->ExpandVariableForAt($1.str);
  }
;

 /* The whole text between the braces names the variable, nested references included. */
EnvVarName:
  MultipleIds { $$ = $1; }
| cal_SYMBOL EnvVarName {
    $$.str = Helper->CombineUnions($1.str, $2.str);
  }
;

 /* Right recursive as it stands: inside braces the parser then expects only "}" where a
    wrong token stands, which is what the message names. */
MultipleIds:
  %empty { $$.str = nullptr; }
| ID MultipleIds {
    $$.str = Helper->CombineUnions($1.str, $2.str);
  }
;

ID:
  cal_NAME { $$ = $1; }
| Variable { $$ = $1; }
;

%%

static void plCommandArgument_yyerror(yyscan_t yyscanner, const char* message)
{
  plCommandArgumentError(yyscanner, message);
}

void plCommandArgumentError(yyscan_t yyscanner, const char* message)
{
  Helper->Error(message);
}
