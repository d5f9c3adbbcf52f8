#include "CommandLineArguments.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>

namespace plsys {

namespace {

bool IsTrueWord(const std::string& s)
{
  static const char* const words[] = { "1",    "ON",   "on",  "On",  "TRUE",
                                       "true", "True", "yes", "Yes", "YES" };
  for (const char* w : words) {
    if (s == w) {
      return true;
    }
  }
  return false;
}

char** CopyArguments(const std::string& argv0,
                     const std::vector<std::string>& args,
                     std::size_t from,
                     int* argc)
{
  std::size_t count = args.size() > from ? args.size() - from : 0;
  char** out = new char*[count + 1];
  out[0] = strdup(argv0.c_str());
  for (std::size_t i = 0; i < count; ++i) {
    out[i + 1] = strdup(args[from + i].c_str());
  }
  *argc = static_cast<int>(count + 1);
  return out;
}

} // namespace

CommandLineArguments::CommandLineArguments()
  : Callbacks(new std::map<std::string, CommandLineArgumentsCallbackStructure>)
{
}

CommandLineArguments::~CommandLineArguments()
{
  delete this->Callbacks;
}

void CommandLineArguments::Initialize(int argc, const char* const argv[])
{
  this->Initialize();
  if (argc > 0) {
    this->Argv0 = argv[0];
  }
  for (int i = 1; i < argc; ++i) {
    this->ProcessArgument(argv[i]);
  }
}

void CommandLineArguments::Initialize(int argc, char* argv[])
{
  this->Initialize(argc, const_cast<const char* const*>(argv));
}

void CommandLineArguments::Initialize()
{
  this->Argv.clear();
  this->LastArgument = 0;
}

void CommandLineArguments::ProcessArgument(const char* arg)
{
  this->Argv.emplace_back(arg);
}

void CommandLineArguments::Register(const char* argument,
                                    ArgumentTypeEnum type,
                                    ArgumentCallback callback,
                                    void* callData,
                                    void* variable,
                                    VariableTypeEnum variableType,
                                    const char* help)
{
  CommandLineArgumentsCallbackStructure s = { argument, type,         callback, callData,
                                              variable, variableType, help };
  (*this->Callbacks)[argument] = s;
}

void CommandLineArguments::AddCallback(const char* argument,
                                       ArgumentTypeEnum type,
                                       ArgumentCallback callback,
                                       void* callData,
                                       const char* help)
{
  this->Register(argument, type, callback, callData, nullptr, NO_VARIABLE, help);
}

void CommandLineArguments::AddArgument(const char* argument,
                                       ArgumentTypeEnum type,
                                       VariableTypeEnum variableType,
                                       void* variable,
                                       const char* help)
{
  this->Register(argument, type, nullptr, nullptr, variable, variableType, help);
}

void CommandLineArguments::AddArgument(const char* argument,
                                       ArgumentTypeEnum type,
                                       int* variable,
                                       const char* help)
{
  this->AddArgument(argument, type, INT_VARIABLE, variable, help);
}

void CommandLineArguments::AddArgument(const char* argument,
                                       ArgumentTypeEnum type,
                                       bool* variable,
                                       const char* help)
{
  this->AddArgument(argument, type, BOOL_VARIABLE, variable, help);
}

void CommandLineArguments::AddArgument(const char* argument,
                                       ArgumentTypeEnum type,
                                       double* variable,
                                       const char* help)
{
  this->AddArgument(argument, type, DOUBLE_VARIABLE, variable, help);
}

void CommandLineArguments::AddArgument(const char* argument,
                                       ArgumentTypeEnum type,
                                       std::string* variable,
                                       const char* help)
{
  this->AddArgument(argument, type, STD_STRING_VARIABLE, variable, help);
}

void CommandLineArguments::AddArgument(const char* argument,
                                       ArgumentTypeEnum type,
                                       std::vector<std::string>* variable,
                                       const char* help)
{
  this->AddArgument(argument, type, STD_STRING_VECTOR_VARIABLE, variable, help);
}

bool CommandLineArguments::GetMatchedArguments(std::vector<std::string>* matches,
                                               const std::string& arg) const
{
  matches->clear();
  for (auto const& entry : *this->Callbacks) {
    std::string const& name = entry.first;
    int type = entry.second.ArgumentType;
    bool match = (type == NO_VALUE || type == SEPARATE_VALUE)
      ? arg == name
      : arg.compare(0, name.size(), name) == 0;
    if (match) {
      matches->push_back(name);
    }
  }
  return !matches->empty();
}

int CommandLineArguments::Parse()
{
  if (this->KeepUnused) {
    this->UnusedArguments.clear();
  }
  std::vector<std::string> matches;
  for (std::size_t i = 0; i < this->Argv.size(); ++i) {
    this->LastArgument = static_cast<long>(i);
    std::string const& arg = this->Argv[i];
    if (!this->GetMatchedArguments(&matches, arg)) {
      if (this->UnknownCallback) {
        if (!this->UnknownCallback(arg.c_str(), this->ClientData)) {
          --this->LastArgument;
          return 0;
        }
        return 1;
      }
      if (this->KeepUnused) {
        this->UnusedArguments.push_back(arg);
        continue;
      }
      std::cerr << "Got unknown argument: \"" << arg << "\"\n";
      --this->LastArgument;
      return 0;
    }
    std::string const* best = &matches[0];
    for (std::string const& m : matches) {
      if (m.size() > best->size()) {
        best = &m;
      }
    }
    CommandLineArgumentsCallbackStructure* rec = &(*this->Callbacks)[*best];
    switch (rec->ArgumentType) {
      case NO_VALUE:
        if (!this->PopulateVariable(rec, nullptr)) {
          return 0;
        }
        break;
      case JOINED_VALUE:
        if (!this->PopulateVariable(rec, arg.c_str() + best->size())) {
          return 0;
        }
        break;
      case SEPARATE_VALUE:
        if (i + 1 >= this->Argv.size()) {
          --this->LastArgument;
          return 0;
        }
        ++i;
        if (!this->PopulateVariable(rec, this->Argv[i].c_str())) {
          return 0;
        }
        break;
      case EQUALS_VALUE:
        if (arg.size() == best->size() || arg[best->size()] != '=') {
          --this->LastArgument;
          return 0;
        }
        if (!this->PopulateVariable(rec, arg.c_str() + best->size() + 1)) {
          return 0;
        }
        break;
      case MULTIPLE_VALUES: {
        std::vector<std::string> next;
        while (i + 1 < this->Argv.size() && !this->GetMatchedArguments(&next, this->Argv[i + 1])) {
          ++i;
          if (!this->PopulateVariable(rec, this->Argv[i].c_str())) {
            return 0;
          }
        }
        break;
      }
      default:
        std::cerr << "Got unknown argument type: \"" << rec->ArgumentType << "\"\n";
        --this->LastArgument;
        return 0;
    }
  }
  return 1;
}

bool CommandLineArguments::PopulateVariable(CommandLineArgumentsCallbackStructure* rec,
                                            const char* value)
{
  if (rec->Callback && !rec->Callback(rec->Argument, value, rec->CallData)) {
    --this->LastArgument;
    return false;
  }
  if (!rec->Variable) {
    return true;
  }
  std::string text = value ? value : "1";
  switch (rec->VariableType) {
    case INT_VARIABLE:
      *static_cast<int*>(rec->Variable) = static_cast<int>(strtol(text.c_str(), nullptr, 10));
      break;
    case BOOL_VARIABLE:
      *static_cast<bool*>(rec->Variable) = IsTrueWord(text);
      break;
    case DOUBLE_VARIABLE:
      *static_cast<double*>(rec->Variable) = strtod(text.c_str(), nullptr);
      break;
    case STD_STRING_VARIABLE:
      *static_cast<std::string*>(rec->Variable) = text;
      break;
    case STD_STRING_VECTOR_VARIABLE:
      static_cast<std::vector<std::string>*>(rec->Variable)->push_back(text);
      break;
    default:
      std::cerr << "Got unknown variable type: \"" << rec->VariableType << "\"\n";
      --this->LastArgument;
      return false;
  }
  return true;
}

void CommandLineArguments::GetRemainingArguments(int* argc, char*** argv)
{
  *argv =
    CopyArguments(this->Argv0, this->Argv, static_cast<std::size_t>(this->LastArgument + 1), argc);
}

void CommandLineArguments::GetUnusedArguments(int* argc, char*** argv)
{
  *argv = CopyArguments(this->Argv0, this->UnusedArguments, 0, argc);
}

void CommandLineArguments::DeleteRemainingArguments(int argc, char*** argv)
{
  for (int i = 0; i < argc; ++i) {
    free((*argv)[i]);
  }
  delete[] * argv;
  *argv = nullptr;
}

const char* CommandLineArguments::GetHelp(const char* argument)
{
  auto it = this->Callbacks->find(argument);
  if (it == this->Callbacks->end()) {
    return nullptr;
  }
  std::set<std::string> seen;
  seen.insert(argument);
  const char* help = it->second.Help;
  while (help) {
    auto alias = this->Callbacks->find(help);
    if (alias == this->Callbacks->end() || !seen.insert(help).second) {
      break;
    }
    help = alias->second.Help;
  }
  return help;
}

} // namespace plsys
