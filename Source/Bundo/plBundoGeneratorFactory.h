// plBundoGeneratorFactory: the registry of package generators by name.  Creates generators on
// request, hands each the packager log, and owns every generator it made until it is destroyed.
#ifndef plBundoGeneratorFactory_h
#define plBundoGeneratorFactory_h

#include "plObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class plBundoGenerator;
class plBundoLog;

class plBundoGeneratorFactory : public plObject
{
public:
  typedef plBundoGenerator* (*GeneratorCreator)();

  plBundoGeneratorFactory();
  ~plBundoGeneratorFactory() override;
  plBundoGeneratorFactory(const plBundoGeneratorFactory&) = delete;
  plBundoGeneratorFactory& operator=(const plBundoGeneratorFactory&) = delete;

  const char* GetNameOfClass() override { return "plBundoGeneratorFactory"; }
  bool IsA(const char* type) override;

  void SetLogger(plBundoLog* log) { this->Logger = log; }
  void RegisterGenerator(const char* name, const char* description, GeneratorCreator creator);
  // Null for an unknown name; the factory keeps the generator.
  plBundoGenerator* NewGenerator(const char* name);
  plBundoGenerator* NewGeneratorInternal(const char* name);
  const std::map<std::string, std::string>& GetGeneratorsList() const { return this->Descriptions; }

private:
  std::vector<std::unique_ptr<plBundoGenerator>> Generators;
  std::map<std::string, GeneratorCreator> Creators;
  std::map<std::string, std::string> Descriptions;
  plBundoLog* Logger = nullptr;
};

#endif
