// plTest: one test declared by a directory's add_test: name, command line, TEST properties and
// the call stack where it was declared.  Created and deleted by its directory
// (plMakefile::CreateTest).
#ifndef plTest_h
#define plTest_h

#include "plListFileCache.h"
#include "plPropertyMap.h"

#include <memory>
#include <string>
#include <vector>

class plMakefile;
class plon;

class plTest
{
public:
  // Records the directory's current call stack.
  explicit plTest(plMakefile* mf);
  ~plTest();
  plTest(const plTest&) = delete;
  plTest& operator=(const plTest&) = delete;

  void SetName(const char* name) { this->Name = name ? name : ""; }
  const char* GetName() const { return this->Name.c_str(); }
  void SetCommand(const std::vector<std::string>& command) { this->Command = command; }
  const std::vector<std::string>& GetCommand() const { return this->Command; }

  // True for the plain form of add_test, whose command has no generator expressions.
  bool GetOldStyle() const { return this->OldStyle; }
  void SetOldStyle(bool b) { this->OldStyle = b; }

  plMakefile* GetMakefile() const { return this->Makefile; }
  const plListFileBacktrace& GetBacktrace() const { return *this->Backtrace; }

  void SetProperty(const char* prop, const char* value);
  void AppendProperty(const char* prop, const char* value);
  // An unset property defined as inherited comes from the directory (and its parents).
  const char* GetProperty(const char* prop) const;
  bool GetPropertyAsBool(const char* prop) const;
  plPropertyMap& GetProperties() { return this->Properties; }

  static void DefineProperties(plon* pl);

private:
  plPropertyMap Properties;
  std::string Name;
  std::vector<std::string> Command;
  bool OldStyle = true;
  plMakefile* Makefile;
  std::unique_ptr<plListFileBacktrace> Backtrace;
};

#endif
