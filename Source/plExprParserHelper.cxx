#include "plExprParserHelper.h"

#include "plExprParser.h"

// The scanner's interface names the token value YYSTYPE.
#define YYSTYPE PLEXPR_YYSTYPE
#include "plExprLexer.h"

plExprParserHelper::plExprParserHelper() = default;

int plExprParserHelper::ParseString(const char* expression, int /*verbose*/)
{
  if (!expression) {
    return 0;
  }
  this->InputBuffer = expression;
  this->InputBufferPos = 0;
  this->Result = 0;

  yyscan_t scanner;
  if (plExpr_yylex_init_extra(this, &scanner) != 0) {
    this->Error("out of memory");
    return 0;
  }
  int const res = plExpr_yyparse(scanner);
  plExpr_yylex_destroy(scanner);
  if (res != 0) {
    return 0;
  }
  this->CleanupParser();
  return 1;
}

int plExprParserHelper::LexInput(char* buf, int maxlen)
{
  if (maxlen < 1) {
    return 0;
  }
  if (this->InputBufferPos >= static_cast<int64_t>(this->InputBuffer.size())) {
    buf[0] = '\n';
    return 0;
  }
  buf[0] = this->InputBuffer[static_cast<size_t>(this->InputBufferPos)];
  ++this->InputBufferPos;
  return 1;
}

void plExprParserHelper::Error(const char* message)
{
  this->ErrorString = message;
  this->ErrorString += " (";
  this->ErrorString += std::to_string(this->InputBufferPos);
  this->ErrorString += ")";
}

void plExprParserHelper::SetResult(int32_t value)
{
  this->Result = value;
}

void plExprParserHelper::CleanupParser() {}
