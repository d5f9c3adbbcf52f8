// plBundoZIPGenerator: packages the staging tree as a zip archive (".zip").
#ifndef plBundoZIPGenerator_h
#define plBundoZIPGenerator_h

#include "plBundoArchiveGenerator.h"

#include <cstring>

class plBundoZIPGenerator : public plBundoArchiveGenerator
{
public:
  plBundoZIPGenerator()
    : plBundoArchiveGenerator(plArchiveWrite::CompressNone, plArchiveWrite::TypeZIP)
  {
  }
  static plBundoGenerator* CreateGenerator() { return new plBundoZIPGenerator; }
  const char* GetNameOfClass() override { return "plBundoZIPGenerator"; }
  bool IsA(const char* type) override
  {
    return strcmp(type, "plBundoZIPGenerator") == 0 || this->plBundoArchiveGenerator::IsA(type);
  }
  const char* GetOutputExtension() override { return ".zip"; }
};

#endif
