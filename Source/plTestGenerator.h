// plTestGenerator: the lines of one test in its directory's "PruvoTestfile.plon": an ADD_TEST
// line (one per configuration for tests of the NAME/COMMAND form) and the test's properties.
// Held by its directory (plMakefile); the test belongs to the directory too.
#ifndef plTestGenerator_h
#define plTestGenerator_h

#include "plScriptGenerator.h"

#include <string>
#include <vector>

class plTest;

class plTestGenerator : public plScriptGenerator
{
public:
  // No configurations means every configuration.
  explicit plTestGenerator(
    plTest* test,
    std::vector<std::string> const& configurations = std::vector<std::string>());
  ~plTestGenerator() override;

  plTest* GetTest() const { return this->Test; }

protected:
  void GenerateScriptConfigs(std::ostream& os, Indent const& indent) override;
  void GenerateScriptActions(std::ostream& os, Indent const& indent) override;
  void GenerateScriptForConfig(std::ostream& os, const char* config, Indent const& indent) override;
  void GenerateOldStyle(std::ostream& os, Indent const& indent);

  plTest* Test;
  bool TestGenerated = false;
};

#endif
