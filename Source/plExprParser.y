%code top {
// Parser of integer expressions: computes the value while it reduces and hands it, or the
// error, to the plExprParserHelper attached to the scanner.
}

%code requires {
#include "plExprParserHelper.h"

typedef void* yyscan_t;
}

%code provides {
// Records a parse or evaluation error with the helper of the scanner.
void plExprError(yyscan_t yyscanner, const char* message);
}

%code {
#include <cstdint>
#include <cstring>

#include "plExprArithmetic.h"
#include "plExprLexer.h"

// The state stack has a fixed room; yyoverflow reports a full stack instead of enlarging it.
#define YYINITDEPTH 200
#define yyoverflow(message, ss, sss, vs, vss, size) plExprOverflow(yyscanner)

static void plExprOverflow(yyscan_t yyscanner);
static void plExpr_yyerror(yyscan_t yyscanner, const char* message);
}

%define api.prefix {plExpr_yy}
%define api.pure full
%define api.value.type {plExprParserHelper::ParserType}
%define parse.error custom
%param {yyscan_t yyscanner}

/* The messages name the tokens so and list expected ones in this order. */
%token exp_END 0 "$end"
%token exp_PLUS
%token exp_MINUS
%token exp_TIMES
%token exp_DIVIDE
%token exp_MOD
%token exp_SHIFTLEFT
%token exp_SHIFTRIGHT
%token exp_OPENPARENT
%token exp_CLOSEPARENT
%token exp_OR
%token exp_AND
%token exp_XOR
%token exp_NOT
%token exp_NUMBER

%%

Start:
  exp {
    plExpr_yyget_extra(yyscanner)->SetResult($1.Number);
  }
;

exp:
  bitwiseor { $$ = $1; }
| exp exp_OR bitwiseor { $$.Number = $1.Number | $3.Number; }
;

bitwiseor:
  bitwisexor { $$ = $1; }
| bitwiseor exp_XOR bitwisexor { $$.Number = $1.Number ^ $3.Number; }
;

bitwisexor:
  bitwiseand { $$ = $1; }
| bitwisexor exp_AND bitwiseand { $$.Number = $1.Number & $3.Number; }
;

bitwiseand:
  shift { $$ = $1; }
| bitwiseand exp_SHIFTLEFT shift { $$.Number = plExprArithmetic::ShiftLeft($1.Number, $3.Number); }
| bitwiseand exp_SHIFTRIGHT shift { $$.Number = plExprArithmetic::ShiftRight($1.Number, $3.Number); }
;

shift:
  term { $$ = $1; }
| shift exp_PLUS term { $$.Number = plExprArithmetic::Add($1.Number, $3.Number); }
| shift exp_MINUS term { $$.Number = plExprArithmetic::Subtract($1.Number, $3.Number); }
;

term:
  factor { $$ = $1; }
| term exp_TIMES factor { $$.Number = plExprArithmetic::Multiply($1.Number, $3.Number); }
| term exp_DIVIDE factor {
    if ($3.Number == 0) {
      plExprError(yyscanner, "division by zero");
      YYABORT;
    }
    $$.Number = plExprArithmetic::Divide($1.Number, $3.Number);
  }
| term exp_MOD factor {
    if ($3.Number == 0) {
      plExprError(yyscanner, "modulo by zero");
      YYABORT;
    }
    $$.Number = plExprArithmetic::Modulo($1.Number, $3.Number);
  }
;

factor:
  exp_NUMBER { $$ = $1; }
| exp_OPENPARENT exp exp_CLOSEPARENT { $$ = $2; }
;

%%

// Arithmetic wraps around at 32 bits: it is done on unsigned values so that no overflow and no
// shift count is undefined; the one quotient beyond 32 bits wraps as well.

static bool plExprAppend(char* buf, size_t size, size_t* len, const char* text)
{
  size_t const n = std::strlen(text);
  if (*len + n >= size) {
    return false;
  }
  std::memcpy(buf + *len, text, n + 1);
  *len += n;
  return true;
}

// At most four expected tokens are listed; with more the message names only the unexpected one.
static int yyreport_syntax_error(const yypcontext_t* ctx, yyscan_t yyscanner)
{
  enum
  {
    MaxExpected = 4
  };
  yysymbol_kind_t expected[MaxExpected + 1];
  int count = yypcontext_expected_tokens(ctx, expected, MaxExpected + 1);
  if (count > MaxExpected) {
    count = 0;
  }
  char message[512];
  size_t len = 0;
  message[0] = '\0';
  bool ok = plExprAppend(message, sizeof message, &len, "syntax error, unexpected ") &&
    plExprAppend(message, sizeof message, &len, yysymbol_name(yypcontext_token(ctx)));
  for (int i = 0; ok && i < count; ++i) {
    ok = plExprAppend(message, sizeof message, &len, i == 0 ? ", expecting " : " or ") &&
      plExprAppend(message, sizeof message, &len, yysymbol_name(expected[i]));
  }
  plExprError(yyscanner, ok ? message : "syntax error; also virtual memory exhausted");
  return 0;
}

static void plExprOverflow(yyscan_t yyscanner)
{
  plExprError(yyscanner, "parser stack overflow");
}

static void plExpr_yyerror(yyscan_t yyscanner, const char* message)
{
  plExprError(yyscanner, message);
}

void plExprError(yyscan_t yyscanner, const char* message)
{
  plExpr_yyget_extra(yyscanner)->Error(message);
}
