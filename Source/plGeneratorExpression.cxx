/*
 * Expands the expressions of one string in a single left-to-right scan that builds the output as
 * it goes. A "$<" pushes its output offset on a stack and a ">" closes the offset on top, so inner
 * values are already in place when the enclosing expression is evaluated. The closed expression is
 * then cut from the output and its value appended. Process resets the output and the stack on
 * entry, while the set of named targets keeps growing over the life of the object.
 */
#include "plGeneratorExpression.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plon.h"

#include <cstring>

plGeneratorExpression::plGeneratorExpression(plMakefile* mf,
                                             const char* config,
                                             plListFileBacktrace const& backtrace,
                                             bool quiet)
  : Makefile(mf)
  , Config(config ? config : "")
  , Backtrace(backtrace)
  , Quiet(quiet)
{
  // The anchors make the pattern cover the whole expression. For "$<TARGET_SONAME_FILE_DIR:foo>"
  // the three groups are "_SONAME", "_DIR" and "foo"; the first two may be empty.
  this->TargetInfo.compile("^\\$<TARGET"
                           "(|_SONAME|_LINKER)"  // File with what purpose?
                           "_FILE(|_NAME|_DIR):" // Filename component.
                           "([A-Za-z0-9_-]+)"    // Target name.
                           ">$");
}

plGeneratorExpression::~plGeneratorExpression() = default;

std::string plGeneratorExpression::Process(std::string const& input)
{
  return this->Process(input.c_str());
}

// Null input gives an empty string. With configuration "Debug", "$<TARGET_FILE:$<CONFIGURATION>>"
// pushes offsets 0 and 14; the first ">" turns the text from 14 on into "Debug", and the second
// evaluates "$<TARGET_FILE:Debug>".
std::string plGeneratorExpression::Process(const char* input)
{
  this->Output.clear();
  this->OpenPositions.clear();
  for (const char* c = input ? input : ""; *c; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      this->OpenPositions.push_back(this->Output.size());
      this->Output += "$<";
      ++c;
    } else if (c[0] == '>' && !this->OpenPositions.empty()) {
      this->Output += '>';
      if (!this->Evaluate()) {
        break;
      }
      // Also popped when a quiet evaluator kept the text, which then counts as part of the
      // enclosing expression.
      this->OpenPositions.pop_back();
    } else {
      // A ">" with nothing open lands here and is copied as plain text.
      this->Output += c[0];
    }
  }
  return this->Output;
}

bool plGeneratorExpression::Evaluate()
{
  std::size_t const start = this->OpenPositions.back();
  std::string const expr = this->Output.substr(start);
  std::string result;
  if (this->Evaluate(expr.c_str(), result)) {
    this->Output.resize(start);
    this->Output += result;
    return true;
  }
  // Returning true keeps the scan going; the raw expression stays in the output and the reason is
  // dropped.
  if (this->Quiet) {
    return true;
  }

  std::string e = "Error evaluating generator expression:\n  ";
  e += expr;
  e += "\n";
  e += result;
  plon* pl = this->Makefile ? this->Makefile->GetPlonInstance() : nullptr;
  if (pl) {
    pl->IssueMessage(plon::FATAL_ERROR, e, this->Backtrace);
  } else {
    plSystemTools::Error(e.c_str());
  }
  return false;
}

bool plGeneratorExpression::Evaluate(const char* expr, std::string& result)
{
  // A match leaves its groups in TargetInfo, where EvaluateTargetInfo reads them, so no other
  // search may come between.
  if (this->TargetInfo.find(expr)) {
    return this->EvaluateTargetInfo(result);
  }
  if (strcmp(expr, "$<CONFIGURATION>") == 0) {
    result = this->Config;
    return true;
  }
  result = "Expression syntax not recognized.";
  return false;
}

bool plGeneratorExpression::EvaluateTargetInfo(std::string& result)
{
  // Taken at once: the groups point into the expression text.
  std::string const kind = this->TargetInfo.group_text(1);
  std::string const part = this->TargetInfo.group_text(2);
  std::string const name = this->TargetInfo.group_text(3);

  plTarget* target = this->Makefile ? this->Makefile->FindTargetToUse(name.c_str()) : nullptr;
  if (!target) {
    result = "No target \"" + name + "\"";
    return false;
  }
  switch (target->GetType()) {
    case plTarget::EXECUTABLE:
    case plTarget::STATIC_LIBRARY:
    case plTarget::SHARED_LIBRARY:
    case plTarget::MODULE_LIBRARY:
    case plTarget::UNKNOWN_LIBRARY:
      break;
    default:
      result = "Target \"" + name + "\" is not an executable or library.";
      return false;
  }
  // Recorded before the checks below, so that tracing still orders the build by it.
  this->Targets.insert(target);

  const char* config = this->Config.empty() ? nullptr : this->Config.c_str();
  if (kind.empty()) {
    result = target->GetFullPath(config, false, true);
  } else if (kind == "_LINKER") {
    if (!target->IsLinkable()) {
      result = "TARGET_LINKER_FILE is allowed only for libraries and "
               "executables with ENABLE_EXPORTS.";
      return false;
    }
    result = target->GetFullPath(config, target->HasImportLibrary(), false);
  } else {
    if (target->IsOnDLLPlatform()) {
      result = "TARGET_SONAME_FILE is not allowed for DLL target platforms.";
      return false;
    }
    if (target->GetType() != plTarget::SHARED_LIBRARY) {
      result = "TARGET_SONAME_FILE is allowed only for SHARED libraries.";
      return false;
    }
    // The directory goes in front of the soname so that the _DIR form below has a path to take.
    result = target->GetDirectory(config, false);
    result += "/";
    result += target->GetSOName(config);
  }

  if (part == "_NAME") {
    result = plsys::SystemTools::GetFilenameName(result);
  } else if (part == "_DIR") {
    result = plsys::SystemTools::GetFilenamePath(result);
  }
  return true;
}
