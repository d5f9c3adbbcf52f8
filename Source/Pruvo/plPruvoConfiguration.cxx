// Configuration keys and custom files of plPruvo: the key file of the build tree, the
// --overwrite keys, the configuration type, the custom files that tune the handlers, and
// the path helpers built on the keys.
#include "Pruvo/plPruvo.h"

#include "Pruvo/plPruvoGenericHandler.h"
#include "Pruvo/plPruvoSubmitSecrets.h"
#include "hosys/Glob.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstdlib>
#include <fstream>

// ---- Key file -----------------------------------------------------------------------------

void plPruvo::ParseConfigurationText(std::istream& in)
{
  std::string line;
  while (std::getline(in, line)) {
    line = CleanString(line);
    if (line.empty()) {
      continue;
    }
    std::string next;
    while (!line.empty() && line.back() == '\\' && std::getline(in, next)) {
      line.pop_back();
      line += CleanString(next);
    }
    if (line[0] == '#') {
      continue;
    }
    std::string::size_type cpos = line.find(':');
    if (cpos == std::string::npos) {
      continue;
    }
    this->PruvoConfiguration[line.substr(0, cpos)] = CleanString(line.substr(cpos + 1));
  }
}

bool plPruvo::UpdatePruvoConfiguration()
{
  if (this->SuppressUpdatingConfiguration) {
    return true;
  }
  std::string fileName = this->BinaryDir + "/PruvoConfiguration.ini";
  if (!plsys::SystemTools::FileExists(fileName.c_str())) {
    fileName = this->BinaryDir + "/VoskConfiguration.tcl";
  }
  plPruvoLog(this, HANDLER_VERBOSE_OUTPUT, "UpdatePruvoConfiguration  from :" << fileName << "\n");
  if (plsys::SystemTools::FileExists(fileName.c_str())) {
    plPruvoLog(this, HANDLER_VERBOSE_OUTPUT, "Parse Config file:" << fileName << "\n");
    std::ifstream fin(fileName.c_str());
    if (!fin) {
      return false;
    }
    this->ParseConfigurationText(fin);
  } else if (this->ProduceXML) {
    plPruvoLog(this, ERROR_MESSAGE, "Cannot find file: " << fileName << std::endl);
    return false;
  }
  std::string buildDir = this->GetPruvoConfiguration("BuildDirectory");
  if (!buildDir.empty()) {
    this->BinaryDir = buildDir;
    plsys::SystemTools::ChangeDirectory(this->BinaryDir.c_str());
  }
  this->TimeOut = std::atoi(this->GetPruvoConfiguration("TimeOut").c_str());
  if (this->ProduceXML) {
    this->CompressXMLFiles =
      plSystemTools::IsOn(this->GetPruvoConfiguration("CompressSubmission").c_str());
  }
  return true;
}

std::string plPruvo::GetPruvoConfiguration(const char* name)
{
  auto it = this->PruvoConfigurationOverwrites.find(name);
  if (it != this->PruvoConfigurationOverwrites.end()) {
    return it->second;
  }
  it = this->PruvoConfiguration.find(name);
  return it == this->PruvoConfiguration.end() ? std::string() : it->second;
}

void plPruvo::SetPruvoConfiguration(const char* name, const char* value)
{
  // The password never reaches a log, nor the login of a URL (TriggerSite may carry one).
  bool secret = name && std::string(name) == "DropSitePassword";
  std::string shown = secret ? "" : (value ? plPruvoSubmitSecrets().Scrub(value) : "(null)");
  plPruvoLog(this,
             HANDLER_VERBOSE_OUTPUT,
             "SetPruvoConfiguration:" << (name ? name : "(null)") << ":" << shown << "\n");
  if (!name) {
    return;
  }
  if (!value) {
    this->PruvoConfiguration.erase(name);
    return;
  }
  this->PruvoConfiguration[name] = value;
}

void plPruvo::AddPruvoConfigurationOverwrite(const char* encstr)
{
  std::string overStr = encstr;
  std::string::size_type epos = overStr.find('=');
  if (epos == std::string::npos) {
    plPruvoLog(this,
               ERROR_MESSAGE,
               "Pruvo configuration overwrite specified in the wrong format.\n"
               "Valid format is: --overwrite key=value\n"
               "The specified was: --overwrite "
                 << overStr << "\n");
    return;
  }
  this->PruvoConfigurationOverwrites[overStr.substr(0, epos)] = overStr.substr(epos + 1);
}

bool plPruvo::SetPruvoConfigurationFromPlonVariable(plMakefile* mf,
                                                    const char* dconfig,
                                                    const char* plon_var)
{
  const char* ctvar = mf->GetDefinition(plon_var);
  if (!ctvar) {
    return false;
  }
  plPruvoLog(this,
             HANDLER_VERBOSE_OUTPUT,
             "SetPruvoConfigurationFromPlonVariable:" << dconfig << ":" << plon_var);
  this->SetPruvoConfiguration(dconfig, ctvar);
  return true;
}

void plPruvo::SetConfigType(const char* ct)
{
  this->ConfigType = ct ? ct : "";
  std::string::size_type pos;
  while ((pos = this->ConfigType.find(".\\")) != std::string::npos) {
    this->ConfigType.erase(pos, 2);
  }
  std::string confTypeEnv = "PLON_CONFIG_TYPE=" + this->ConfigType;
  plsys::SystemTools::PutEnv(confTypeEnv.c_str());
}

// ---- Custom files -------------------------------------------------------------------------

namespace {

// Reads one custom file and reports a failure or an error raised while reading it.
void ReadCustomFile(plPruvo* self, plMakefile* mf, const std::string& file)
{
  plPruvoLog(self, DEBUG, "* Read custom Pruvo configuration file: " << file << std::endl);
  if (!mf->ReadListFile(file.c_str()) || plSystemTools::GetErrorOccuredFlag()) {
    plPruvoLog(self, ERROR_MESSAGE, "Problem reading custom configuration: " << file << std::endl);
  }
}

} // namespace

int plPruvo::ReadCustomConfigurationFileTree(const char* dir, plMakefile* mf)
{
  bool found = false;
  plPruvoLog(this, DEBUG, "* Read custom Pruvo configuration directory: " << dir << std::endl);
  std::string fname = std::string(dir) + "/PruvoCustom.plon";
  plPruvoLog(this, DEBUG, "* Check for file: " << fname << std::endl);
  if (plsys::SystemTools::FileExists(fname.c_str())) {
    bool erroroc = plSystemTools::GetErrorOccuredFlag();
    plSystemTools::ResetErrorOccuredFlag();
    ReadCustomFile(this, mf, fname);
    found = true;
    if (erroroc) {
      plSystemTools::SetErrorOccured();
    }
  }
  std::string rexpr = std::string(dir) + "/PruvoCustom.pruvo";
  plPruvoLog(this, DEBUG, "* Check for file: " << rexpr << std::endl);
  if (!found && plsys::SystemTools::FileExists(rexpr.c_str())) {
    plsys::Glob gl;
    gl.SetRecursive(true);
    gl.FindFiles(rexpr);
    for (const std::string& file : gl.GetFiles()) {
      ReadCustomFile(this, mf, file);
    }
    found = true;
  }
  if (found) {
    for (auto& h : this->TestingHandlers) {
      plPruvoLog(this,
                 DEBUG,
                 "* Read custom Pruvo configuration vectors for handler: "
                   << h.first << " (" << static_cast<const void*>(h.second.get()) << ")"
                   << std::endl);
      h.second->PopulateCustomVectors(mf);
    }
  }
  return 1;
}

void plPruvo::PopulateCustomVector(plMakefile* mf, const char* def, std::vector<std::string>& vec)
{
  if (!def) {
    return;
  }
  const char* dval = mf->GetDefinition(def);
  if (!dval) {
    return;
  }
  plPruvoLog(this, DEBUG, "PopulateCustomVector: " << def << std::endl);
  std::vector<std::string> slist;
  plSystemTools::ExpandListArgument(dval, slist);
  for (const std::string& s : slist) {
    plPruvoLog(this, DEBUG, "  -- " << s << std::endl);
    vec.push_back(s);
  }
}

void plPruvo::PopulateCustomInteger(plMakefile* mf, const char* def, int& value)
{
  if (!def) {
    return;
  }
  const char* dval = mf->GetDefinition(def);
  if (!dval) {
    return;
  }
  value = std::atoi(dval);
}

// ---- Path helpers -------------------------------------------------------------------------

namespace {

// Only a ".." component leads out of a tree: a file named "a..b" stays inside.
bool HasParentComponent(const std::string& rel)
{
  std::vector<plsys::String> parts = plsys::SystemTools::SplitString(rel.c_str(), '/');
  for (const plsys::String& p : parts) {
    if (p == "..") {
      return true;
    }
  }
  return false;
}

} // namespace

std::string plPruvo::GetShortPathToFile(const char* cfname)
{
  std::string sourceDir =
    plsys::SystemTools::CollapseFullPath(this->GetPruvoConfiguration("SourceDirectory").c_str());
  std::string buildDir =
    plsys::SystemTools::CollapseFullPath(this->GetPruvoConfiguration("BuildDirectory").c_str());
  std::string fname = plsys::SystemTools::CollapseFullPath(cfname);
  std::string srcRelpath = plSystemTools::RelativePath(sourceDir.c_str(), fname.c_str());
  std::string bldRelpath = plSystemTools::RelativePath(buildDir.c_str(), fname.c_str());
  bool inSrc = !HasParentComponent(srcRelpath);
  bool inBld = !HasParentComponent(bldRelpath);
  std::string* res = nullptr;
  if (inSrc && inBld) {
    res = srcRelpath.size() < bldRelpath.size() ? &srcRelpath : &bldRelpath;
  } else if (inSrc) {
    res = &srcRelpath;
  } else if (inBld) {
    res = &bldRelpath;
  }
  std::string path = fname;
  if (res) {
    path = *res;
    plsys::SystemTools::ConvertToUnixSlashes(path);
    path = "./" + path;
    if (path.back() == '/') {
      path.pop_back();
    }
  }
  for (char& c : path) {
    if (c == ':' || c == ' ') {
      c = '_';
    }
  }
  return path;
}

std::string plPruvo::GetCostDataFile()
{
  std::string fname = this->GetPruvoConfiguration("CostDataFile");
  if (fname.empty()) {
    fname = this->BinaryDir + "/Testing/Temporary/PruvoCostData.txt";
  }
  return fname;
}
