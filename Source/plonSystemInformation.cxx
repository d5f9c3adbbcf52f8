// The system-information mode of the driver ("plon --system-information [file]"): configures a
// scratch project whose only script is the "SystemInformation.plon" module and shows the
// report that script writes.
#include "plon.h"

#include "hosys/SystemTools.h"
#include "hosys/WorkingDirectory.h"
#include "plCacheManager.h"
#include "plGlobalGenerator.h"
#include "plSystemTools.h"

#include <cstdio>
#include <iostream>

// Runs a nested Plon over a copied module in a scratch directory below the current one, then
// prints the report that run wrote. Arguments after the program name can turn on verbosity, choose
// a generator or name a result file; a named file is kept and not echoed to standard output. The
// scratch directory is cleared before use and removed after a successful run, so the report must
// be printed before that removal.
int plon::GetSystemInformation(std::vector<std::string>& args)
{
  std::string cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
  std::string scratch = cwd + "/__plon_systeminformation";
  if (plsys::SystemTools::FileExists(scratch.c_str())) {
    plsys::SystemTools::RemoveADirectory(scratch.c_str());
  }
  if (!plsys::SystemTools::MakeDirectory(scratch.c_str())) {
    std::cerr << "Error: --system-information must be run from a writable directory!\n";
    return 1;
  }

  std::string resultFile;
  bool toStdout = true;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string const& arg = args[i];
    if (arg.compare(0, 2, "-V") == 0) {
      this->Verbose = true;
    } else if (arg.compare(0, 2, "-G") == 0) {
      // Both spellings work: "-GName" carries its value, while a bare "-G" leaves this empty and
      // the next argument is consumed instead.
      std::string value = arg.substr(2);
      if (value.empty()) {
        ++i;
        if (i >= args.size()) {
          plSystemTools::Error("No generator specified for -G");
          return -1;
        }
        value = args[i];
      }
      plGlobalGenerator* gen = this->CreateGlobalGenerator(value.c_str());
      if (gen) {
        this->SetGlobalGenerator(gen);
      } else {
        plSystemTools::Error("Could not create named generator ", value.c_str());
      }
    } else {
      // The path must be absolute because the nested run works inside the scratch directory: from
      // "/work", "out.txt" becomes "/work/out.txt". If several files are named, the last one wins.
      resultFile = plsys::SystemTools::FileIsFullPath(arg.c_str()) ? arg : cwd + "/" + arg;
      toStdout = false;
    }
  }

  this->AddPlonPaths();
  const char* root = this->CacheManager->GetCacheValue("PLON_ROOT");
  std::string modulesFile = std::string(root ? root : "") + "/Modules/SystemInformation.plon";
  std::string listFile = scratch + "/PlonLists.txt";
  // The null test comes first, so no copy is tried without a root.
  if (!root || !plSystemTools::plCopyFile(modulesFile.c_str(), listFile.c_str())) {
    std::cerr << "Error copying file \"" << modulesFile << "\" to \"" << listFile << "\".\n";
    return 1;
  }
  if (resultFile.empty()) {
    resultFile = scratch + "/results.txt";
  }

  {
    plsys::WorkingDirectory inScratch;
    inScratch.Change(scratch);
    std::vector<std::string> runArgs;
    runArgs.push_back(args.empty() ? std::string() : args[0]);
    runArgs.push_back(scratch);
    runArgs.push_back("-DRESULT_FILE=" + resultFile);
    int res = this->Run(runArgs, false);
    if (res != 0) {
      std::cerr << "Error: --system-information failed on internal Plon!\n";
      return res;
    }
  }

  if (toStdout) {
    // Binary mode and the counted write pass the report through byte for byte.
    if (FILE* fin = fopen(resultFile.c_str(), "rb")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof(buffer), fin)) > 0) {
        std::cout.write(buffer, static_cast<std::streamsize>(n));
        std::cout.flush();
      }
      fclose(fin);
    }
  }
  plsys::SystemTools::RemoveADirectory(scratch.c_str());
  return 0;
}
