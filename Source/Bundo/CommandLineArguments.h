// plsys::CommandLineArguments: a table-driven command-line parser.  Clients register options by
// name with the form of their value and a variable and/or callback that receives it; Parse walks
// the arguments once and stops at the first one it cannot handle.  The parser keeps the
// caller's texts, variables and call data by pointer: they must outlive it.
#ifndef plsys_CommandLineArguments_h
#define plsys_CommandLineArguments_h

#include <map>
#include <set>
#include <string>
#include <vector>

namespace plsys {

struct CommandLineArgumentsCallbackStructure;

class CommandLineArguments
{
public:
  enum ArgumentTypeEnum
  {
    NO_VALUE,
    JOINED_VALUE,
    SEPARATE_VALUE,
    EQUALS_VALUE,
    MULTIPLE_VALUES
  };

  enum VariableTypeEnum
  {
    NO_VARIABLE,
    INT_VARIABLE,
    BOOL_VARIABLE,
    DOUBLE_VARIABLE,
    CHAR_STRING_VARIABLE,
    STD_STRING_VARIABLE,
    INT_VECTOR_VARIABLE,
    BOOL_VECTOR_VARIABLE,
    DOUBLE_VECTOR_VARIABLE,
    CHAR_STRING_VECTOR_VARIABLE,
    STD_STRING_VECTOR_VARIABLE
  };

  typedef int (*ArgumentCallback)(const char* argument, const char* value, void* callData);
  typedef int (*UnknownArgumentCallback)(const char* argument, void* clientData);

  CommandLineArguments();
  ~CommandLineArguments();
  CommandLineArguments(const CommandLineArguments&) = delete;
  CommandLineArguments& operator=(const CommandLineArguments&) = delete;

  void Initialize(int argc, const char* const argv[]);
  void Initialize(int argc, char* argv[]);
  void Initialize();
  void ProcessArgument(const char* arg);

  void AddCallback(const char* argument,
                   ArgumentTypeEnum type,
                   ArgumentCallback callback,
                   void* callData,
                   const char* help);
  void AddArgument(const char* argument,
                   ArgumentTypeEnum type,
                   VariableTypeEnum variableType,
                   void* variable,
                   const char* help);
  // The variable's type follows from the pointer: int, bool, double, char*, std::string or a
  // std::vector of one of them.
  template<typename T>
  void AddArgument(const char* argument, ArgumentTypeEnum type, T* variable, const char* help)
  {
    this->AddArgument(argument, type, TypeOf(variable), variable, help);
  }
  template<typename T>
  void AddBooleanArgument(const char* argument, T* variable, const char* help)
  {
    this->AddArgument(argument, NO_VALUE, variable, help);
  }

  void SetClientData(void* clientData) { this->ClientData = clientData; }
  void SetUnknownArgumentCallback(UnknownArgumentCallback callback)
  {
    this->UnknownCallback = callback;
  }
  void SetKeepUnusedArguments(bool keep) { this->KeepUnused = keep; }

  // 1 when every argument was handled (or the unknown-argument callback accepted one and ended
  // the parse), 0 at the first that failed.
  int Parse();

  // The program name, then the arguments after where the parse stopped; new texts the caller
  // frees with DeleteRemainingArguments.
  void GetRemainingArguments(int* argc, char*** argv);
  void GetUnusedArguments(int* argc, char*** argv);
  void DeleteRemainingArguments(int argc, char*** argv);

  // The help text of an option, following aliases (a help text that names another option).
  const char* GetHelp(const char* argument);
  // The help text of all options: each option (and each alias) on a line of its own in a name
  // column, the help text beside the last name, wrapped at the line length.
  const char* GetHelp() const { return this->Help.c_str(); }
  // Accepted from 9 to 1000 characters; other lengths are ignored.
  void SetLineLength(unsigned int length);
  const char* GetArgv0() const { return this->Argv0.c_str(); }
  unsigned int GetLastArgument() const { return this->LastArgument + 1; }

private:
  static VariableTypeEnum TypeOf(int*) { return INT_VARIABLE; }
  static VariableTypeEnum TypeOf(bool*) { return BOOL_VARIABLE; }
  static VariableTypeEnum TypeOf(double*) { return DOUBLE_VARIABLE; }
  static VariableTypeEnum TypeOf(char**) { return CHAR_STRING_VARIABLE; }
  static VariableTypeEnum TypeOf(std::string*) { return STD_STRING_VARIABLE; }
  static VariableTypeEnum TypeOf(std::vector<int>*) { return INT_VECTOR_VARIABLE; }
  static VariableTypeEnum TypeOf(std::vector<bool>*) { return BOOL_VECTOR_VARIABLE; }
  static VariableTypeEnum TypeOf(std::vector<double>*) { return DOUBLE_VECTOR_VARIABLE; }
  static VariableTypeEnum TypeOf(std::vector<char*>*) { return CHAR_STRING_VECTOR_VARIABLE; }
  static VariableTypeEnum TypeOf(std::vector<std::string>*) { return STD_STRING_VECTOR_VARIABLE; }

  bool GetMatchedArguments(std::vector<std::string>* matches, const std::string& arg) const;
  bool PopulateVariable(CommandLineArgumentsCallbackStructure* record, const char* value);
  void Register(const char* argument,
                ArgumentTypeEnum type,
                ArgumentCallback callback,
                void* callData,
                void* variable,
                VariableTypeEnum variableType,
                const char* help);
  void GenerateHelp();
  std::map<std::string, std::set<std::string>> GroupAliases() const;
  void AppendWrapped(std::string const& text, std::size_t indent);

  std::vector<std::string> Argv;
  std::string Argv0;
  std::map<std::string, CommandLineArgumentsCallbackStructure>* Callbacks;
  UnknownArgumentCallback UnknownCallback = nullptr;
  void* ClientData = nullptr;
  // Signed, so that a failure at the first argument can step before it.
  long LastArgument = 0;
  std::vector<std::string> UnusedArguments;
  bool KeepUnused = false;
  std::string Help;
  unsigned int LineLength = 80;
};

struct CommandLineArgumentsCallbackStructure
{
  const char* Argument;
  int ArgumentType;
  CommandLineArguments::ArgumentCallback Callback;
  void* CallData;
  void* Variable;
  int VariableType;
  const char* Help;
};

} // namespace plsys

#endif
