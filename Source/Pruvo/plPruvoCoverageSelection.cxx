// The coverage step's choice of files (exclusion expressions, ".NoVoskCoverage" markers, label
// filter), the labels of targets and sources, and the files that no test ran.
#include "Pruvo/plPruvoCoverageHandler.h"

#include "hosys/Glob.h"
#include "hosys/SystemTools.h"
#include "plSystemTools.h"
#include "plXMLSafe.h"

#include <fstream>

// A file must pass each gate in turn: the label filter, the exclusion expressions, membership of a
// tree, and the marker search in both trees. The first gate that fails returns false, and the two
// that work on the name as given come before the paths are collapsed.
bool plPruvoCoverageHandler::ShouldIDoCoverage(const char* file,
                                               const char* srcDir,
                                               const char* binDir)
{
  plPruvo* d = this->TestDriver;
  if (this->IsFilteredOut(file)) {
    return false;
  }
  for (plsys::RegularExpression& re : this->ExcludeExpressions) {
    if (re.find(file)) {
      plPruvoLog(d,
                 HANDLER_VERBOSE_OUTPUT,
                 "  File " << file << " is excluded in PruvoCustom.pruvo" << std::endl);
      return false;
    }
  }
  std::string sourceDir = plsys::SystemTools::CollapseFullPath(srcDir);
  std::string binaryDir = plsys::SystemTools::CollapseFullPath(binDir);
  std::string fFile = plsys::SystemTools::CollapseFullPath(file);
  bool sourceSubDir = plsys::SystemTools::IsSubDirectory(fFile.c_str(), sourceDir.c_str());
  bool buildSubDir = plsys::SystemTools::IsSubDirectory(fFile.c_str(), binaryDir.c_str());
  // Only files of the project's two trees are uploaded, whichever reader named them.
  if (!sourceSubDir && !buildSubDir) {
    plPruvoLog(d,
               HANDLER_VERBOSE_OUTPUT,
               "  File " << file << " is outside the source and build trees" << std::endl);
    return false;
  }
  std::string checkDir;
  if (sourceSubDir && buildSubDir) {
    // When both trees hold the file, one lies inside the other or they are the same, so the longer
    // path is the inner one. With trees /p and /p/build, the file /p/build/gen/a.c is checked
    // against /p/build.
    checkDir = sourceDir.size() > binaryDir.size() ? sourceDir : binaryDir;
  } else {
    checkDir = sourceSubDir ? sourceDir : binaryDir;
  }
  std::string ndc = plSystemTools::FileExistsInParentDirectories(
    ".NoVoskCoverage", fFile.c_str(), checkDir.c_str());
  if (!ndc.empty()) {
    plPruvoLog(
      d, HANDLER_VERBOSE_OUTPUT, "Found: " << ndc << " so skip coverage of " << file << std::endl);
    return false;
  }
  // The same place in the other tree: a marker there hides this file too.
  std::string relPath = plSystemTools::RelativePath(checkDir.c_str(), fFile.c_str());
  // With trees /p and /b, the file /p/src/a.c has the relPath src/a.c, so mirrorDir becomes
  // /b/src.
  std::string otherDir = checkDir == sourceDir ? binaryDir : sourceDir;
  std::string mirrorDir = plsys::SystemTools::GetFilenamePath(otherDir + "/" + relPath);
  // When both trees are the same directory the mirror is the file's own directory, which the first
  // search has dealt with.
  if (mirrorDir == plsys::SystemTools::GetFilenamePath(fFile)) {
    return true;
  }
  ndc = plSystemTools::FileExistsInParentDirectories(
    ".NoVoskCoverage", mirrorDir.c_str(), otherDir.c_str());
  if (!ndc.empty()) {
    plPruvoLog(
      d, HANDLER_VERBOSE_OUTPUT, "Found: " << ndc << " so skip coverage of: " << file << std::endl);
    return false;
  }
  return true;
}

// With a filter set, a source that has no label entry is left out just like one whose labels miss
// the filter. The name is shortened first because LoadLabels stores its entries under short paths.
bool plPruvoCoverageHandler::IsFilteredOut(std::string const& source)
{
  if (this->LabelFilterIds.empty()) {
    return false;
  }
  auto it = this->SourceFileLabels.find(this->TestDriver->GetShortPathToFile(source.c_str()));
  return it == this->SourceFileLabels.end() || !this->IntersectsFilter(it->second);
}

// An empty filter accepts any set, even an empty one; otherwise one shared id is enough.
bool plPruvoCoverageHandler::IntersectsFilter(LabelSet const& labels)
{
  if (this->LabelFilterIds.empty()) {
    return true;
  }
  for (int id : labels) {
    if (this->LabelFilterIds.count(id)) {
      return true;
    }
  }
  return false;
}

// An id is the label's index in LabelNames, which WriteXMLLabels uses to get the text back. Names
// are therefore only appended: reordering or removing them would make the stored sets mean other
// labels.
int plPruvoCoverageHandler::GetLabelId(std::string const& label)
{
  auto it = this->LabelIds.find(label);
  if (it != this->LabelIds.end()) {
    return it->second;
  }
  int id = static_cast<int>(this->LabelNames.size());
  this->LabelIds[label] = id;
  this->LabelNames.push_back(label);
  return id;
}

// Replaces the earlier filter. A label not seen before gets its id here, so the filter may be set
// before the labels are loaded: the same text read later resolves to the same id.
void plPruvoCoverageHandler::SetLabelFilter(std::set<std::string> const& labels)
{
  this->LabelFilterIds.clear();
  for (std::string const& l : labels) {
    this->LabelFilterIds.insert(this->GetLabelId(l));
  }
}

void plPruvoCoverageHandler::LoadLabels()
{
  std::string fileList = this->TestDriver->GetBinaryDir() + "/PlonFiles/TargetDirectories.txt";
  std::ifstream finList(fileList.c_str());
  if (!finList) {
    return;
  }
  plPruvoLog(this->TestDriver,
             HANDLER_VERBOSE_OUTPUT,
             " target directory list [" << fileList << "]" << std::endl);
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(finList, line)) {
    this->LoadLabels(line.c_str());
  }
}

// A line with a leading blank is a label; one without names a source. Labels ahead of the first
// source belong to the target and are copied to each source, later ones go to the source above
// them. The lines " A", "x.c", " B" give x.c both A and B, and dirLabels collects both too.
void plPruvoCoverageHandler::LoadLabels(const char* dir)
{
  LabelSet& dirLabels = this->TargetDirectoryLabels[dir];
  std::string fname = std::string(dir) + "/Labels.txt";
  std::ifstream fin(fname.c_str());
  if (!fin) {
    return;
  }
  plPruvoLog(this->TestDriver,
             HANDLER_VERBOSE_OUTPUT,
             " loading labels from [" << fname << "]" << std::endl);
  bool inTarget = true;
  LabelSet targetLabels;
  LabelSet* sourceLabels = nullptr;
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    if (line[0] == ' ') {
      int id = this->GetLabelId(line.substr(1));
      dirLabels.insert(id);
      // sourceLabels stays null until the first source line, and inTarget is what keeps it from
      // being used before then.
      if (inTarget) {
        targetLabels.insert(id);
      } else {
        sourceLabels->insert(id);
      }
      continue;
    }
    inTarget = false;
    // A source listed by several targets has one entry, into which the labels of each are merged.
    sourceLabels = &this->SourceFileLabels[this->TestDriver->GetShortPathToFile(line.c_str())];
    sourceLabels->insert(targetLabels.begin(), targetLabels.end());
  }
}

// The source must be given as a short path, since it is looked up unchanged.
void plPruvoCoverageHandler::WriteXMLLabels(std::ostream& os, std::string const& source)
{
  auto it = this->SourceFileLabels.find(source);
  if (it == this->SourceFileLabels.end() || it->second.empty()) {
    return;
  }
  os << "\t\t<Labels>\n";
  for (int id : it->second) {
    os << "\t\t\t<Label>" << plXMLSafe(this->LabelNames[id]) << "</Label>\n";
  }
  os << "\t\t</Labels>\n";
}

// Must run after the readers have filled FileLineCounts, because a file with an entry there is
// removed from the matches. Both sides are compared as short paths, and the set keeps a file
// matched by two globs once.
std::set<std::string> plPruvoCoverageHandler::FindUncoveredFiles(
  plPruvoCoverageHandlerContainer* cont)
{
  std::set<std::string> extraMatches;
  plsys::Glob gl;
  gl.SetRecursive(true);
  gl.SetFollowSymlinks(false);
  for (std::string const& glob : this->ExtraGlobs) {
    gl.FindFiles(cont->SourceDirectory + "/" + glob);
    for (std::string const& f : gl.GetFiles()) {
      if (this->ShouldIDoCoverage(
            f.c_str(), cont->SourceDirectory.c_str(), cont->BuildDirectory.c_str())) {
        extraMatches.insert(this->TestDriver->GetShortPathToFile(f.c_str()));
      }
    }
  }
  if (!extraMatches.empty()) {
    for (auto const& entry : cont->FileLineCounts) {
      extraMatches.erase(this->TestDriver->GetShortPathToFile(entry.first.c_str()));
    }
  }
  return extraMatches;
}
