// plDependsFortranParser_s: the state of one parse of a Fortran source by the grammar of
// plDependsFortranParser.y and the scanner of plDependsFortranLexer.in.l: the stack of open
// include files, the preprocessor symbols and conditionals, and the record it fills
// (plDependsFortranSourceInfo, owned by the Fortran scanner).  Lives for one source.
#ifndef plDependsFortranParserState_h
#define plDependsFortranParserState_h

#include <cstddef>
#include <fstream>
#include <memory>
#include <set>
#include <stack>
#include <string>
#include <vector>

class plDependsFortran;
struct yy_buffer_state;
typedef void* yyscan_t;

// What the parse of one object's source found.
class plDependsFortranSourceInfo
{
public:
  std::string SourcePath;
  // Module names in lower case.
  std::set<std::string> ProvidedModules;
  std::set<std::string> RequiredModules;
  // Include files as the include lookup found them.
  std::set<std::string> IncludedFiles;
};

// One open file of the include stack.
struct plDependsFortranFile
{
  std::unique_ptr<std::ifstream> FileHandle;
  yy_buffer_state* PreviousBuffer = nullptr;
  std::string Directory;
  // The last byte handed to the scanner, so that a file not ended by a line feed still ends
  // its last statement.
  char LastChar = '\n';
  bool AtEnd = false;
};

struct plDependsFortranParser_s
{
  plDependsFortranParser_s(plDependsFortran* owner,
                           std::set<std::string> const& defines,
                           plDependsFortranSourceInfo& info);
  ~plDependsFortranParser_s();
  plDependsFortranParser_s(const plDependsFortranParser_s&) = delete;
  plDependsFortranParser_s& operator=(const plDependsFortranParser_s&) = delete;

  plDependsFortran* Owner;
  yyscan_t Lexer;
  std::stack<plDependsFortranFile, std::vector<plDependsFortranFile>> FileStack;
  std::string StringText;
  bool InInterface = false;
  int OldStartcond = 0;
  std::set<std::string> Defines;
  // 0 in an active branch, else the open conditionals counted from the innermost skipped one.
  std::size_t SkipDepth = 0;
  std::stack<bool, std::vector<bool>> BranchTaken;
  plDependsFortranSourceInfo* SourceInfo;
  // Every file pushed during this parse: a file that includes itself, directly or through
  // others, is read once.
  std::set<std::string> PushedFiles;
};

bool plDependsFortranParser_FilePush(plDependsFortranParser_s* parser, const char* fname);
bool plDependsFortranParser_FilePop(plDependsFortranParser_s* parser);
std::size_t plDependsFortranParser_Input(plDependsFortranParser_s* parser,
                                         char* buffer,
                                         std::size_t bufferSize);

void plDependsFortranParser_StringStart(plDependsFortranParser_s* parser);
void plDependsFortranParser_StringAppend(plDependsFortranParser_s* parser, char c);
const char* plDependsFortranParser_StringEnd(plDependsFortranParser_s* parser);
void plDependsFortranParser_SetOldStartcond(plDependsFortranParser_s* parser, int arg);
int plDependsFortranParser_GetOldStartcond(plDependsFortranParser_s* parser);
void plDependsFortranParser_SetInInterface(plDependsFortranParser_s* parser, bool is_in);

void plDependsFortranParser_Error(plDependsFortranParser_s* parser, const char* message);

void plDependsFortranParser_RuleUse(plDependsFortranParser_s* parser, const char* name);
void plDependsFortranParser_RuleModule(plDependsFortranParser_s* parser, const char* name);
void plDependsFortranParser_RuleInclude(plDependsFortranParser_s* parser, const char* name);
void plDependsFortranParser_RuleDefine(plDependsFortranParser_s* parser, const char* name);
void plDependsFortranParser_RuleUndef(plDependsFortranParser_s* parser, const char* name);
void plDependsFortranParser_RuleIfdef(plDependsFortranParser_s* parser, const char* name);
void plDependsFortranParser_RuleIfndef(plDependsFortranParser_s* parser, const char* name);
void plDependsFortranParser_RuleIf(plDependsFortranParser_s* parser);
void plDependsFortranParser_RuleElif(plDependsFortranParser_s* parser);
void plDependsFortranParser_RuleElse(plDependsFortranParser_s* parser);
void plDependsFortranParser_RuleEndif(plDependsFortranParser_s* parser);

// The scanner and grammar entry points (plDependsFortranLexer.cxx, plDependsFortranParser.cxx).
int plDependsFortran_yyparse(yyscan_t yyscanner);
yy_buffer_state* plDependsFortranLexer_GetCurrentBuffer(yyscan_t yyscanner);

#endif
