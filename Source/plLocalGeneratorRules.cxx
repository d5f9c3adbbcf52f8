// plLocalGenerator: expansion of the rule templates that the platform and compiler scripts
// define (compile, link and archive command lines) with the values of one rule.
#include "plLocalGenerator.h"

#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plTarget.h"

#include <cstring>
#include <string>

const char* plLocalGenerator::GetRuleLauncher(plTarget* target, const char* prop)
{
  if (!prop) {
    return nullptr;
  }
  if (target) {
    return target->GetProperty(prop);
  }
  return this->Makefile->GetProperty(prop);
}

void plLocalGenerator::InsertRuleLauncher(std::string& s, plTarget* target, const char* prop)
{
  if (const char* launcher = this->GetRuleLauncher(target, prop)) {
    s = std::string(launcher) + " " + s;
  }
}

// The end of the placeholder name that starts at `start` (a "<"): the position of its ">", or
// npos when the "<" starts none.  A name is a letter followed by letters, digits and
// underscores, so that a redirection such as "<in >out" or a stray "<" stays ordinary text.
static std::string::size_type plLocalGeneratorPlaceholderEnd(std::string const& s,
                                                             std::string::size_type start)
{
  std::string::size_type end = start + 1;
  for (; end < s.size(); ++end) {
    char c = s[end];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool other = c == '_' || (c >= '0' && c <= '9');
    if (!letter && (!other || end == start + 1)) {
      break;
    }
  }
  if (end == start + 1 || end >= s.size() || s[end] != '>') {
    return std::string::npos;
  }
  return end;
}

void plLocalGenerator::ExpandRuleVariables(std::string& s, const RuleVariables& replaceValues)
{
  // The launcher's own placeholders are expanded with the template's.
  this->InsertRuleLauncher(s, replaceValues.BuildTarget, replaceValues.RuleLauncher);

  std::string result;
  std::string::size_type copied = 0;
  for (std::string::size_type start = s.find('<'); start != std::string::npos;) {
    std::string::size_type end = plLocalGeneratorPlaceholderEnd(s, start);
    if (end == std::string::npos) {
      start = s.find('<', start + 1);
      continue;
    }
    result.append(s, copied, start - copied);
    result += this->ExpandRuleVariable(s.substr(start + 1, end - start - 1), replaceValues);
    copied = end + 1;
    start = s.find('<', copied);
  }
  result.append(s, copied, std::string::npos);
  s = result;
}

// The language-dependent names a template may use; "${LANG}" stands for an enabled language.
static const char* const ruleReplaceVars[] = {
  "PLON_${LANG}_COMPILER",
  "PLON_SHARED_LIBRARY_CREATE_${LANG}_FLAGS",
  "PLON_SHARED_MODULE_CREATE_${LANG}_FLAGS",
  "PLON_SHARED_MODULE_${LANG}_FLAGS",
  "PLON_SHARED_LIBRARY_${LANG}_FLAGS",
  "PLON_${LANG}_LINK_FLAGS",
  "PLON_SHARED_LIBRARY_SONAME_${LANG}_FLAG",
  "PLON_${LANG}_ARCHIVE",
  "PLON_AR",
  "PLON_CURRENT_SOURCE_DIR",
  "PLON_CURRENT_BINARY_DIR",
  "PLON_RANLIB",
  "PLON_LINKER",
};

// The placeholders answered by one field of the rule, tried in this order before the target
// group.
struct plLocalGeneratorSimpleRuleVariable
{
  const char* Name;
  const char* plLocalGenerator::RuleVariables::*Field;
};

static std::string plLocalGeneratorExpandTarget(std::string const& variable,
                                                const plLocalGenerator::RuleVariables& rv,
                                                std::string const& implib,
                                                bool& matched)
{
  matched = true;
  std::string const target = rv.Target;
  if (variable == "TARGET_QUOTED") {
    if (target.empty() || target[0] == '"') {
      return target;
    }
    return "\"" + target + "\"";
  }
  if (variable == "TARGET_UNQUOTED") {
    if (target.size() > 2 && target.front() == '"' && target.back() == '"') {
      return target.substr(1, target.size() - 2);
    }
    return target;
  }
  if (rv.LanguageCompileFlags && variable == "LANGUAGE_COMPILE_FLAGS") {
    return rv.LanguageCompileFlags;
  }
  if (variable == "TARGET") {
    return target;
  }
  if (variable == "TARGET_IMPLIB") {
    return implib;
  }
  if (variable == "TARGET_VERSION_MAJOR") {
    return rv.TargetVersionMajor ? rv.TargetVersionMajor : "0";
  }
  if (variable == "TARGET_VERSION_MINOR") {
    return rv.TargetVersionMinor ? rv.TargetVersionMinor : "0";
  }
  if (variable == "TARGET_BASE") {
    return target.substr(0, target.rfind('.'));
  }
  matched = false;
  return std::string();
}

std::string plLocalGenerator::ExpandRuleVariable(std::string const& variable,
                                                 const RuleVariables& rv)
{
  typedef plLocalGeneratorSimpleRuleVariable Simple;
  static Simple const first[] = {
    { "LINK_FLAGS", &RuleVariables::LinkFlags },
    { "FLAGS", &RuleVariables::Flags },
    { "SOURCE", &RuleVariables::Source },
    { "PREPROCESSED_SOURCE", &RuleVariables::PreprocessedSource },
    { "ASSEMBLY_SOURCE", &RuleVariables::AssemblySource },
    { "OBJECT", &RuleVariables::Object },
    { "OBJECT_DIR", &RuleVariables::ObjectDir },
    { "OBJECTS", &RuleVariables::Objects },
    { "OBJECTS_QUOTED", &RuleVariables::ObjectsQuoted },
    { "DEFINES", &RuleVariables::Defines },
    { "TARGET_PDB", &RuleVariables::TargetPDB },
  };
  static Simple const second[] = {
    { "TARGET_INSTALLNAME_DIR", &RuleVariables::TargetInstallNameDir },
    { "LINK_LIBRARIES", &RuleVariables::LinkLibraries },
    { "LANGUAGE", &RuleVariables::Language },
  };

  for (Simple const& simple : first) {
    if (rv.*simple.Field && variable == simple.Name) {
      return rv.*simple.Field;
    }
  }
  if (rv.Target) {
    bool matched = false;
    std::string value = plLocalGeneratorExpandTarget(variable, rv, this->TargetImplib, matched);
    if (matched) {
      return value;
    }
  }
  if (rv.TargetSOName && variable == "TARGET_SONAME") {
    // The platform has no soname for a language without the flag.
    if (rv.Language) {
      std::string flagVar = "PLON_SHARED_LIBRARY_SONAME_";
      flagVar += rv.Language;
      flagVar += "_FLAG";
      if (this->Makefile->GetDefinition(flagVar)) {
        return rv.TargetSOName;
      }
    }
    return "";
  }
  for (Simple const& simple : second) {
    if (rv.*simple.Field && variable == simple.Name) {
      return rv.*simple.Field;
    }
  }
  if (rv.BuildTarget) {
    if (variable == "TARGET_NAME") {
      return rv.BuildTarget->GetName();
    }
    if (variable == "TARGET_TYPE") {
      return plTarget::TargetTypeNames[rv.BuildTarget->GetType()];
    }
  }
  if (rv.Output && variable == "OUTPUT") {
    return rv.Output;
  }
  if (variable == "PLON_COMMAND") {
    if (const char* command = this->Makefile->GetDefinition("PLON_COMMAND")) {
      return this->Convert(command, ROOT_FULL, FORMAT_SHELL, false);
    }
  }
  return this->ExpandLanguageRuleVariable(variable);
}

std::string plLocalGenerator::ExpandLanguageRuleVariable(std::string const& variable)
{
  // Every name of the table begins so; most placeholders are answered before this point.
  if (variable.compare(0, 5, "PLON_") != 0) {
    return variable;
  }
  std::vector<std::string> languages;
  if (this->GlobalGenerator) {
    this->GlobalGenerator->GetEnabledLanguages(languages);
  }
  for (const char* replaceVar : ruleReplaceVars) {
    bool const isCompiler = strcmp(replaceVar, "PLON_${LANG}_COMPILER") == 0;
    for (std::string const& lang : languages) {
      std::string actual = replaceVar;
      plsys::SystemTools::ReplaceString(actual, "${LANG}", lang.c_str());
      if (actual != variable) {
        continue;
      }
      std::string value = this->Makefile->GetSafeDefinition(variable);
      if (variable.find("_FLAG") != std::string::npos) {
        return value;
      }
      // Paths of tools; the compiler may carry a first argument of its own.
      std::string result = this->ConvertToOutputForExisting(value.c_str(), ROOT_START_OUTPUT);
      if (isCompiler) {
        if (const char* arg1 = this->Makefile->GetDefinition(actual + "_ARG1")) {
          result += " ";
          result += arg1;
        }
      }
      return result;
    }
  }
  return variable;
}
