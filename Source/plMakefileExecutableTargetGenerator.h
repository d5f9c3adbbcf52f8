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
  // Prepares the application bundle; returns its "MacOS" directory.
  std::string CreateAppBundle(std::string const& targetName);
};

#endif
