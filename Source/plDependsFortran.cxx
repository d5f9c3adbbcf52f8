#include "plDependsFortran.h"

#include "hosys/SystemTools.h"
#include "plDependsFortranParserState.h"
#include "plGeneratedFileStream.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <fstream>
#include <iostream>
#include <map>
#include <set>

// What the scan of one target learns about modules; lives for one scan.
class plDependsFortranInternals
{
public:
  // The modules provided by any object of the target.
  std::set<std::string> TargetModules;
  // Every module required by an object of the target -> the stamp of its provider, or "".
  std::map<std::string, std::string> ModuleLocations;
  // Object path -> what its source provides, uses and includes.
  std::map<std::string, plDependsFortranSourceInfo> Objects;

  // The record of the object; a new one starts with this source.
  plDependsFortranSourceInfo& CreateObjectInfo(const char* obj, const char* src)
  {
    auto found = this->Objects.find(obj);
    if (found == this->Objects.end()) {
      found = this->Objects.emplace(obj, plDependsFortranSourceInfo()).first;
      found->second.SourcePath = src;
    }
    return found->second;
  }
};

namespace {

// Advances the stream past the first occurrence of the sequence; false when there is none.
bool plDependsFortranStreamContainsSequence(std::istream& ifs, const char* seq, int len)
{
  int cur = 0;
  while (cur < len) {
    char c;
    if (!ifs.get(c)) {
      return false;
    }
    cur = (c == seq[cur]) ? cur + 1 : 0;
  }
  return true;
}

// True when the rests of the two streams differ.
bool plDependsFortranStreamsDiffer(std::istream& ifs1, std::istream& ifs2)
{
  for (;;) {
    char c1;
    char c2;
    bool ok1 = static_cast<bool>(ifs1.get(c1));
    bool ok2 = static_cast<bool>(ifs2.get(c2));
    if (!ok1 && !ok2) {
      return false;
    }
    if (ok1 != ok2 || c1 != c2) {
      return true;
    }
  }
}

// Whether the stream begins with the gzip magic bytes; it is left at its beginning.
bool IsGzipStream(std::istream& ifs)
{
  char magic[2] = { 0, 0 };
  ifs.read(magic, 2);
  bool gzip = ifs.gcount() == 2 && magic[0] == '\x1f' && magic[1] == '\x8b';
  ifs.clear();
  ifs.seekg(0);
  return gzip;
}

bool IsFile(std::string const& path)
{
  return plsys::SystemTools::FileExists(path.c_str(), true);
}

} // namespace

plDependsFortran::plDependsFortran(plLocalGenerator* lg)
  : plDepends(lg)
  , Internals(new plDependsFortranInternals)
{
  this->SetIncludePathFromLanguage("Fortran");
  if (!lg) {
    return;
  }
  if (const char* defs = lg->GetMakefile()->GetDefinition("PLON_TARGET_DEFINITIONS")) {
    std::vector<std::string> items;
    plSystemTools::ExpandListArgument(defs, items);
    for (std::string const& def : items) {
      this->TargetDefines.push_back(def.substr(0, def.find('=')));
    }
  }
}

plDependsFortran::~plDependsFortran() = default;

bool plDependsFortran::WriteDependencies(const char* src,
                                         const char* obj,
                                         std::ostream&,
                                         std::ostream&)
{
  if (!src || !*src) {
    plSystemTools::Error("Cannot scan dependencies without an source file.");
    return false;
  }
  if (!obj || !*obj) {
    plSystemTools::Error("Cannot scan dependencies without an object file.");
    return false;
  }
  plDependsFortranSourceInfo& info = this->Internals->CreateObjectInfo(obj, src);
  std::set<std::string> defines(this->TargetDefines.begin(), this->TargetDefines.end());
  plDependsFortranParser_s parser(this, defines, info);
  plDependsFortranParser_FilePush(&parser, src);
  return plDependsFortran_yyparse(parser.Lexer) == 0;
}

bool plDependsFortran::Finalize(std::ostream& makeDepends, std::ostream& internalDepends)
{
  this->LocateModules();

  std::string modDir;
  plMakefile* mf = this->LocalGenerator->GetMakefile();
  if (const char* dir = mf->GetDefinition("PLON_Fortran_TARGET_MODULE_DIR")) {
    modDir = dir;
  } else {
    modDir = mf->GetStartOutputDirectory();
  }
  std::string const& stampDir = this->TargetDirectory;

  for (auto const& object : this->Internals->Objects) {
    if (!this->WriteDependenciesReal(object.first.c_str(),
                                     object.second,
                                     modDir.c_str(),
                                     stampDir.c_str(),
                                     makeDepends,
                                     internalDepends)) {
      return false;
    }
  }
  this->WriteInternalFile();
  if (!this->Internals->TargetModules.empty()) {
    this->WriteCleanScript(modDir.c_str());
  }
  return true;
}

void plDependsFortran::WriteInternalFile() const
{
  std::string file = this->TargetDirectory + "/fortran.internal";
  plGeneratedFileStream out;
  out.SetUniqueTemporaryName(true);
  out.Open(file.c_str());
  out << "# The fortran modules provided by this target.\n"
      << "provides\n";
  for (std::string const& mod : this->Internals->TargetModules) {
    out << " " << mod << "\n";
  }
  out.Close();
}

void plDependsFortran::WriteCleanScript(const char* modDir) const
{
  std::string file = this->TargetDirectory + "/plon_clean_Fortran.plon";
  plGeneratedFileStream out;
  out.SetUniqueTemporaryName(true);
  out.Open(file.c_str());
  out << "# Remove fortran modules provided by this target.\n"
      << "FILE(REMOVE";
  // Each module's lines start on a line of their own, so modules after the first are
  // separated by an empty line.
  for (std::string const& mod : this->Internals->TargetModules) {
    std::string const paths[] = {
      std::string(modDir) + "/" + mod + ".mod",
      std::string(modDir) + "/" + plsys::SystemTools::UpperCase(mod) + ".mod",
      this->TargetDirectory + "/" + mod + ".mod.stamp",
    };
    out << "\n";
    for (std::string const& path : paths) {
      out << "  \"" << this->LocalGenerator->Convert(path, plLocalGenerator::ROOT_START_OUTPUT)
          << "\"\n";
    }
  }
  out << "  )\n";
  out.Close();
}

void plDependsFortran::LocateModules()
{
  plDependsFortranInternals& in = *this->Internals;
  for (auto const& object : in.Objects) {
    in.TargetModules.insert(object.second.ProvidedModules.begin(),
                            object.second.ProvidedModules.end());
    for (std::string const& mod : object.second.RequiredModules) {
      in.ModuleLocations[mod];
    }
  }
  if (in.ModuleLocations.empty()) {
    return;
  }
  this->MatchLocalModules();

  const char* infoFiles =
    this->LocalGenerator->GetMakefile()->GetDefinition("PLON_TARGET_LINKED_INFO_FILES");
  if (!infoFiles) {
    return;
  }
  std::vector<std::string> infos;
  plSystemTools::ExpandListArgument(infoFiles, infos);
  for (std::string const& info : infos) {
    std::string dir = plsys::SystemTools::GetFilenamePath(info);
    std::ifstream fin((dir + "/fortran.internal").c_str());
    if (fin) {
      this->MatchRemoteModules(fin, dir.c_str());
    }
  }
}

void plDependsFortran::MatchLocalModules()
{
  for (std::string const& mod : this->Internals->TargetModules) {
    this->ConsiderModule(mod.c_str(), this->TargetDirectory.c_str());
  }
}

void plDependsFortran::MatchRemoteModules(std::istream& fin, const char* stampDir)
{
  std::string line;
  bool doing_provides = false;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (line.empty() || line[0] == '#' || line[0] == '\r') {
      continue;
    }
    if (line[0] == ' ') {
      if (doing_provides) {
        this->ConsiderModule(line.c_str() + 1, stampDir);
      }
    } else {
      doing_provides = line == "provides";
    }
  }
}

void plDependsFortran::ConsiderModule(const char* name, const char* stampDir)
{
  auto required = this->Internals->ModuleLocations.find(name);
  if (required != this->Internals->ModuleLocations.end() && required->second.empty()) {
    required->second = std::string(stampDir) + "/" + name + ".mod.stamp";
  }
}

bool plDependsFortran::WriteDependenciesReal(const char* obj,
                                             plDependsFortranSourceInfo const& info,
                                             const char* modDir,
                                             const char* stampDir,
                                             std::ostream& makeDepends,
                                             std::ostream& internalDepends)
{
  plDependsFortranInternals const& in = *this->Internals;
  std::string const object = obj;
  std::string const makeObj = this->ConvertToMakePath(object);

  internalDepends << object << "\n"
                  << " " << info.SourcePath << "\n";
  for (std::string const& inc : info.IncludedFiles) {
    makeDepends << makeObj << ": " << this->ConvertToMakePath(inc) << "\n";
    internalDepends << " " << inc << "\n";
  }
  makeDepends << "\n";

  std::string const requires = this->ConvertToMakePath(object + ".requires");
  for (std::string const& mod : info.RequiredModules) {
    if (info.ProvidedModules.count(mod)) {
      continue;
    }
    if (in.TargetModules.count(mod)) {
      std::string proxy = std::string(stampDir) + "/" + mod + ".mod.proxy";
      makeDepends << requires << ": " << this->ConvertToMakePath(proxy) << "\n";
    }
    auto location = in.ModuleLocations.find(mod);
    std::string module;
    if (location != in.ModuleLocations.end() && !location->second.empty()) {
      makeDepends << makeObj << ": " << this->ConvertToMakePath(location->second) << "\n";
    } else if (this->FindModule(mod, module)) {
      makeDepends << makeObj << ": " << this->ConvertToMakePath(module) << "\n";
    }
  }

  std::string const provides = this->ConvertToMakePath(object + ".provides");
  for (std::string const& mod : info.ProvidedModules) {
    std::string proxy = std::string(stampDir) + "/" + mod + ".mod.proxy";
    makeDepends << this->ConvertToMakePath(proxy) << ": " << provides << "\n";
  }

  if (!info.ProvidedModules.empty()) {
    std::string const build = this->ConvertToMakePath(object + ".provides.build");
    makeDepends << build << ":\n";
    const char* id = this->LocalGenerator->GetMakefile()->GetDefinition("PLON_Fortran_COMPILER_ID");
    for (std::string const& mod : info.ProvidedModules) {
      std::string modFile = std::string(modDir) + "/" + mod;
      std::string stamp =
        std::string(stampDir) + "/" + plsys::SystemTools::LowerCase(mod) + ".mod.stamp";
      makeDepends << "\t$(PLON_COMMAND) -E plon_copy_f90_mod " << this->ConvertToShell(modFile)
                  << " " << this->ConvertToShell(stamp);
      if (id && *id) {
        makeDepends << " " << id;
      }
      makeDepends << "\n";
    }
    makeDepends << "\t$(PLON_COMMAND) -E touch " << this->ConvertToShell(object + ".provides.build")
                << "\n";
    std::string targetBuild = this->TargetDirectory + "/build";
    makeDepends << this->ConvertToMakePath(targetBuild) << ": " << build << "\n";
  }
  return true;
}

std::string plDependsFortran::ConvertToShell(std::string const& path) const
{
  return this->LocalGenerator->Convert(
    path, plLocalGenerator::ROOT_HOME_OUTPUT, plLocalGenerator::FORMAT_SHELL);
}

bool plDependsFortran::FindModule(std::string const& name, std::string& module)
{
  for (std::string const& dir : this->IncludePath) {
    std::string const candidates[] = {
      dir + "/" + name + ".mod",
      dir + "/" + plsys::SystemTools::UpperCase(name) + ".mod",
    };
    for (std::string const& candidate : candidates) {
      if (IsFile(candidate)) {
        module = candidate;
        return true;
      }
    }
  }
  return false;
}

bool plDependsFortran::FindIncludeFile(const char* dir,
                                       const char* includeName,
                                       std::string& fileName)
{
  if (plsys::SystemTools::FileIsFullPath(includeName)) {
    fileName = includeName;
    return IsFile(fileName);
  }
  std::string candidate = std::string(dir) + "/" + includeName;
  if (IsFile(candidate)) {
    fileName = candidate;
    return true;
  }
  for (std::string const& incDir : this->IncludePath) {
    candidate = incDir + "/" + includeName;
    if (IsFile(candidate)) {
      fileName = candidate;
      return true;
    }
  }
  return false;
}

bool plDependsFortran::CopyModule(const std::vector<std::string>& args)
{
  std::string const& mod = args[2];
  std::string const& stamp = args[3];
  std::string compilerId = args.size() > 4 ? args[4] : std::string();
  std::string dir = plsys::SystemTools::GetFilenamePath(mod);
  if (!dir.empty()) {
    dir += "/";
  }
  std::string name = plsys::SystemTools::GetFilenameName(mod);
  std::string const upper = dir + plsys::SystemTools::UpperCase(name) + ".mod";
  std::string const lower = dir + plsys::SystemTools::LowerCase(name) + ".mod";
  for (std::string const& candidate : { upper, lower }) {
    if (!IsFile(candidate)) {
      continue;
    }
    if (ModulesDiffer(candidate.c_str(), stamp.c_str(), compilerId.c_str()) &&
        !plsys::SystemTools::CopyFileAlways(candidate.c_str(), stamp.c_str())) {
      std::cerr << "Error copying Fortran module from \"" << candidate << "\" to \"" << stamp
                << "\".\n";
      return false;
    }
    return true;
  }
  std::cerr << "Error copying Fortran module \"" << mod << "\".  Tried \"" << upper << "\" and \""
            << lower << "\".\n";
  return false;
}

bool plDependsFortran::ModulesDiffer(const char* modFile,
                                     const char* stampFile,
                                     const char* compilerId)
{
  std::string const id = compilerId ? compilerId : "";
  if (id == "SunPro") {
    return plsys::SystemTools::FilesDiffer(modFile, stampFile);
  }
  std::ifstream finModFile(modFile, std::ios::in | std::ios::binary);
  std::ifstream finStampFile(stampFile, std::ios::in | std::ios::binary);
  if (!finModFile || !finStampFile) {
    return true;
  }
  // The compilers write a header with the time of the compilation before the interface.
  const char* seq = nullptr;
  int len = 0;
  if (id == "GNU" && IsGzipStream(finModFile)) {
    // Newer gfortran writes its modules compressed and without a time: the whole file
    // stands for the interface, and a line feed in it is only a byte of compressed data.
  } else if (id == "GNU") {
    seq = "\n";
    len = 1;
  } else if (id == "Intel") {
    seq = "\n\0";
    len = 2;
  }
  if (seq) {
    if (!plDependsFortranStreamContainsSequence(finModFile, seq, len)) {
      std::cerr << id << " fortran module " << modFile << " has unexpected format.\n";
      return true;
    }
    if (!plDependsFortranStreamContainsSequence(finStampFile, seq, len)) {
      return true;
    }
  }
  return plDependsFortranStreamsDiffer(finModFile, finStampFile);
}
