// Fuzz target of the variable-reference expander: the first byte picks the modes, the rest is
// the text. Any text must expand or fail with an error text, a text without "$", "@" and
// backslashes must come back unchanged, a text the quick expansion takes must expand to
// the same there, and a call argument of a text that expands cleanly must give what the parser
// gives, split as a list when it is unquoted.
#include "plCommandArgumentParserHelper.h"

#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
  // The modes of call arguments: no escaped quotes, escapes and @ references on, empty values
  // kept; the line and file as the modes give them.
  if ((modes & 15) == 4 + 8 && ok == 1 && error.empty()) {
    bool const quoted = (modes & 64) != 0;
    // The parser read the text up to its first null byte.
    plListFileArgument const arg(
      text.c_str(), quoted, (modes & 32) ? "/src/PlonLists.txt" : nullptr, (modes & 16) ? 12 : -1);
    std::vector<std::string> expected;
    if (quoted) {
      expected.push_back(helper.GetResult());
    } else {
      plSystemTools::ExpandListArgument(helper.GetResult(), expected);
    }
    std::vector<std::string> got;
    if (!mf->ExpandArguments({ arg }, got) || got != expected) {
      abort();
    }
  }
  return 0;
}
