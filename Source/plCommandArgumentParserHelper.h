// Expands the variable references (${}, $ENV{}, $CACHE{}, @VAR@) and backslash escapes of one
// script text. The caller owns each expander: one per text, set up, ParseString, read, drop.
#ifndef plCommandArgumentParserHelper_h
#define plCommandArgumentParserHelper_h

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

  const char* GetResult() const { return this->Result.c_str(); }
  const char* GetError() const { return this->ErrorString.c_str(); }

  // Semantic actions of the parser.
  const char* ExpandSpecialVariable(const char* key, const char* var);
  const char* ExpandVariable(const char* var);
  const char* ExpandVariableForAt(const char* var);
  const char* CombineUnions(const char* in1, const char* in2);
  // The top-level text is gathered piece by piece in one buffer, so a long
  // text costs time in proportion to its length.
  void AppendResult(const char* piece);
  void SetResult();

  // Hooks of the scanner.
  void AllocateParserType(ParserType* pt, const char* str, int len = 0);
  bool HandleEscapeSymbol(ParserType* pt, char symbol);
  int LexInput(char* buf, int maxlen);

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
  void CleanupParser();

  std::string::size_type InputBufferPos = 0;
  std::string InputBuffer;
  int Verbose = 0;
  std::vector<std::unique_ptr<char[]>> Variables;
  const plMakefile* Makefile = nullptr;
  std::string Result;
  std::string PendingResult;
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
