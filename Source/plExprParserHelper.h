// Evaluates one integer expression of the command language (the text of math(EXPR)).
// The caller owns each object: make one per evaluation, read the result or the error, drop it.
#ifndef plExprParserHelper_h
#define plExprParserHelper_h

#include <algorithm>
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
  // The same through the scanner and parser alone; ParseString tries a quicker way first,
  // which the tests hold against this one.
  int ParseWithGrammar(const char* expression);

  int32_t GetResult() const { return this->Result; }
  const char* GetError() const { return this->ErrorString.c_str(); }

  // Hooks of the scanner and the parser.
  // The rest of the expression past what the scanner has taken, one byte per call.
  int LexInput(char* buf, int maxlen);
  // The scanner matched `len` bytes at `token` and looked `lookahead` bytes beyond them.
  void Scanned(const char* token, int len, int lookahead)
  {
    // Never past the end: a scanner reading byte by byte found nothing more there.
    int64_t const end = token - this->ScanBuffer.data() + len + lookahead;
    if (end > this->InputBufferPos) {
      this->InputBufferPos = std::min(end, static_cast<int64_t>(this->InputBuffer.size()));
    }
  }
  // The scanner reached the end of the expression.
  void ScannedAll() { this->InputBufferPos = static_cast<int64_t>(this->InputBuffer.size()); }
  void Error(const char* message);
  void SetResult(int32_t value);
  void CleanupParser();

private:
  // Bytes a scanner fed one at a time would have taken (where errors point).
  int64_t InputBufferPos = 0;
  // The expression as it came, and the scanner's copy of it, followed by the two null bytes
  // the scanner needs (it writes into its copy while it scans).
  std::string InputBuffer;
  std::string ScanBuffer;
  int32_t Result = 0;
  std::string ErrorString;
};

#endif
