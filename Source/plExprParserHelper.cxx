#include "plExprParserHelper.h"

#include "plExprParser.h"
#include "plExprQuickEvaluator.h"
#include "plScannerPool.h"

// The scanner's interface names the token value YYSTYPE.
#define YYSTYPE PLEXPR_YYSTYPE
#include "plExprLexer.h"

namespace {

plScannerPool& Scanners()
{
  thread_local plScannerPool pool(plExpr_yylex_init, plExpr_yylex_destroy);
  return pool;
}

}

plExprParserHelper::plExprParserHelper() = default;

int plExprParserHelper::ParseString(const char* expression, int /*verbose*/)
{
  if (!expression) {
    return 0;
  }
  if (plExprQuickEvaluator::Evaluate(expression, this->Result)) {
    return 1;
  }
  return this->ParseWithGrammar(expression);
}

int plExprParserHelper::ParseWithGrammar(const char* expression)
{
  if (!expression) {
    return 0;
  }
  this->InputBuffer = expression;
  // The expression's own terminator is the first of the two.
  this->ScanBuffer.assign(this->InputBuffer.c_str(), this->InputBuffer.size() + 1);
  this->ScanBuffer.push_back('\0');
  this->InputBufferPos = 0;
  this->Result = 0;

  yyscan_t scanner = Scanners().Take();
  YY_BUFFER_STATE buffer = nullptr;
  if (scanner) {
    buffer = plExpr_yy_scan_buffer(&this->ScanBuffer[0], this->ScanBuffer.size(), scanner);
  }
  if (!buffer) {
    if (scanner) {
      Scanners().Give(scanner);
    }
    this->Error("out of memory");
    return 0;
  }
  plExpr_yyset_extra(this, scanner);
  int const res = plExpr_yyparse(scanner);
  plExpr_yy_delete_buffer(buffer, scanner);
  Scanners().Give(scanner);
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
