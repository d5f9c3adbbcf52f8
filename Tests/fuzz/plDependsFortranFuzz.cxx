// Fuzz target of the Fortran dependency lexer and parser: any source (with an included file
// of the same text beside it) parses without a fault, the module names found are lower case
// and not empty, and a second parse of the same file finds the same modules and includes.
#include "plDependsFortran.h"
#include "plDependsFortranParserState.h"

#include "plFuzzSupport.h"
#include "plSystemTools.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

void CheckNames(std::set<std::string> const& names)
{
  for (std::string const& name : names) {
    if (name.empty()) {
      abort();
    }
    for (char c : name) {
      if (isupper(static_cast<unsigned char>(c))) {
        abort();
      }
    }
  }
}

plDependsFortranSourceInfo Parse(std::string const& path)
{
  static std::set<std::string> const defines = { "HAVE_MPI", "WITH_OMP=1" };
  plDependsFortran owner(nullptr);
  plDependsFortranSourceInfo info;
  plDependsFortranParser_s parser(&owner, defines, info);
  if (plDependsFortranParser_FilePush(&parser, path.c_str())) {
    plDependsFortran_yyparse(parser.Lexer);
  }
  return info;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static std::string const dir =
    (plSystemTools::SetErrorCallback(plFuzz::Quiet), plFuzz::ScratchDir("plDependsFortranFuzz"));
  // The source may include itself under these names; the parser must stop the recursion.
  std::string const src = dir + "/src.F90";
  if (!plFuzz::WriteFile(src, data, size) || !plFuzz::WriteFile(dir + "/inc.h", data, size) ||
      !plFuzz::WriteFile(dir + "/mod.inc", data, size)) {
    return 0;
  }
  plDependsFortranSourceInfo const first = Parse(src);
  CheckNames(first.ProvidedModules);
  CheckNames(first.RequiredModules);
  plDependsFortranSourceInfo const second = Parse(src);
  if (first.ProvidedModules != second.ProvidedModules ||
      first.RequiredModules != second.RequiredModules ||
      first.IncludedFiles != second.IncludedFiles) {
    abort();
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
