#include "plCreateTestSourceList.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSourceFile.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

bool IsIdentifierChar(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The directory and the name without its last extension, as the test is listed.
std::string TestName(const std::string& test)
{
  std::string path = plsys::SystemTools::GetFilenamePath(test);
  std::string name = plsys::SystemTools::GetFilenameWithoutLastExtension(test);
  return path.empty() ? name : path + "/" + name;
}

// A C identifier for the test's function, whatever characters the file name holds.
std::string FunctionName(const std::string& testName)
{
  std::string func = testName;
  for (char& c : func) {
    if (!IsIdentifierChar(c)) {
      c = '_';
    }
  }
  if (func.empty() || (func[0] >= '0' && func[0] <= '9')) {
    func.insert(0, 1, '_');
  }
  return func;
}

// The text as the content of a C string literal.
std::string CStringContent(const std::string& text)
{
  std::string out;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"' || c == '?') {
      // "?" too, so that no trigraph forms in older C dialects.
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7f) {
      char octal[8];
      std::snprintf(octal, sizeof(octal), "\\%03o", u);
      out += octal;
    } else {
      out += c;
    }
  }
  return out;
}

} // namespace

bool plCreateTestSourceList::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 3) {
    this->SetError("called with wrong number of arguments.");
    return false;
  }

  // The template's texts for the two keywords; each unset when its keyword is absent.
  std::optional<std::string> includeLine;
  std::optional<std::string> functionCall;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "EXTRA_INCLUDE") {
      if (++i >= args.size()) {
        this->SetError("incorrect arguments to EXTRA_INCLUDE");
        return false;
      }
      includeLine = args[i].empty() ? "" : "#include \"" + args[i] + "\"\n";
    } else if (args[i] == "FUNCTION") {
      if (++i >= args.size()) {
        this->SetError("incorrect arguments to FUNCTION");
        return false;
      }
      functionCall = args[i].empty() ? "" : args[i] + "(&ac, &av);\n";
    } else {
      rest.push_back(args[i]);
    }
  }
  // Keywords and their values may leave no driver name at all.
  if (rest.size() < 2) {
    this->SetError("called with wrong number of arguments.");
    return false;
  }
  const std::string& sourceList = rest[0];
  const std::string& driver = rest[1];
  if (plsys::SystemTools::GetFilenameExtension(driver).size() < 2) {
    this->SetError("You must specify a file extenion for the test driver file.");
    return false;
  }
  std::string driverPath = std::string(this->Makefile->GetStartOutputDirectory()) + "/" + driver;
  std::string templatePath = std::string(this->Makefile->GetRequiredDefinition("PLON_ROOT")) +
    "/Modules/Templates/TestDriver.cxx.in";

  std::string forwardDeclare;
  std::string tableEntries;
  for (auto t = rest.begin() + 2; t != rest.end(); ++t) {
    std::string name = TestName(*t);
    std::string func = FunctionName(name);
    forwardDeclare += "int " + func + "(int, char*[]);\n";
    tableEntries += "  {\n    \"" + CStringContent(name) + "\",\n    " + func + "\n  },\n";
  }

  // Without its keyword the driver gets the value the project (or an earlier call in this
  // scope) left; an empty value given to the keyword clears it.
  if (includeLine) {
    this->Makefile->AddDefinition("PLON_TESTDRIVER_EXTRA_INCLUDES", includeLine->c_str());
  }
  if (functionCall) {
    this->Makefile->AddDefinition("PLON_TESTDRIVER_ARGVC_FUNCTION", functionCall->c_str());
  }
  this->Makefile->AddDefinition("PLON_FORWARD_DECLARE_TESTS", forwardDeclare.c_str());
  this->Makefile->AddDefinition("PLON_FUNCTION_TABLE_ENTIRES", tableEntries.c_str());

  bool res = this->Makefile->ConfigureFile(
               templatePath.c_str(), driverPath.c_str(), false, true, false) != 0;

  std::string sourceListValue = driver;
  if (plSourceFile* sf = this->Makefile->GetOrCreateSource(driverPath.c_str(), false)) {
    sf->SetProperty("ABSTRACT", "0");
  }
  for (auto t = rest.begin() + 2; t != rest.end(); ++t) {
    if (plSourceFile* sf = this->Makefile->GetOrCreateSource(t->c_str(), false)) {
      sf->SetProperty("ABSTRACT", "0");
    }
    sourceListValue += ";" + *t;
  }
  this->Makefile->AddDefinition(sourceList, sourceListValue.c_str());
  return res;
}
