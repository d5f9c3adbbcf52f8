/*
 * Writes a rule's script text inside IF blocks that test the configuration variable at run time.
 * Generate stores the configuration and the type list, then calls GenerateScript, which passes
 * through GenerateScriptConfigs to one of two paths chosen by PerConfigActions: a single block for
 * the whole rule, or one block per configuration type. Both end in virtual hooks that subclasses
 * override to write the actual text. The static helpers turn project texts into script arguments
 * and comments.
 */
#include "plScriptGenerator.h"

#include "hosys/SystemTools.h"

void plScriptGeneratorIndent::Write(std::ostream& os) const
{
  for (int i = 0; i < this->Level; ++i) {
    os << ' ';
  }
}

plScriptGenerator::plScriptGenerator(const char* configVariable,
                                     std::vector<std::string> const& configurations)
  : ConfigVariable(configVariable)
  , Configurations(configurations)
{
}

plScriptGenerator::~plScriptGenerator() = default;

void plScriptGenerator::Generate(std::ostream& os,
                                 const char* config,
                                 std::vector<std::string> const& configurationTypes)
{
  this->CurrentConfig = config;
  // Keeps the address of the caller's list, not a copy, which is why both members are reset once
  // the script is written.
  this->CurrentConfigTypes = &configurationTypes;
  this->GenerateScript(os);
  this->CurrentConfig = nullptr;
  this->CurrentConfigTypes = nullptr;
}

std::string plScriptGenerator::EscapeText(std::string const& text)
{
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    // For example, a$b"c becomes a\$b\"c.
    if (c == '"' || c == '$' || c == '\\') {
      result += '\\';
    }
    result += c;
  }
  return result;
}

std::string plScriptGenerator::Quote(std::string const& text)
{
  return "\"" + EscapeText(text) + "\"";
}

std::string plScriptGenerator::Word(std::string const& text)
{
  // An empty text must be quoted, since written bare it would be no argument at all.
  bool plain = !text.empty();
  for (char c : text) {
    bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
      c == '_' || c == '.' || c == '+' || c == '-' || c == '/';
    if (!word) {
      plain = false;
      break;
    }
  }
  return plain ? text : Quote(text);
}

std::string plScriptGenerator::CommentText(std::string const& text)
{
  std::string result;
  for (char c : text) {
    if (c == '\n') {
      result += "\\n";
    } else if (c == '\r') {
      result += "\\r";
    } else {
      result += c;
    }
  }
  return result;
}

// The run-time value is matched without regard to case, so every letter becomes a bracket
// pair of its two cases.
static void plScriptGeneratorEncodeConfig(const char* config, std::string& out)
{
  // "Debug" becomes "[Dd][Ee][Bb][Uu][Gg]"; characters other than ASCII letters are copied as they
  // are.
  for (const char* c = config; *c; ++c) {
    if (*c >= 'a' && *c <= 'z') {
      out += '[';
      out += static_cast<char>(*c + ('A' - 'a'));
      out += *c;
      out += ']';
    } else if (*c >= 'A' && *c <= 'Z') {
      out += '[';
      out += *c;
      out += static_cast<char>(*c + ('a' - 'A'));
      out += ']';
    } else {
      out += *c;
    }
  }
}

std::string plScriptGenerator::CreateConfigTest(const char* config) const
{
  std::string result = "\"${" + this->ConfigVariable + "}\" MATCHES \"^(";
  // A null or empty configuration leaves "^()$", which matches just an empty run-time value.
  if (config && *config) {
    plScriptGeneratorEncodeConfig(config, result);
  }
  result += ")$\"";
  return result;
}

std::string plScriptGenerator::CreateConfigTest(std::vector<std::string> const& configs) const
{
  // The parentheses make both anchors hold for each alternative: Debug and Release give
  // "^([Dd][Ee][Bb][Uu][Gg]|[Rr][Ee]...)$", so "DebugX" does not match.
  std::string result = "\"${" + this->ConfigVariable + "}\" MATCHES \"^(";
  const char* sep = "";
  for (std::string const& config : configs) {
    result += sep;
    sep = "|";
    plScriptGeneratorEncodeConfig(config.c_str(), result);
  }
  result += ")$\"";
  return result;
}

bool plScriptGenerator::GeneratesForConfig(const char* config) const
{
  if (this->Configurations.empty()) {
    return true;
  }
  std::string upper = plsys::SystemTools::UpperCase(config ? config : "");
  for (std::string const& c : this->Configurations) {
    if (plsys::SystemTools::UpperCase(c) == upper) {
      return true;
    }
  }
  return false;
}

void plScriptGenerator::GenerateScript(std::ostream& os)
{
  this->GenerateScriptConfigs(os, Indent());
}

void plScriptGenerator::GenerateScriptConfigs(std::ostream& os, Indent const& indent)
{
  if (this->PerConfigActions) {
    this->GenerateScriptActionsPerConfig(os, indent);
  } else {
    this->GenerateScriptActionsOnce(os, indent);
  }
}

void plScriptGenerator::GenerateScriptActions(std::ostream& os, Indent const& indent)
{
  // Reached for a per-configuration rule when there are no configuration types; the configuration
  // given to Generate then takes their place. Other rules write nothing here unless a subclass
  // overrides this method.
  if (this->PerConfigActions) {
    this->GenerateScriptForConfig(os, this->CurrentConfig, indent);
  }
}

void plScriptGenerator::GenerateScriptForConfig(std::ostream&, const char*, Indent const&) {}

void plScriptGenerator::GenerateScriptActionsOnce(std::ostream& os, Indent const& indent)
{
  // A rule without a configuration limit needs no test, so its actions stand at the outer indent.
  if (this->Configurations.empty()) {
    this->GenerateScriptActions(os, indent);
    return;
  }
  std::string test = this->CreateConfigTest(this->Configurations);
  os << indent << "IF(" << test << ")\n";
  this->GenerateScriptActions(os, indent.Next());
  os << indent << "ENDIF(" << test << ")\n";
}

void plScriptGenerator::GenerateScriptActionsPerConfig(std::ostream& os, Indent const& indent)
{
  // Without types to loop over, the single-block path is used, and GenerateScriptActions leads
  // back to GenerateScriptForConfig with CurrentConfig.
  if (!this->CurrentConfigTypes || this->CurrentConfigTypes->empty()) {
    this->GenerateScriptActionsOnce(os, indent);
    return;
  }
  for (std::string const& type : *this->CurrentConfigTypes) {
    // A type outside the rule's configurations gets no block at all, not an empty one.
    if (!this->GeneratesForConfig(type.c_str())) {
      continue;
    }
    std::string test = this->CreateConfigTest(type.c_str());
    os << indent << "IF(" << test << ")\n";
    this->GenerateScriptForConfig(os, type.c_str(), indent.Next());
    os << indent << "ENDIF(" << test << ")\n";
  }
}
