// What plGlobalGenerator keeps about the files of the build: the digests of custom command
// rules ("PlonRuleHashes.txt"), the target summaries ("TargetDirectories.txt", "Labels.txt")
// and the per-directory content cache.
#include "plGlobalGenerator.h"

#include "hosys/Directory.h"
#include "hosys/MD5.h"
#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// A ;-list property value as labels, empty items dropped.
std::vector<std::string> Labels(const char* value)
{
  std::vector<std::string> labels;
  plSystemTools::ExpandListArgument(value ? value : "", labels);
  return labels;
}

void WriteLabels(std::ostream& out, std::vector<std::string> const& labels)
{
  for (std::string const& l : labels) {
    out << " " << l << "\n";
  }
}

} // namespace

void plGlobalGenerator::AddRuleHash(const std::vector<std::string>& outputs,
                                    std::string const& content)
{
  if (outputs.empty()) {
    return;
  }
  RuleHash hash;
  plsysMD5* md5 = plsysMD5_New();
  plsysMD5_Initialize(md5);
  plsysMD5_Append(md5, content.data(), static_cast<int>(content.size()));
  plsysMD5_FinalizeHex(md5, hash.Data);
  plsysMD5_Delete(md5);

  // Outputs below the top build directory are keyed relative to it, others by their full path.
  std::string const& output = outputs[0];
  std::string home = this->PlonInstance->GetHomeOutputDirectory();
  bool below = output.size() > home.size() && output.compare(0, home.size(), home) == 0 &&
    output[home.size()] == '/';
  std::string fname = below ? this->LocalGenerators[0]->Convert(output.c_str(),
                                                                plLocalGenerator::ROOT_HOME_OUTPUT,
                                                                plLocalGenerator::FORMAT_UNCHANGED)
                            : output;
  this->RuleHashes[fname] = hash;
}

void plGlobalGenerator::OpenReplaced(plGeneratedFileStream& fout, std::string const& name)
{
  fout.SetUniqueTemporaryName(true);
  fout.Open(name.c_str());
}

void plGlobalGenerator::CheckRuleHashes()
{
  std::string home = this->PlonInstance->GetHomeOutputDirectory();
  std::string pfile = home + "/PlonFiles/PlonRuleHashes.txt";
  this->CheckRuleHashes(pfile, home);
  this->WriteRuleHashes(pfile);
}

void plGlobalGenerator::ReadRuleHashes(
  std::string const& pfile,
  std::function<void(char const* digest, std::string const& output)> const& take)
{
  std::ifstream fin(pfile.c_str());
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (line.size() >= 34 && line[0] != '#') {
      take(line.data(), line.substr(33));
    }
  }
}

void plGlobalGenerator::CheckRuleHashes(std::string const& pfile, std::string const& home)
{
  ReadRuleHashes(pfile, [this, &home](char const* digest, std::string const& fname) {
    std::string full = plsys::SystemTools::CollapseFullPath(fname.c_str(), home.c_str());
    auto rhi = this->RuleHashes.find(fname);
    if (rhi != this->RuleHashes.end()) {
      if (std::memcmp(digest, rhi->second.Data, 32) != 0) {
        // The rule changed: its output must be made again even when it looks up to date.
        plsys::SystemTools::RemoveFile(full.c_str());
      }
    } else if (plsys::SystemTools::FileExists(full.c_str())) {
      // No rule this time: keep the old digest while its output lives, so that a rule that
      // comes back changed still removes it.
      RuleHash& hash = this->RuleHashes[fname];
      std::memcpy(hash.Data, digest, 32);
    }
  });
}

void plGlobalGenerator::WriteRuleHashes(std::string const& pfile)
{
  if (this->RuleHashes.empty()) {
    plsys::SystemTools::RemoveFile(pfile.c_str());
    return;
  }
  plGeneratedFileStream fout;
  OpenReplaced(fout, pfile);
  fout << "# Hashes of file build rules.\n";
  for (auto const& rh : this->RuleHashes) {
    fout.write(rh.second.Data, 32);
    fout << " " << rh.first << "\n";
  }
}

void plGlobalGenerator::WriteSummary()
{
  plMakefile* mf = this->LocalGenerators[0]->GetMakefile();
  std::string fname = mf->GetHomeOutputDirectory();
  fname += "/PlonFiles/TargetDirectories.txt";
  plGeneratedFileStream fout;
  OpenReplaced(fout, fname);

  // The name map is a hash map; the file lists the targets in name order.
  std::vector<std::pair<std::string, plTarget*>> targets(this->TargetsByName.begin(),
                                                         this->TargetsByName.end());
  std::sort(targets.begin(), targets.end());
  for (auto const& t : targets) {
    // A project target named like a global target has been replaced by it in its directory.
    if (t.second->GetType() == plTarget::GLOBAL_TARGET) {
      continue;
    }
    this->WriteSummary(t.second);
    fout << t.second->GetSupportDirectory() << "\n";
  }
}

void plGlobalGenerator::WriteSummary(plTarget* target)
{
  std::string dir = target->GetSupportDirectory();
  std::string file = dir + "/Labels.txt";
  const char* value = target->GetProperty("LABELS");
  if (!value) {
    plsys::SystemTools::RemoveFile(file.c_str());
    return;
  }
  plsys::SystemTools::MakeDirectory(dir.c_str());
  plGeneratedFileStream fout;
  OpenReplaced(fout, file);
  std::vector<std::string> labels = Labels(value);
  if (!labels.empty()) {
    fout << "# Target labels\n";
    WriteLabels(fout, labels);
  }
  fout << "# Source files and their labels\n";
  for (plSourceFile* sf : target->GetSourceFiles()) {
    fout << sf->GetFullPath() << "\n";
    WriteLabels(fout, Labels(sf->GetProperty("LABELS")));
  }
}

void plGlobalGenerator::AddToManifest(const char* config, std::string const& file)
{
  this->TargetManifest[config ? config : ""].insert(file);
  std::string dir = plsys::SystemTools::GetFilenamePath(file);
  this->DirectoryContents[dir].insert(plsys::SystemTools::GetFilenameName(file));
}

const std::set<std::string>& plGlobalGenerator::GetDirectoryManifest(std::string const& dir) const
{
  static const std::set<std::string> none;
  auto i = this->DirectoryContents.find(dir);
  return i == this->DirectoryContents.end() ? none : i->second;
}

const std::set<std::string>& plGlobalGenerator::GetDirectoryContent(std::string const& dir,
                                                                    bool needDisk)
{
  this->RecordTargetManifest();
  DirectoryContent& dc = this->DirectoryContents[dir];
  if (needDisk) {
    this->NoteDiskDependence();
  }
  if (needDisk && !dc.LoadedFromDisk) {
    // An unreadable directory counts as read: it is not tried again this run.
    plsys::Directory d;
    if (d.Load(dir.c_str())) {
      for (unsigned long i = 0; i < d.GetNumberOfFiles(); ++i) {
        std::string name = d.GetFile(i);
        if (name != "." && name != "..") {
          dc.insert(name);
        }
      }
    }
    dc.LoadedFromDisk = true;
  }
  return dc;
}
