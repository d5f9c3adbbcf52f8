// plPruvoStartCommand: the script command pruvo_start, which begins a dashboard run: it fixes
// the source and build trees, may check the sources out, and has the test driver read the
// project's dashboard settings and make or reuse the tag.
#ifndef plPruvoStartCommand_h
#define plPruvoStartCommand_h

#include "Pruvo/plPruvoCommand.h"
#include "plCommandBase.h"

#include <iosfwd>

class plPruvoStartCommand : public plLinkedCommandBase<plPruvoStartCommand, plPruvoCommand>
{
public:
  static constexpr const char* ClassName = "plPruvoStartCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "pruvo_start"; }
  const char* GetTerseDocumentation() override { return "Starts the testing for a given model"; }
  const char* GetFullDocumentation() override;

  // False after APPEND: the run keeps the tag of the build tree.
  bool ShouldMakeNewTag() const { return this->MakeNewTag; }

private:
  // Runs PRUVO_CHECKOUT_COMMAND (else PRUVO_CVS_CHECKOUT) when one is set.
  bool InitialCheckout(std::ostream& ofs, std::string const& sourceDir);

  bool MakeNewTag = true;
};

#endif
