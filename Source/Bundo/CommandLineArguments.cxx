/*
 * Matches a list of argument texts against a table of named options and passes each value to a
 * callback, a variable or both. Registering an option adds a record to the table and rebuilds the
 * help text at once; Parse looks up each argument, takes its value in the form the record asks
 * for, and leaves the conversion to PopulateVariable. LastArgument links parsing to
 * GetRemainingArguments: it holds the index of the option in hand and steps back by one on
 * failure, so the remaining arguments then begin with the one that failed. The argument list must
 * be filled before Parse, but options may be registered before or after that.
 */
#include "CommandLineArguments.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>

namespace plsys {

namespace {

// The comparison is exact and case-sensitive against this list, so any other text, such as "2" or
// "tRUE", counts as false rather than as an error.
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

// Reads leading decimal digits and ignores the rest: "12abc" gives 12, and text without a leading
// number gives 0.
int ToInt(std::string const& text)
{
  return static_cast<int>(strtol(text.c_str(), nullptr, 10));
}

// How an option's value is shown beside its name in the help text.
const char* ValueSuffix(int type)
{
  switch (type) {
    case CommandLineArguments::JOINED_VALUE:
      return "opt";
    case CommandLineArguments::SEPARATE_VALUE:
      return " opt";
    case CommandLineArguments::EQUALS_VALUE:
      return "=opt";
    case CommandLineArguments::MULTIPLE_VALUES:
      return " opt opt ...";
    default:
      return "";
  }
}

// Builds a new argument vector of argv0 followed by args[from] onwards; with three args and from 1
// it holds three entries. The array comes from new[] and the texts from strdup, which is the
// pairing DeleteRemainingArguments releases.
char** CopyArguments(const std::string& argv0,
                     const std::vector<std::string>& args,
                     std::size_t from,
                     int* argc)
{
  // A start at or past the end gives no arguments instead of wrapping the unsigned subtraction.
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

// The table is held by pointer because its record type is still incomplete where the header
// defines the class.
CommandLineArguments::CommandLineArguments()
  : Callbacks(new std::map<std::string, CommandLineArgumentsCallbackStructure>)
{
}

CommandLineArguments::~CommandLineArguments()
{
  delete this->Callbacks;
}

// The program name is kept apart, so index 0 of Argv is argv[1].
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

// Drops the arguments and the parse position but keeps the registered options and the program
// name.
void CommandLineArguments::Initialize()
{
  this->Argv.clear();
  this->LastArgument = 0;
}

void CommandLineArguments::ProcessArgument(const char* arg)
{
  this->Argv.emplace_back(arg);
}

// Both kinds of registration end here. The name is the key, so registering it again replaces the
// earlier record.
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
  this->GenerateHelp();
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

// Options whose value is absent or separate must equal the argument; the others need only be a
// prefix of it, since their value may follow in the same text. Thus a NO_VALUE "--help" does not
// match "--help-full", while a JOINED_VALUE "-D" matches "-DX".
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
      // The callback takes precedence over KeepUnused, and either answer ends the parse at this
      // argument. When it accepts, LastArgument stays here, so the remaining arguments start after
      // the accepted one.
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
    // The longest matching name wins: with joined options "-D" and "-Da", the argument "-DaX" goes
    // to "-Da" with value "X". Ties cannot occur, as equally long prefixes of one text would be
    // the same key.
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
        // The next argument is taken as the value whatever it looks like, even if it is itself a
        // registered option.
        ++i;
        if (!this->PopulateVariable(rec, this->Argv[i].c_str())) {
          return 0;
        }
        break;
      case EQUALS_VALUE:
        // The prefix match also lets through longer words, so the character after the name has to
        // be checked: "--optx=1" is refused for "--opt", while "--opt=" passes an empty value.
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
        // Values are taken until the next argument matches a registered option or the list ends.
        // No value at all is accepted and leaves the variable untouched; an unregistered word
        // starting with a dash is taken as a value.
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

// Runs the callback first, so a zero return from it leaves the variable unwritten. LastArgument
// still points at the option here, not at its value, hence the single step back.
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
  // An option without a value stores "1", which reads as true or as the number 1; the callback has
  // already been given the null itself.
  std::string text = value ? value : "1";
  switch (rec->VariableType) {
    case INT_VARIABLE:
      *static_cast<int*>(rec->Variable) = ToInt(text);
      break;
    case BOOL_VARIABLE:
      *static_cast<bool*>(rec->Variable) = IsTrueWord(text);
      break;
    case DOUBLE_VARIABLE:
      *static_cast<double*>(rec->Variable) = strtod(text.c_str(), nullptr);
      break;
    case CHAR_STRING_VARIABLE: {
      char** var = static_cast<char**>(rec->Variable);
      // The old text is released first, so the caller's pointer must be null or come from malloc
      // or strdup. The caller owns the new text.
      free(*var);
      *var = strdup(text.c_str());
      break;
    }
    case STD_STRING_VARIABLE:
      *static_cast<std::string*>(rec->Variable) = text;
      break;
    case INT_VECTOR_VARIABLE:
      static_cast<std::vector<int>*>(rec->Variable)->push_back(ToInt(text));
      break;
    case BOOL_VECTOR_VARIABLE:
      static_cast<std::vector<bool>*>(rec->Variable)->push_back(IsTrueWord(text));
      break;
    case DOUBLE_VECTOR_VARIABLE:
      static_cast<std::vector<double>*>(rec->Variable)->push_back(strtod(text.c_str(), nullptr));
      break;
    case CHAR_STRING_VECTOR_VARIABLE:
      // Each element is a separate strdup copy that the caller has to free.
      static_cast<std::vector<char*>*>(rec->Variable)->push_back(strdup(text.c_str()));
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

// After a failure at the first argument LastArgument is -1, so the copy starts at index 0 and
// includes everything.
void CommandLineArguments::GetRemainingArguments(int* argc, char*** argv)
{
  *argv =
    CopyArguments(this->Argv0, this->Argv, static_cast<std::size_t>(this->LastArgument + 1), argc);
}

// The list is filled only while KeepUnused is set, and a new Parse with it set starts the list
// afresh.
void CommandLineArguments::GetUnusedArguments(int* argc, char*** argv)
{
  *argv = CopyArguments(this->Argv0, this->UnusedArguments, 0, argc);
}

// Needs the count that came with the array, since that is the only record of its length.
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
  // Remembers the names already followed, so options that name each other end the walk. For
  // "--verbose" with help "-V", the walk moves to "-V" and returns that option's text.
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

void CommandLineArguments::SetLineLength(unsigned int length)
{
  if (length < 9 || length > 1000) {
    return;
  }
  this->LineLength = length;
  // The line breaks are stored in the text, so a new length means building it again.
  this->GenerateHelp();
}

// Groups each option with the aliases whose help text names it, keyed by the named option.
std::map<std::string, std::set<std::string>> CommandLineArguments::GroupAliases() const
{
  std::map<std::string, std::set<std::string>> groups;
  for (auto const& entry : *this->Callbacks) {
    auto aliased = groups.find(entry.second.Help);
    if (aliased != groups.end()) {
      aliased->second.insert(entry.first);
    }
    groups[entry.first].insert(entry.first);
  }
  // By now every option has a group of its own. This pass moves each alias into the group of the
  // option it names, together with any aliases it had gathered: "--debug" and "--verbose", both
  // with help "-V", end up in the single group "-V".
  for (auto const& entry : *this->Callbacks) {
    std::string const& name = entry.first;
    auto aliased = groups.find(entry.second.Help);
    // An option naming itself is no alias; merging it into its own group would drop it.
    if (aliased == groups.end() || aliased->first == name) {
      groups[name].insert(name);
      continue;
    }
    aliased->second.insert(name);
    auto own = groups.find(name);
    if (own != groups.end()) {
      aliased->second.insert(own->second.begin(), own->second.end());
      groups.erase(own);
    }
  }
  return groups;
}

void CommandLineArguments::GenerateHelp()
{
  std::map<std::string, std::set<std::string>> groups = this->GroupAliases();
  std::size_t width = 0;
  for (auto const& group : groups) {
    for (std::string const& name : group.second) {
      // The column must fit the longest name with its suffix: "--help-full opt" makes it 15 wide.
      std::size_t len = name.size() + strlen(ValueSuffix((*this->Callbacks)[name].ArgumentType));
      width = std::max(width, len);
    }
  }
  this->Help.clear();
  for (auto const& group : groups) {
    for (std::string const& name : group.second) {
      std::string column = name + ValueSuffix((*this->Callbacks)[name].ArgumentType);
      column.resize(width, ' ');
      this->Help += "\n  " + column + "  ";
    }
    const char* help = (*this->Callbacks)[group.first].Help;
    // The extra 4 are the two spaces on either side of the column; a width of 15 and a line length
    // of 80 leave 61 for the text.
    this->AppendWrapped(help ? help : "", width + 4);
  }
}

// Writes a help text beside the name column, continuation lines indented by the column.
void CommandLineArguments::AppendWrapped(std::string const& text, std::size_t indent)
{
  long room = static_cast<long>(this->LineLength) - static_cast<long>(indent);
  // With no space left beside the names, the text is written unwrapped.
  if (room <= 0) {
    this->Help += text;
    return;
  }
  std::size_t const roomSize = static_cast<std::size_t>(room);
  std::size_t pos = 0;
  bool first = true;
  while (true) {
    pos = text.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) {
      return;
    }
    if (!first) {
      this->Help.append(indent, ' ');
    }
    first = false;
    std::string rest = text.substr(pos);
    if (rest.size() <= roomSize) {
      this->Help += rest;
      return;
    }
    // The search includes the position just past the room, so a word that fits exactly stays
    // whole: with room 5, "abcde fgh" breaks after "abcde". A word longer than the room is cut at
    // the room's edge.
    std::size_t cut = rest.find_last_of(" \t", roomSize);
    if (cut == std::string::npos || cut == 0) {
      cut = roomSize;
    }
    this->Help += rest.substr(0, cut) + "\n";
    // The cut is at least 1, so the loop moves forward; the blank at the break is skipped on the
    // next round.
    pos += cut;
  }
}

} // namespace plsys
