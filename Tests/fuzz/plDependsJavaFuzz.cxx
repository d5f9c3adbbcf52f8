// Fuzz target of the Java dependency scanner: whatever a Java source and a recorded
// "depend.internal" hold, the scanner writes no rule, vouches for the record and deletes
// nothing, as the Java compiler finds the dependencies of a class by itself.
#include "plDependsJava.h"

#include "plFuzzSupport.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static std::string const dir = plFuzz::ScratchDir("plDependsJavaFuzz");
  static plFuzz::Project* p = [] {
    plSystemTools::SetErrorCallback(plFuzz::Quiet);
    plFuzz::Project* project = new plFuzz::Project(dir);
    project->MF->AddDefinition("PLON_DEPENDS_CHECK_Java",
                               (dir + "/Main.java;" + dir + "/Main.class").c_str());
    return project;
  }();
  std::string const record = dir + "/depend.internal";
  std::string const rules = dir + "/depend.make";
  if (!plFuzz::WriteFile(dir + "/Main.java", data, size) ||
      !plFuzz::WriteFile(record, data, size) || !plFuzz::WriteFile(rules, "rules\n", 6)) {
    return 0;
  }
  plDependsJava scanner(p->LG, dir.c_str());
  scanner.SetLanguage("Java");
  std::ostringstream makeDepends, internalDepends;
  if (!scanner.Write(makeDepends, internalDepends) || !makeDepends.str().empty() ||
      !internalDepends.str().empty()) {
    abort();
  }
  plDepends::DependencyMap valid;
  if (!scanner.Check(rules.c_str(), record.c_str(), valid) || !valid.empty()) {
    abort();
  }
  struct stat st;
  if (stat(record.c_str(), &st) != 0 || stat(rules.c_str(), &st) != 0 || st.st_size != 6) {
    abort();
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
