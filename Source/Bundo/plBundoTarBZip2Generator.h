// plBundoTarBZip2Generator: packages the staging tree as a bzip2-compressed tar archive
// (".tar.bz2").
#ifndef plBundoTarBZip2Generator_h
#define plBundoTarBZip2Generator_h

#include "plBundoArchiveGenerator.h"

#include <cstring>

class plBundoTarBZip2Generator : public plBundoArchiveGenerator
{
public:
  plBundoTarBZip2Generator()
    : plBundoArchiveGenerator(plArchiveWrite::CompressBZip2, plArchiveWrite::TypeTAR)
  {
  }
  static plBundoGenerator* CreateGenerator() { return new plBundoTarBZip2Generator; }
  const char* GetNameOfClass() override { return "plBundoTarBZip2Generator"; }
  bool IsA(const char* type) override
  {
    return strcmp(type, "plBundoTarBZip2Generator") == 0 ||
      this->plBundoArchiveGenerator::IsA(type);
  }
  const char* GetOutputExtension() override { return ".tar.bz2"; }
};

#endif
