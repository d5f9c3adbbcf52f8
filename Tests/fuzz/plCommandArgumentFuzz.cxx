// Fuzz target of the variable-reference expander: the first byte picks the modes, the rest is
// the text. Any text must expand or fail with an error text, a text without "$", "@" and
// backslashes must come back unchanged, and a text the quick expansion takes must expand to
// the same there.
#include "plCommandArgumentParserHelper.h"

#include "plMakefile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static plMakefile* mf = [] {
    plMakefile* m = new plMakefile;
    m->AddDefinition("A", "a");
    m->AddDefinition("B", "1");
    m->AddDefinition("A1", "${A}\\;@B@\"q\"");
    m->AddDefinition("EMPTY", "");
    return m;
  }();
  if (size == 0) {
    return 0;
  }
  unsigned const modes = data[0];
  std::string const text(reinterpret_cast<const char*>(data + 1), size - 1);

  plCommandArgumentParserHelper helper;
  helper.SetMakefile(mf);
  helper.SetLineFile((modes & 16) ? 12 : -1, (modes & 32) ? "/src/PlonLists.txt" : nullptr);
  helper.SetEscapeQuotes((modes & 1) != 0);
  helper.SetNoEscapeMode((modes & 2) != 0);
  helper.SetReplaceAtSyntax((modes & 4) != 0);
  helper.SetRemoveEmpty((modes & 8) == 0);
  int const ok = helper.ParseString(text.c_str(), 0);
  std::string const error = helper.GetError();
  if (ok == 0) {
    if (error.empty()) {
      abort();
    }
  } else if (ok != 1 || (!error.empty() && error.compare(0, 8, "Syntax $") != 0)) {
    abort();
  } else if (std::strpbrk(text.c_str(), "$@\\") == nullptr &&
             text.c_str() != std::string(helper.GetResult())) {
    abort();
  }
  plCommandArgumentParserHelper quick;
  quick.SetMakefile(mf);
  quick.SetLineFile((modes & 16) ? 12 : -1, (modes & 32) ? "/src/PlonLists.txt" : nullptr);
  quick.SetEscapeQuotes((modes & 1) != 0);
  quick.SetNoEscapeMode((modes & 2) != 0);
  quick.SetReplaceAtSyntax((modes & 4) != 0);
  quick.SetRemoveEmpty((modes & 8) == 0);
  if (quick.ParseSimpleString(text) &&
      (ok != 1 || !error.empty() || std::string(quick.GetResult()) != helper.GetResult())) {
    abort();
  }
  return 0;
}
