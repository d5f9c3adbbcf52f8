// plMakefileUtilityTargetGenerator: the rule writer of a utility target (add_custom_target):
// one symbolic rule that runs its commands, with the driver, clean and depend rules.  Made by
// plMakefileTargetGenerator::New; the caller owns it.
#ifndef plMakefileUtilityTargetGenerator_h
#define plMakefileUtilityTargetGenerator_h

#include "plMakefileTargetGenerator.h"

class plMakefileUtilityTargetGenerator : public plMakefileTargetGenerator
{
public:
  explicit plMakefileUtilityTargetGenerator(plTarget* target);

  void WriteRuleFiles() override;
};

#endif
