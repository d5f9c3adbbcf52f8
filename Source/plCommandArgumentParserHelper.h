// Expands the variable references (${}, $ENV{}, $CACHE{}, @VAR@) and backslash escapes of one
// script text. The caller owns each expander: one per text, set up, ParseString, read, drop.
#ifndef plCommandArgumentParserHelper_h
#define plCommandArgumentParserHelper_h

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class plMakefile;

class plCommandArgumentParserHelper
{
public:
  // The value of every token and phrase: a null-terminated text, or null for
  // nothing. It points into the pool, at one of the fixed texts below, or at
  // the process environment.
  struct ParserType
  {
    const char* str;
  };

  plCommandArgumentParserHelper();
  ~plCommandArgumentParserHelper();
  plCommandArgumentParserHelper(const plCommandArgumentParserHelper&) = delete;
  plCommandArgumentParserHelper& operator=(const plCommandArgumentParserHelper&) = delete;

  // Also takes the driver's --warn-uninitialized and --check-system-vars.
  void SetMakefile(const plMakefile* mf);
  // A line of 0 or more is what PLON_CURRENT_LIST_LINE expands to.
  void SetLineFile(long long line, const char* file);

  void SetEscapeQuotes(bool b) { this->EscapeQuotes = b; }
  void SetNoEscapeMode(bool b) { this->NoEscapeMode = b; }
  void SetReplaceAtSyntax(bool b) { this->ReplaceAtSyntax = b; }
  void SetRemoveEmpty(bool b) { this->RemoveEmpty = b; }

  // 1 when the text parsed, 0 for a null text or a syntax error. A parsed text
  // may still carry an error (an unsupported $KEY{} form): the caller reads
  // GetError as well.
  int ParseString(const char* str, int verbose);
  // The same result for a text whose only references are ${NAME} and that holds no other
  // "$", "@", backslash or brace, without the scanner and parser, which cost more than such
  // an expansion.  False, with nothing read, for any other text.
  bool ParseSimpleString(const std::string& str);
  // Whether ParseSimpleString takes the text.
  static bool IsSimpleString(const std::string& str);
  // What ParseSimpleString gives for a text it takes, appended to `out`.
  void ExpandSimpleString(const std::string& str, std::string& out);

  const char* GetResult() const { return this->Result.c_str(); }
  // Moves the result out (it saves a copy of a long value); GetResult is empty afterwards.
  void TakeResult(std::string& out);
  const char* GetError() const { return this->ErrorString.c_str(); }

  // Semantic actions of the parser.
  const char* ExpandSpecialVariable(const char* key, const char* var);
  const char* ExpandVariable(const char* var);
  // The text ${var} stands for, null when it adds nothing; a text made here (the line number,
  // a value with escaped quotes) is kept in `scratch`.
  const char* LookUpVariable(const std::string& var, std::string& scratch);
  const char* ExpandVariableForAt(const char* var);
  const char* CombineUnions(const char* in1, const char* in2);
  // The top-level text is gathered piece by piece in the result, so a long
  // text costs time in proportion to its length.
  void AppendResult(const char* piece);
  // The whole text is reduced. A syntax error can still follow (a line feed after a final
  // backslash); the result is kept then: only a parse that never got here has none.
  void SetResult() { this->ResultComplete = true; }

  // Hooks of the scanner.
  void AllocateParserType(ParserType* pt, const char* str, int len = 0);
  bool HandleEscapeSymbol(ParserType* pt, char symbol);
  // The rest of the text past what the scanner has taken, one byte per call.
  int LexInput(char* buf, int maxlen);
  // The scanner matched `len` bytes at `token` and looked `lookahead` bytes beyond them.
  void Scanned(const char* token, int len, int lookahead)
  {
    // Never past the end: a scanner reading byte by byte found nothing more there.
    std::string::size_type const end =
      static_cast<std::string::size_type>(token - this->ScanBuffer.data() + len + lookahead);
    if (end > this->InputBufferPos) {
      this->InputBufferPos = std::min(end, this->InputBuffer.size());
    }
  }
  // The scanner reached the end of the text.
  void ScannedAll() { this->InputBufferPos = this->InputBuffer.size(); }
  // How many name characters follow the `len` bytes at `token`.
  int NameCharsAfter(const char* token, int len) const;

  // Records only the first error; Error adds the input position.
  void Error(const char* str);
  void SetError(std::string const& msg);

  // Fixed texts of the tokens that stand for themselves.
  char EmptyVariable[1];
  char DCURLYVariable[3];
  char RCURLYVariable[3];
  char ATVariable[3];
  char DOLLARVariable[3];
  char LCURLYVariable[3];
  char BSLASHVariable[3];

private:
  const char* AddString(const std::string& str);
  const char* AddString(const char* str, std::size_t len);
  // Room for `len` bytes and a terminator, valid until CleanupParser.
  char* Allocate(std::size_t len);
  void CleanupParser();

  // The text as it came, and the scanner's copy of it, followed by the two null bytes the
  // scanner needs (it writes into its copy while it scans).
  std::string InputBuffer;
  std::string ScanBuffer;
  // Bytes a scanner fed one at a time would have taken (where errors point).
  std::string::size_type InputBufferPos = 0;
  int Verbose = 0;
  // The texts of tokens and phrases: most texts fit the first block, and later blocks are
  // kept until the parse is done, since the parser's values point into them.
  char FirstBlock[256];
  char* PoolNext = FirstBlock;
  std::size_t PoolLeft = sizeof FirstBlock;
  std::size_t PoolBlockSize = sizeof FirstBlock;
  std::vector<std::unique_ptr<char[]>> PoolBlocks;
  const plMakefile* Makefile = nullptr;
  std::string Result;
  bool ResultComplete = false;
  const char* FileName = nullptr;
  bool WarnUninitialized = false;
  bool CheckSystemVars = false;
  long long FileLine = -1;
  bool EscapeQuotes = false;
  std::string ErrorString;
  bool NoEscapeMode = false;
  bool ReplaceAtSyntax = false;
  bool RemoveEmpty = true;
};

#endif
