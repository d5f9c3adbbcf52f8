// plBundoTGZGenerator: packages the staging tree as a gzip-compressed tar archive (".tar.gz").
#ifndef plBundoTGZGenerator_h
#define plBundoTGZGenerator_h

#include "plBundoArchiveGenerator.h"

#include <cstring>

class plBundoTGZGenerator : public plBundoArchiveGenerator
{
public:
  plBundoTGZGenerator()
    : plBundoArchiveGenerator(plArchiveWrite::CompressGZip, plArchiveWrite::TypeTAR)
  {
  }
  static plBundoGenerator* CreateGenerator() { return new plBundoTGZGenerator; }
  const char* GetNameOfClass() override { return "plBundoTGZGenerator"; }
  bool IsA(const char* type) override
  {
    return strcmp(type, "plBundoTGZGenerator") == 0 || this->plBundoArchiveGenerator::IsA(type);
  }
  const char* GetOutputExtension() override { return ".tar.gz"; }
};

#endif
