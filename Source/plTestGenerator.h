// plTestGenerator: one test rule of a directory, written into its test manifest.  Held by its
// directory (plMakefile) and deleted through the virtual destructor; this is the seam the
// interpreter needs until the full model: the test it writes and the configurations it is
// limited to.
#ifndef plTestGenerator_h
#define plTestGenerator_h

#include <string>
#include <utility>
#include <vector>

class plTest;

class plTestGenerator
{
public:
  // The test stays owned by its directory; no configurations means every configuration.
  explicit plTestGenerator(plTest* test = nullptr,
                           std::vector<std::string> configurations = std::vector<std::string>())
    : Test(test)
    , Configurations(std::move(configurations))
  {
  }
  virtual ~plTestGenerator() = default;

  plTest* GetTest() const { return this->Test; }
  const std::vector<std::string>& GetConfigurations() const { return this->Configurations; }

private:
  plTest* Test;
  std::vector<std::string> Configurations;
};

#endif
