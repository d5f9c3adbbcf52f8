#include "plCommandArgumentParserHelper.h"

#include "plCacheManager.h"
#include "plCommandArgumentParser.h"
#include "plListFileCache.h"
#include "plMakefile.h"
#include "plScannerPool.h"
#include "plSystemTools.h"
#include "plon.h"

// The scanner's interface names the token value YYSTYPE.
#define YYSTYPE PLCOMMANDARGUMENT_YYSTYPE
#include "plCommandArgumentLexer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

namespace {

plScannerPool& Scanners()
{
  thread_local plScannerPool pool(plCommandArgument_yylex_init, plCommandArgument_yylex_destroy);
  return pool;
}

// The name characters of the scanner's NAMECHAR.
bool IsNameChar(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
    c == '_' || c == '.' || c == '+' || c == '-';
}

}

plCommandArgumentParserHelper::plCommandArgumentParserHelper()
{
  this->EmptyVariable[0] = 0;
  std::strcpy(this->DCURLYVariable, "${");
  std::strcpy(this->RCURLYVariable, "}");
  std::strcpy(this->ATVariable, "@");
  std::strcpy(this->DOLLARVariable, "$");
  std::strcpy(this->LCURLYVariable, "{");
  std::strcpy(this->BSLASHVariable, "\\");
}

plCommandArgumentParserHelper::~plCommandArgumentParserHelper()
{
  this->CleanupParser();
}

void plCommandArgumentParserHelper::SetMakefile(const plMakefile* mf)
{
  this->Makefile = mf;
  plon* pl = mf ? mf->GetPlonInstance() : nullptr;
  this->WarnUninitialized = pl && pl->GetWarnUninitialized();
  this->CheckSystemVars = pl && pl->GetCheckSystemVars();
}

void plCommandArgumentParserHelper::SetLineFile(long long line, const char* file)
{
  this->FileLine = line;
  this->FileName = file;
}

char* plCommandArgumentParserHelper::Allocate(std::size_t len)
{
  std::size_t const need = len + 1;
  if (need > this->PoolLeft) {
    // Blocks double up to a megabyte, so a long text costs few allocations and wastes little.
    std::size_t size = std::min<std::size_t>(std::max<std::size_t>(2 * this->PoolBlockSize, 4096),
                                             std::size_t(1) << 20);
    size = std::max(size, need);
    this->PoolBlocks.emplace_back(new char[size]);
    this->PoolNext = this->PoolBlocks.back().get();
    this->PoolLeft = size;
    this->PoolBlockSize = size;
  }
  char* out = this->PoolNext;
  this->PoolNext += need;
  this->PoolLeft -= need;
  return out;
}

const char* plCommandArgumentParserHelper::AddString(const char* str, std::size_t len)
{
  if (len == 0) {
    return this->EmptyVariable;
  }
  char* copy = this->Allocate(len);
  std::memcpy(copy, str, len);
  copy[len] = 0;
  return copy;
}

const char* plCommandArgumentParserHelper::AddString(const std::string& str)
{
  return this->AddString(str.data(), str.size());
}

const char* plCommandArgumentParserHelper::ExpandSpecialVariable(const char* key, const char* var)
{
  if (!key) {
    return this->ExpandVariable(var);
  }
  if (!var) {
    return this->EmptyVariable;
  }
  if (std::strcmp(key, "ENV") == 0) {
    const char* value = std::getenv(var);
    if (!value) {
      return this->EmptyVariable;
    }
    if (this->EscapeQuotes) {
      return this->AddString(plSystemTools::EscapeQuotes(value));
    }
    return value;
  }
  if (std::strcmp(key, "CACHE") == 0) {
    plCacheManager* cache = this->Makefile ? this->Makefile->GetCacheManager() : nullptr;
    const char* value = cache ? cache->GetCacheValue(var) : nullptr;
    if (!value) {
      return this->EmptyVariable;
    }
    if (this->EscapeQuotes) {
      return this->AddString(plSystemTools::EscapeQuotes(value));
    }
    return this->AddString(value, std::strlen(value));
  }
  std::string error = "Syntax $";
  error += key;
  error += "{} is not supported.  ";
  error += "Only ${}, $ENV{}, and $CACHE{} are allowed.";
  this->SetError(error);
  return nullptr;
}

const char* plCommandArgumentParserHelper::ExpandVariable(const char* var)
{
  if (!var) {
    return nullptr;
  }
  std::string scratch;
  const char* value = this->LookUpVariable(var, scratch);
  return value ? this->AddString(value, std::strlen(value)) : nullptr;
}

const char* plCommandArgumentParserHelper::LookUpVariable(const std::string& var,
                                                          std::string& scratch)
{
  static std::string const currentLine = "PLON_CURRENT_LIST_LINE";
  if (this->FileLine >= 0 && var == currentLine) {
    scratch = std::to_string(this->FileLine);
    return scratch.c_str();
  }
  const char* value = this->Makefile ? this->Makefile->GetDefinition(var) : nullptr;
  if (!value && !this->RemoveEmpty) {
    // Only the project's own files are checked unless system variables are
    // asked for too; a text that names no file has no place to point at.
    if (this->WarnUninitialized && this->FileName && !this->Makefile->VariableInitialized(var)) {
      bool inProject = this->CheckSystemVars;
      if (!inProject) {
        const char* home = this->Makefile->GetHomeDirectory();
        const char* homeOut = this->Makefile->GetHomeOutputDirectory();
        inProject = plsys::SystemTools::IsSubDirectory(this->FileName, home) ||
          plsys::SystemTools::IsSubDirectory(this->FileName, homeOut);
      }
      plon* pl = this->Makefile->GetPlonInstance();
      if (inProject && pl) {
        std::string msg = "uninitialized variable '";
        msg += var;
        msg += "'";
        plListFileContext lfc;
        lfc.FilePath = this->FileName;
        lfc.Line = this->FileLine;
        plListFileBacktrace bt;
        bt.push_back(lfc);
        pl->IssueMessage(plon::AUTHOR_WARNING, msg, bt);
      }
    }
    return nullptr;
  }
  if (value && this->EscapeQuotes) {
    scratch = plSystemTools::EscapeQuotes(value);
    return scratch.c_str();
  }
  return value ? value : "";
}

const char* plCommandArgumentParserHelper::ExpandVariableForAt(const char* var)
{
  if (this->ReplaceAtSyntax) {
    // A variable that is not set stays as written unless empty ones are
    // removed, in which case ExpandVariable already gives the empty text.
    if (const char* value = this->ExpandVariable(var)) {
      return value;
    }
  }
  std::string ref = "@";
  ref += var ? var : "";
  ref += "@";
  return this->AddString(ref);
}

const char* plCommandArgumentParserHelper::CombineUnions(const char* in1, const char* in2)
{
  if (!in1) {
    return in2;
  }
  if (!in2) {
    return in1;
  }
  std::size_t const len1 = std::strlen(in1);
  std::size_t const len2 = std::strlen(in2);
  char* out = this->Allocate(len1 + len2);
  std::memcpy(out, in1, len1);
  std::memcpy(out + len1, in2, len2 + 1);
  return out;
}

void plCommandArgumentParserHelper::AppendResult(const char* piece)
{
  if (piece) {
    this->Result += piece;
  }
}

void plCommandArgumentParserHelper::TakeResult(std::string& out)
{
  out = std::move(this->Result);
  this->Result.clear();
}

void plCommandArgumentParserHelper::AllocateParserType(ParserType* pt, const char* str, int len)
{
  pt->str = nullptr;
  if (len == 0) {
    len = static_cast<int>(std::strlen(str));
  }
  if (len == 0) {
    return;
  }
  pt->str = this->AddString(str, static_cast<std::size_t>(len));
}

bool plCommandArgumentParserHelper::HandleEscapeSymbol(ParserType* pt, char symbol)
{
  switch (symbol) {
    case ' ':
    case '"':
    case '#':
    case '$':
    case '(':
    case ')':
    case '@':
    case '\\':
    case '^':
      this->AllocateParserType(pt, &symbol, 1);
      break;
    case ';':
      // Kept escaped so that list splitting later sees a semicolon that does
      // not separate items.
      this->AllocateParserType(pt, "\\;", 2);
      break;
    case 't':
      this->AllocateParserType(pt, "\t", 1);
      break;
    case 'n':
      this->AllocateParserType(pt, "\n", 1);
      break;
    case 'r':
      this->AllocateParserType(pt, "\r", 1);
      break;
    case '0':
      pt->str = this->EmptyVariable;
      break;
    default: {
      std::string error = "Invalid escape sequence \\";
      error += symbol;
      this->SetError(error);
      return false;
    }
  }
  return true;
}

bool plCommandArgumentParserHelper::IsSimpleString(const std::string& str)
{
  std::size_t const n = str.size();
  for (std::size_t i = 0; i < n;) {
    char const c = str[i];
    if (c == '$') {
      if (i + 1 < n && str[i + 1] == '{') {
        std::size_t end = i + 2;
        while (end < n && IsNameChar(str[end])) {
          ++end;
        }
        if (end == i + 2 || end == n || str[end] != '}') {
          return false;
        }
        i = end + 1;
        continue;
      }
      // A "$" is text unless name characters and a brace follow ($ENV{...} and the like).
      std::size_t end = i + 1;
      while (end < n && IsNameChar(str[end])) {
        ++end;
      }
      if (end < n && str[end] == '{') {
        return false;
      }
      i = end;
    } else if (c == '@' || c == '\\' || c == '{' || c == '}') {
      return false;
    } else {
      ++i;
    }
  }
  return true;
}

bool plCommandArgumentParserHelper::ParseSimpleString(const std::string& str)
{
  // The whole text must qualify before the first variable is read: a read reports to the
  // variable watches, and the parser would read everything again.
  if (!IsSimpleString(str)) {
    return false;
  }
  this->Result.clear();
  this->ExpandSimpleString(str, this->Result);
  return true;
}

void plCommandArgumentParserHelper::ExpandSimpleString(const std::string& str, std::string& out)
{
  const char* const text = str.data();
  std::size_t const n = str.size();
  std::string name;
  std::string scratch;
  // Where the text not yet copied starts.
  std::size_t plain = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (text[i] != '$' || text[i + 1] != '{') {
      continue;
    }
    std::size_t close = i + 2;
    while (close < n && text[close] != '}') {
      ++close;
    }
    if (close == n) {
      break; // not a text that qualified; the rest is copied as it stands
    }
    if (i > plain) {
      out.append(text + plain, i - plain);
    }
    name.assign(text + i + 2, close - i - 2);
    // Appended at once: a later read may run a watch that changes the variable.
    if (const char* value = this->LookUpVariable(name, scratch)) {
      out += value;
    }
    plain = close + 1;
    i = close;
  }
  if (n > plain) {
    out.append(text + plain, n - plain);
  }
}

int plCommandArgumentParserHelper::ParseString(const char* str, int verbose)
{
  if (!str) {
    return 0;
  }
  this->CleanupParser();
  this->Verbose = verbose;
  this->InputBuffer = str;
  // The text's own terminator is the first of the two.
  this->ScanBuffer.assign(this->InputBuffer.c_str(), this->InputBuffer.size() + 1);
  this->ScanBuffer.push_back('\0');
  this->InputBufferPos = 0;
  this->Result.clear();
  this->ResultComplete = false;

  yyscan_t yyscanner = Scanners().Take();
  YY_BUFFER_STATE buffer = nullptr;
  if (yyscanner) {
    buffer =
      plCommandArgument_yy_scan_buffer(&this->ScanBuffer[0], this->ScanBuffer.size(), yyscanner);
  }
  if (!buffer) {
    if (yyscanner) {
      Scanners().Give(yyscanner);
    }
    this->SetError("memory exhausted");
    return 0;
  }
  plCommandArgument_yyset_extra(this, yyscanner);
  plCommandArgument_SetupEscapes(yyscanner, this->NoEscapeMode);
  int const res = plCommandArgument_yyparse(yyscanner);
  plCommandArgument_yy_delete_buffer(buffer, yyscanner);
  Scanners().Give(yyscanner);
  if (res != 0) {
    // Without the whole text reduced there is no result, not even the part before the error.
    if (!this->ResultComplete) {
      this->Result.clear();
    }
    return 0;
  }

  this->CleanupParser();

  if (this->Verbose) {
    std::cerr << "Expanding [" << str << "] produced: [" << this->Result << "]" << std::endl;
  }
  return 1;
}

void plCommandArgumentParserHelper::CleanupParser()
{
  this->PoolBlocks.clear();
  this->PoolNext = this->FirstBlock;
  this->PoolLeft = sizeof this->FirstBlock;
  this->PoolBlockSize = sizeof this->FirstBlock;
}

int plCommandArgumentParserHelper::LexInput(char* buf, int maxlen)
{
  if (maxlen < 1) {
    return 0;
  }
  if (this->InputBufferPos < this->InputBuffer.size()) {
    buf[0] = this->InputBuffer[this->InputBufferPos++];
    return 1;
  }
  return 0;
}

int plCommandArgumentParserHelper::NameCharsAfter(const char* token, int len) const
{
  // While an action runs the scanner keeps a null byte after the token in its copy, so the
  // bytes that follow are read from the text as it came.
  const char* p = this->InputBuffer.data() + (token - this->ScanBuffer.data()) + len;
  const char* const end = this->InputBuffer.data() + this->InputBuffer.size();
  int count = 0;
  while (p != end && IsNameChar(*p)) {
    ++p;
    ++count;
  }
  return count;
}

void plCommandArgumentParserHelper::Error(const char* str)
{
  std::string message = str;
  message += " (";
  message += std::to_string(this->InputBufferPos);
  message += ")";
  this->SetError(message);
}

void plCommandArgumentParserHelper::SetError(std::string const& msg)
{
  if (this->ErrorString.empty()) {
    this->ErrorString = msg;
  }
}
