// Evaluates one integer expression of the command language (the text of math(EXPR)).
// The caller owns each object: make one per evaluation, read the result or the error, drop it.
#ifndef plExprParserHelper_h
#define plExprParserHelper_h

#include <cstdint>
#include <string>

class plExprParserHelper
{
public:
  // The value carried with each token and each reduced phrase.
  struct ParserType
  {
    int32_t Number;
  };

  plExprParserHelper();
  plExprParserHelper(const plExprParserHelper&) = delete;
  plExprParserHelper& operator=(const plExprParserHelper&) = delete;

  // 1 when the expression was evaluated, 0 on failure (GetError then says why).
  // `verbose` adds no output.
  int ParseString(const char* expression, int verbose);

  int32_t GetResult() const { return this->Result; }
  const char* GetError() const { return this->ErrorString.c_str(); }

  // Hooks of the scanner and the parser.
  int LexInput(char* buf, int maxlen);
  void Error(const char* message);
  void SetResult(int32_t value);
  void CleanupParser();

private:
  int64_t InputBufferPos = 0;
  std::string InputBuffer;
  int32_t Result = 0;
  std::string ErrorString;
};

#endif
