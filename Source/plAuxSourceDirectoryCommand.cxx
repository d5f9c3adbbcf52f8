/*
 * Scans one directory, without descending into it, and extends a semicolon-separated list variable
 * with the entries whose extension the makefile lists as a source extension.
 */
#include "plAuxSourceDirectoryCommand.h"

#include "hosys/Directory.h"
#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSourceFile.h"

#include <algorithm>
#include <cstring>

bool plAuxSourceDirectoryCommand::InitialPass(std::vector<std::string> const& args,
                                              plExecutionStatus&)
{
  if (args.size() != 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& templateDirectory = args[0];
  this->Makefile->AddExtraDirectory(templateDirectory.c_str());
  // The resolved path serves the disk scan only; listed names keep the argument's spelling, so
  // "src" yields "src/a.c".
  std::string tdir = plsys::SystemTools::FileIsFullPath(templateDirectory.c_str())
    ? templateDirectory
    : std::string(this->Makefile->GetStartDirectory()) + "/" + templateDirectory;

  std::string sourceListValue = this->Makefile->GetSafeDefinition(args[1]);
  const std::vector<std::string>& extensions = this->Makefile->GetSourceExtensions();
  plsys::Directory dir;
  // A directory that fails to load raises no error: the variable is still set, to the value it
  // had.
  if (dir.Load(tdir.c_str())) {
    for (unsigned long i = 0; i < dir.GetNumberOfFiles(); ++i) {
      std::string file = dir.GetFile(i);
      std::string::size_type dot = file.rfind('.');
      // The last dot decides: "a.b.c" gives "c", while "README" and ".c" are passed over.
      if (dot == std::string::npos || dot == 0) {
        continue;
      }
      std::string ext = file.substr(dot + 1);
      if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) {
        continue;
      }
      // Only files: a directory named like a source ("x.c/") is none.
      std::string full = plsys::Directory::JoinEntry(tdir, file.c_str());
      if (plsys::SystemTools::FileIsDirectory(full.c_str())) {
        continue;
      }
      std::string name = templateDirectory + "/" + file;
      // A null result only skips the property; the name is listed all the same.
      if (plSourceFile* sf = this->Makefile->GetOrCreateSource(name.c_str(), false)) {
        sf->SetProperty("ABSTRACT", "0");
      }
      // Separates from earlier content too: "x.c" becomes "x.c;src/a.c".
      if (!sourceListValue.empty()) {
        sourceListValue += ";";
      }
      sourceListValue += name;
    }
  }
  this->Makefile->AddDefinition(args[1], sourceListValue.c_str());
  return true;
}
