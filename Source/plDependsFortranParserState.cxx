#include "plDependsFortranParserState.h"

#include "hosys/SystemTools.h"
#include "plDependsFortran.h"
#include "plDependsFortranParser.h"

#include "plDependsFortranLexer.h"

namespace {

// Each open file reads through one buffer of this size.
const int FileBufferSize = 16384;

} // namespace

plDependsFortranParser_s::plDependsFortranParser_s(plDependsFortran* owner,
                                                   std::set<std::string> const& defines,
                                                   plDependsFortranSourceInfo& info)
  : Owner(owner)
  , Lexer(nullptr)
  , Defines(defines)
  , SourceInfo(&info)
{
  plDependsFortran_yylex_init(&this->Lexer);
  plDependsFortran_yyset_extra(this, this->Lexer);
  // Until a file is pushed the scanner sees an empty input.
  yy_buffer_state* buffer = plDependsFortran_yy_create_buffer(nullptr, 4, this->Lexer);
  plDependsFortran_yy_switch_to_buffer(buffer, this->Lexer);
}

plDependsFortranParser_s::~plDependsFortranParser_s()
{
  plDependsFortran_yylex_destroy(this->Lexer);
}

bool plDependsFortranParser_FilePush(plDependsFortranParser_s* parser, const char* fname)
{
  std::unique_ptr<std::ifstream> file(new std::ifstream(fname, std::ios::in | std::ios::binary));
  if (!*file) {
    return false;
  }
  parser->PushedFiles.insert(fname);
  plDependsFortranFile entry;
  entry.FileHandle = std::move(file);
  entry.PreviousBuffer = plDependsFortranLexer_GetCurrentBuffer(parser->Lexer);
  entry.Directory = plsys::SystemTools::GetParentDirectory(fname);
  parser->FileStack.push(std::move(entry));
  yy_buffer_state* buffer =
    plDependsFortran_yy_create_buffer(nullptr, FileBufferSize, parser->Lexer);
  plDependsFortran_yy_switch_to_buffer(buffer, parser->Lexer);
  return true;
}

bool plDependsFortranParser_FilePop(plDependsFortranParser_s* parser)
{
  if (parser->FileStack.empty()) {
    return false;
  }
  yy_buffer_state* previous = parser->FileStack.top().PreviousBuffer;
  parser->FileStack.pop();
  yy_buffer_state* finished = plDependsFortranLexer_GetCurrentBuffer(parser->Lexer);
  plDependsFortran_yy_switch_to_buffer(previous, parser->Lexer);
  plDependsFortran_yy_delete_buffer(finished, parser->Lexer);
  return true;
}

std::size_t plDependsFortranParser_Input(plDependsFortranParser_s* parser,
                                         char* buffer,
                                         std::size_t bufferSize)
{
  if (parser->FileStack.empty() || bufferSize == 0) {
    return 0;
  }
  plDependsFortranFile& file = parser->FileStack.top();
  if (file.AtEnd) {
    return 0;
  }
  file.FileHandle->read(buffer, static_cast<std::streamsize>(bufferSize));
  std::size_t n = static_cast<std::size_t>(file.FileHandle->gcount());
  if (n > 0) {
    file.LastChar = buffer[n - 1];
    return n;
  }
  file.AtEnd = true;
  // A last line without its line feed is still a line: its statement counts, and it does not
  // run on into the file that included this one.
  if (file.LastChar != '\n') {
    buffer[0] = '\n';
    return 1;
  }
  return 0;
}

void plDependsFortranParser_StringStart(plDependsFortranParser_s* parser)
{
  parser->StringText.clear();
}

void plDependsFortranParser_StringAppend(plDependsFortranParser_s* parser, char c)
{
  parser->StringText += c;
}

const char* plDependsFortranParser_StringEnd(plDependsFortranParser_s* parser)
{
  return parser->StringText.c_str();
}

void plDependsFortranParser_SetOldStartcond(plDependsFortranParser_s* parser, int arg)
{
  parser->OldStartcond = arg;
}

int plDependsFortranParser_GetOldStartcond(plDependsFortranParser_s* parser)
{
  return parser->OldStartcond;
}

void plDependsFortranParser_SetInInterface(plDependsFortranParser_s* parser, bool is_in)
{
  if (parser->SkipDepth == 0) {
    parser->InInterface = is_in;
  }
}

void plDependsFortranParser_Error(plDependsFortranParser_s*, const char*) {}

void plDependsFortranParser_RuleUse(plDependsFortranParser_s* parser, const char* name)
{
  if (parser->SkipDepth == 0) {
    parser->SourceInfo->RequiredModules.insert(plsys::SystemTools::LowerCase(name));
  }
}

void plDependsFortranParser_RuleModule(plDependsFortranParser_s* parser, const char* name)
{
  if (parser->SkipDepth == 0 && !parser->InInterface) {
    parser->SourceInfo->ProvidedModules.insert(plsys::SystemTools::LowerCase(name));
  }
}

void plDependsFortranParser_RuleInclude(plDependsFortranParser_s* parser, const char* name)
{
  if (parser->SkipDepth != 0 || parser->FileStack.empty()) {
    return;
  }
  std::string fullName;
  if (!parser->Owner->FindIncludeFile(parser->FileStack.top().Directory.c_str(), name, fullName)) {
    return;
  }
  parser->SourceInfo->IncludedFiles.insert(fullName);
  if (parser->PushedFiles.count(fullName) == 0) {
    plDependsFortranParser_FilePush(parser, fullName.c_str());
  }
}

void plDependsFortranParser_RuleDefine(plDependsFortranParser_s* parser, const char* name)
{
  if (parser->SkipDepth == 0) {
    parser->Defines.insert(name);
  }
}

void plDependsFortranParser_RuleUndef(plDependsFortranParser_s* parser, const char* name)
{
  if (parser->SkipDepth == 0) {
    parser->Defines.erase(name);
  }
}

namespace {

void RuleConditional(plDependsFortranParser_s* parser, bool active)
{
  parser->BranchTaken.push(false);
  if (parser->SkipDepth != 0) {
    ++parser->SkipDepth;
  } else if (active) {
    parser->BranchTaken.top() = true;
  } else {
    parser->SkipDepth = 1;
  }
}

} // namespace

void plDependsFortranParser_RuleIfdef(plDependsFortranParser_s* parser, const char* name)
{
  RuleConditional(parser, parser->Defines.count(name) != 0);
}

void plDependsFortranParser_RuleIfndef(plDependsFortranParser_s* parser, const char* name)
{
  RuleConditional(parser, parser->Defines.count(name) == 0);
}

void plDependsFortranParser_RuleIf(plDependsFortranParser_s* parser)
{
  // Expressions are not evaluated: every branch of the conditional is active.
  parser->BranchTaken.push(false);
  if (parser->SkipDepth != 0) {
    ++parser->SkipDepth;
  }
}

void plDependsFortranParser_RuleElif(plDependsFortranParser_s* parser)
{
  if (!parser->BranchTaken.empty() && parser->BranchTaken.top() && parser->SkipDepth == 0) {
    parser->SkipDepth = 1;
  }
}

void plDependsFortranParser_RuleElse(plDependsFortranParser_s* parser)
{
  if (parser->SkipDepth > 1) {
    return;
  }
  parser->SkipDepth = (!parser->BranchTaken.empty() && parser->BranchTaken.top()) ? 1 : 0;
}

void plDependsFortranParser_RuleEndif(plDependsFortranParser_s* parser)
{
  if (!parser->BranchTaken.empty()) {
    parser->BranchTaken.pop();
  }
  if (parser->SkipDepth != 0) {
    --parser->SkipDepth;
  }
}
