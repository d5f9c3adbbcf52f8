// plMakefileExecutableTargetGenerator: the rule writer of an executable target: compile rules,
// the link rule (and the relink rule for installation) through a link script.  Made by
// plMakefileTargetGenerator::New; the caller owns it.
#ifndef plMakefileExecutableTargetGenerator_h
#define plMakefileExecutableTargetGenerator_h

#include "plMakefileTargetGenerator.h"

#include <string>

class plMakefileExecutableTargetGenerator : public plMakefileTargetGenerator
{
public:
  explicit plMakefileExecutableTargetGenerator(plTarget* target);

  void WriteRuleFiles() override;

protected:
  virtual void WriteExecutableRule(bool relink);

private:
  // Prepares the application bundle and points outpath at its "MacOS/" directory.
  void CreateAppBundle(std::string& targetName, std::string& outpath);
};

#endif
