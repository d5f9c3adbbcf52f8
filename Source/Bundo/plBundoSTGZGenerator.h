// plBundoSTGZGenerator: a self-extracting package, a shell script configured from a template
// followed by the gzip-compressed tar archive of the staging tree (".sh").
#ifndef plBundoSTGZGenerator_h
#define plBundoSTGZGenerator_h

#include "plBundoTGZGenerator.h"

class plBundoSTGZGenerator : public plBundoTGZGenerator
{
public:
  static plBundoGenerator* CreateGenerator() { return new plBundoSTGZGenerator; }
  const char* GetNameOfClass() override { return "plBundoSTGZGenerator"; }
  bool IsA(const char* type) override;
  const char* GetOutputExtension() override { return ".sh"; }

  int InitializeInternal() override;
  int PackageFiles() override;
  int GenerateHeader(std::ostream* os, const std::string& fileName) override;
};

#endif
