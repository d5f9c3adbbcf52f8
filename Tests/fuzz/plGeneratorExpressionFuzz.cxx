// Fuzz target of generator expressions over a project with one target of each kind: any text
// evaluates without a fault; a text without "$<" comes back unchanged; a quiet evaluator
// reports nothing, and where the reporting one answers otherwise it has reported an error;
// every target recorded is one of the project's.
#include "plGeneratorExpression.h"

#include "plFuzzSupport.h"
#include "plListFileCache.h"
#include "plTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

int Messages = 0;

void Count(const char*, const char*, bool&, void*)
{
  ++Messages;
}

struct Targets
{
  plFuzz::Project Project{ plFuzz::ScratchDir("plGeneratorExpressionFuzz") };
  plMakefile* MF = Project.MF;
  std::set<plTarget*> All;

  Targets()
  {
    static const char* const platform[][2] = {
      { "PLON_EXECUTABLE_SUFFIX", "" },
      { "PLON_STATIC_LIBRARY_PREFIX", "lib" },
      { "PLON_STATIC_LIBRARY_SUFFIX", ".a" },
      { "PLON_SHARED_LIBRARY_PREFIX", "lib" },
      { "PLON_SHARED_LIBRARY_SUFFIX", ".so" },
      { "PLON_SHARED_MODULE_PREFIX", "lib" },
      { "PLON_SHARED_MODULE_SUFFIX", ".so" },
      { "PLON_SHARED_LIBRARY_SONAME_CXX_FLAG", "-Wl,-soname," },
      { "UNIX", "1" },
    };
    for (auto const& v : platform) {
      this->MF->AddDefinition(v[0], v[1]);
    }
    this->Add(plTarget::EXECUTABLE, "app");
    plTarget* shared = this->Add(plTarget::SHARED_LIBRARY, "shared");
    shared->SetProperty("VERSION", "1.2.3");
    shared->SetProperty("SOVERSION", "1");
    shared->SetProperty("DEBUG_POSTFIX", "_d");
    this->Add(plTarget::STATIC_LIBRARY, "static");
    this->Add(plTarget::MODULE_LIBRARY, "mod");
    this->Add(plTarget::UTILITY, "util");
    plTarget* imported = this->MF->AddImportedTarget("unk", plTarget::UNKNOWN_LIBRARY);
    imported->SetProperty("IMPORTED_LOCATION", "/opt/lib/libunk.a");
    this->All.insert(imported);
  }

  plTarget* Add(plTarget::TargetType type, const char* name)
  {
    plTarget* t = this->MF->AddNewTarget(type, name);
    if (type != plTarget::UTILITY) {
      t->SetProperty("LINKER_LANGUAGE", "CXX");
    }
    this->All.insert(t);
    return t;
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static Targets* p = new Targets;
  plSystemTools::SetErrorCallback(Count);
  static plListFileBacktrace const backtrace;
  if (size == 0) {
    return 0;
  }
  // The first byte chooses the configuration, the rest is the text, up to a zero byte: the
  // arguments of a script never hold one.
  static const char* const configs[] = { nullptr, "", "Debug", "Release", "app" };
  const char* config = configs[data[0] % 5];
  std::string const text = std::string(reinterpret_cast<const char*>(data) + 1, size - 1).c_str();

  Messages = 0;
  plGeneratorExpression quiet(p->MF, config, backtrace, true);
  std::string const quietOut = quiet.Process(text);
  if (Messages != 0 || plSystemTools::GetErrorOccuredFlag()) {
    abort();
  }
  if (text.find("$<") == std::string::npos && quietOut != text) {
    abort();
  }
  for (plTarget* t : quiet.GetReferencedTargets()) {
    if (p->All.count(t) == 0) {
      abort();
    }
  }
  plGeneratorExpression loud(p->MF, config, backtrace);
  std::string const loudOut = loud.Process(text);
  if (loudOut != quietOut && Messages == 0) {
    abort();
  }
  if (loud.Process(text) != loudOut && Messages == 0) {
    abort();
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
