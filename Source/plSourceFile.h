// plSourceFile: one source file of one directory: its identity, its properties, the custom
// command that generates it, and its full path, extension and language, found on first use.
// Created and deleted by its directory (plMakefile::GetOrCreateSource); never copied.
#ifndef plSourceFile_h
#define plSourceFile_h

#include "plPropertyMap.h"
#include "plSourceFileLocation.h"

#include <string>
#include <vector>

class plCustomCommand;
class plMakefile;
class plon;

class plSourceFile
{
public:
  plSourceFile(plMakefile* mf, const char* name);
  ~plSourceFile();
  plSourceFile(const plSourceFile&) = delete;
  plSourceFile& operator=(const plSourceFile&) = delete;

  const plSourceFileLocation& GetLocation() const { return this->Location; }
  plMakefile* GetMakefile() const { return this->Location.GetMakefile(); }
  // Whether the reference names this file; may refine this file's location.
  bool Matches(const plSourceFileLocation& loc);

  // Looks the file up on the first call.  Not found: the message goes to `error` when given,
  // else it is issued once as a fatal error; the result is then empty, now and later.
  const std::string& GetFullPath(std::string* error = nullptr);
  // The full path found so far, without a lookup.
  const std::string& GetFullPath() const { return this->FullPath; }

  bool FindFullPath(std::string* error);
  bool TryFullPath(const char* path, const char* ext);
  void CheckExtension();
  void CheckLanguage(const std::string& ext);

  // Without the dot; empty until the full path is known.
  const std::string& GetExtension() const { return this->Extension; }

  // May look the file up to settle an ambiguous name.
  const char* GetLanguage();
  const char* GetLanguage() const;

  void SetProperty(const char* prop, const char* value);
  void AppendProperty(const char* prop, const char* value);
  const char* GetProperty(const char* prop) const;
  // As GetProperty, but "LOCATION" first looks the file up, as a script reading it expects.
  const char* GetPropertyForUser(const char* prop);
  bool GetPropertyAsBool(const char* prop) const;
  plPropertyMap& GetProperties() { return this->Properties; }

  // The source owns its custom command; setting one deletes the previous.
  plCustomCommand* GetCustomCommand() { return this->CustomCommand; }
  const plCustomCommand* GetCustomCommand() const { return this->CustomCommand; }
  void SetCustomCommand(plCustomCommand* cc);

  void AddDepend(const char* d) { this->Depends.push_back(d ? d : ""); }
  const std::vector<std::string>& GetDepends() const { return this->Depends; }

  static void DefineProperties(plon* pl);

private:
  plSourceFileLocation Location;
  plPropertyMap Properties;
  plCustomCommand* CustomCommand = nullptr;
  std::string Extension;
  std::string Language;
  std::string FullPath;
  bool FindFullPathFailed = false;
  std::vector<std::string> Depends;
};

#endif
