#include "plCommandArgumentParserHelper.h"

#include "plCacheManager.h"
#include "plCommandArgumentParser.h"
#include "plListFileCache.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

// The scanner's interface names the token value YYSTYPE.
#define YYSTYPE PLCOMMANDARGUMENT_YYSTYPE
#include "plCommandArgumentLexer.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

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

const char* plCommandArgumentParserHelper::AddString(const std::string& str)
{
  if (str.empty()) {
    return this->EmptyVariable;
  }
  std::unique_ptr<char[]> copy(new char[str.size() + 1]);
  std::memcpy(copy.get(), str.c_str(), str.size() + 1);
  this->Variables.push_back(std::move(copy));
  return this->Variables.back().get();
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
    return this->AddString(value);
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
  if (this->FileLine >= 0 && std::strcmp(var, "PLON_CURRENT_LIST_LINE") == 0) {
    return this->AddString(std::to_string(this->FileLine));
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
    return this->AddString(plSystemTools::EscapeQuotes(value));
  }
  return this->AddString(value ? value : "");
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
  std::unique_ptr<char[]> out(new char[len1 + len2 + 1]);
  std::memcpy(out.get(), in1, len1);
  std::memcpy(out.get() + len1, in2, len2 + 1);
  this->Variables.push_back(std::move(out));
  return this->Variables.back().get();
}

void plCommandArgumentParserHelper::AppendResult(const char* piece)
{
  if (piece) {
    this->PendingResult += piece;
  }
}

void plCommandArgumentParserHelper::SetResult()
{
  this->Result.swap(this->PendingResult);
  this->PendingResult.clear();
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
  std::unique_ptr<char[]> copy(new char[static_cast<std::size_t>(len) + 1]);
  std::memcpy(copy.get(), str, static_cast<std::size_t>(len));
  copy[static_cast<std::size_t>(len)] = 0;
  this->Variables.push_back(std::move(copy));
  pt->str = this->Variables.back().get();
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

int plCommandArgumentParserHelper::ParseString(const char* str, int verbose)
{
  if (!str) {
    return 0;
  }
  this->Verbose = verbose;
  this->InputBuffer = str;
  this->InputBufferPos = 0;
  this->Result.clear();
  this->PendingResult.clear();

  yyscan_t yyscanner;
  if (plCommandArgument_yylex_init(&yyscanner) != 0) {
    this->SetError("memory exhausted");
    return 0;
  }
  plCommandArgument_yyset_extra(this, yyscanner);
  plCommandArgument_SetupEscapes(yyscanner, this->NoEscapeMode);
  int const res = plCommandArgument_yyparse(yyscanner);
  plCommandArgument_yylex_destroy(yyscanner);
  if (res != 0) {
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
  this->Variables.clear();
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
