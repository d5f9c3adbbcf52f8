// plUseMangledMesaCommand: the older script command `use_mangled_mesa`; it copies the headers
// of a Mesa include directory, with their GL includes naming the copies by full path.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plUseMangledMesaCommand_h
#define plUseMangledMesaCommand_h

#include "plCommandBase.h"

#include <unordered_set>

class plUseMangledMesaCommand : public plCommandBase<plUseMangledMesaCommand>
{
public:
  static constexpr const char* ClassName = "plUseMangledMesaCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "use_mangled_mesa"; }
  const char* GetTerseDocumentation() override
  {
    return "Copy mesa headers for use in combination with system GL.";
  }
  const char* GetFullDocumentation() override
  {
    return "  use_mangled_mesa(PATH_TO_MESA OUTPUT_DIRECTORY)\n"
           "The path to mesa includes, should contain gl_mangle.h.  The mesa headers are "
           "copied to the specified output directory.  This allows mangled mesa headers to "
           "override other GL headers by being added to the include directory path earlier.";
  }

  // Copies one header into the output directory; an include of one of the copied headers
  // (by its bare name or under gl/ or GL/) is rewritten to name the copy.
  void CopyAndFullPathMesaHeader(const std::string& source,
                                 const std::string& outdir,
                                 const std::unordered_set<std::string>& headers);
};

#endif
