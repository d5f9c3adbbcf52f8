// plCPluginAPISourceFile: the source-file handle of command plug-ins.  Free-standing, it
// collects a name, a path, properties and dependencies of its own; bound, it stands for a real
// source file and passes changes on to it.  Free-standing ones belong to the plug-in, bound
// ones to plCPluginAPISourceFileMap.
#ifndef plCPluginAPISourceFile_h
#define plCPluginAPISourceFile_h

#include "plPropertyMap.h"

#include <string>
#include <vector>

class plSourceFile;

class plCPluginAPISourceFile
{
public:
  plSourceFile* RealSourceFile = nullptr;
  std::string SourceName;
  std::string SourceExtension;
  std::string FullPath;
  std::vector<std::string> Depends;
  plPropertyMap Properties;
};

#endif
