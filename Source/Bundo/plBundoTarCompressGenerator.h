// plBundoTarCompressGenerator: packages the staging tree as a compress-compressed tar archive
// (".tar.Z").
#ifndef plBundoTarCompressGenerator_h
#define plBundoTarCompressGenerator_h

#include "plBundoArchiveGenerator.h"

#include <cstring>

class plBundoTarCompressGenerator : public plBundoArchiveGenerator
{
public:
  plBundoTarCompressGenerator()
    : plBundoArchiveGenerator(plArchiveWrite::CompressCompress, plArchiveWrite::TypeTAR)
  {
  }
  static plBundoGenerator* CreateGenerator() { return new plBundoTarCompressGenerator; }
  const char* GetNameOfClass() override { return "plBundoTarCompressGenerator"; }
  bool IsA(const char* type) override
  {
    return strcmp(type, "plBundoTarCompressGenerator") == 0 ||
      this->plBundoArchiveGenerator::IsA(type);
  }
  const char* GetOutputExtension() override { return ".tar.Z"; }
};

#endif
