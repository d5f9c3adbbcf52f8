// plMakefileLibraryTargetGenerator: the rule writer of a static, shared or module library (or
// an Apple framework): compile rules, the archive or link rule with its name links, and the
// relink rule for installation.  Made by plMakefileTargetGenerator::New; the caller owns it.
#ifndef plMakefileLibraryTargetGenerator_h
#define plMakefileLibraryTargetGenerator_h

#include "plMakefileTargetGenerator.h"

#include <string>

class plMakefileLibraryTargetGenerator : public plMakefileTargetGenerator
{
public:
  explicit plMakefileLibraryTargetGenerator(plTarget* target);

  void WriteRuleFiles() override;

protected:
  void WriteStaticLibraryRules();
  void WriteSharedLibraryRules(bool relink);
  void WriteModuleLibraryRules(bool relink);
  void WriteFrameworkRules(bool relink);
  // The rules of a library that links (not an archive): the link-flag properties, the
  // linker-flags variable and, when asked, the module-definition flag.
  void WriteLinkedLibraryRules(const char* ruleSuffix,
                               const char* linkerFlagsVar,
                               bool moduleDefinition,
                               bool relink);
  void WriteLibraryRules(const char* linkRuleVar, const char* extraFlags, bool relink);

  // Builds the framework's directory tree and its version links at generate time.
  void CreateFramework(std::string const& targetName);
  void AppendOSXVerFlag(std::string& flags, const char* lang, const char* name, bool so);

  std::string FrameworkVersion;
};

#endif
