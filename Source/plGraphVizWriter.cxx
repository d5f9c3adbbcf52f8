/*
 * Turns the targets of all directory generators and their link libraries into dot text. The first
 * write call fills two maps keyed by name, one giving the target (null for a library that is no
 * target of the tree) and one giving the node name. From each chosen starting target a depth-first
 * walk over the link libraries then writes nodes and edges, with two sets per output file keeping
 * either from appearing twice. Settings have to be read before the first write, because the maps
 * are filled once and take in the node prefix and the ignore filters.
 */
#include "plGraphVizWriter.h"

#include "plGeneratedFileStream.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include "hosys/SystemTools.h"

#include <iostream>
#include <memory>

namespace {

const char* getShapeForTarget(const plTarget* target)
{
  // Null stands for an external library, so this test has to come before GetType.
  if (!target) {
    return "ellipse";
  }
  switch (target->GetType()) {
    case plTarget::EXECUTABLE:
      return "house";
    case plTarget::STATIC_LIBRARY:
      return "diamond";
    case plTarget::SHARED_LIBRARY:
      return "polygon";
    case plTarget::MODULE_LIBRARY:
      return "octagon";
    default:
      return "box";
  }
}

// Names are outside text: a quote or backslash would end a label early.
std::string DotEscaped(const std::string& text)
{
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The backslash is doubled as well, since dot reads it as the start of an escape: a\n in a
    // name becomes a\\n and shows as typed.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

} // namespace

// Keeps a reference to the caller's vector, which must outlive the writer; it is not read until
// the first write.
plGraphVizWriter::plGraphVizWriter(const std::vector<plLocalGenerator*>& directoryGenerators)
  : DirectoryGenerators(directoryGenerators)
{
}

// Overrides fields one at a time, so a file that sets only GRAPHVIZ_NODE_PREFIX leaves the other
// defaults in force. When neither file exists, it returns quietly with every field as it was.
void plGraphVizWriter::ReadSettings(const char* settingsFileName,
                                    const char* fallbackSettingsFileName)
{
  // A scratch interpreter of its own: none of the tree's variables may leak into the settings.
  // Declaration order makes the interpreter go first, then the generator, then the driver.
  plon pl;
  plGlobalGenerator ggi;
  ggi.SetPlonInstance(&pl);
  std::unique_ptr<plLocalGenerator> lg(ggi.CreateLocalGenerator());
  plMakefile* mf = lg->GetMakefile();

  const char* inFileName = settingsFileName;
  if (!plsys::SystemTools::FileExists(inFileName)) {
    inFileName = fallbackSettingsFileName;
    if (!plsys::SystemTools::FileExists(inFileName)) {
      return;
    }
  }
  if (!mf->ReadListFile(nullptr, inFileName)) {
    plSystemTools::Error("Problem opening GraphViz options file: ", inFileName);
    return;
  }
  std::cout << "Reading GraphViz options file: " << inFileName << std::endl;

  struct StringSetting
  {
    const char* Variable;
    std::string* Field;
  };
  const StringSetting strings[] = { { "GRAPHVIZ_GRAPH_TYPE", &this->GraphType },
                                    { "GRAPHVIZ_GRAPH_NAME", &this->GraphName },
                                    { "GRAPHVIZ_GRAPH_HEADER", &this->GraphHeader },
                                    { "GRAPHVIZ_NODE_PREFIX", &this->NodePrefix } };
  for (StringSetting const& s : strings) {
    // A variable set to an empty value still replaces the default; only an undefined one keeps it.
    if (const char* value = mf->GetDefinition(s.Variable)) {
      *s.Field = value;
    }
  }
  struct BoolSetting
  {
    const char* Variable;
    bool* Field;
  };
  const BoolSetting bools[] = { { "GRAPHVIZ_EXECUTABLES", &this->GenerateForExecutables },
                                { "GRAPHVIZ_STATIC_LIBS", &this->GenerateForStaticLibs },
                                { "GRAPHVIZ_SHARED_LIBS", &this->GenerateForSharedLibs },
                                { "GRAPHVIZ_MODULE_LIBS", &this->GenerateForModuleLibs } };
  for (BoolSetting const& b : bools) {
    // The definition is tested first because IsOn alone cannot tell an unset variable, which must
    // keep the default, from one that is off.
    if (mf->GetDefinition(b.Variable)) {
      *b.Field = mf->IsOn(b.Variable);
    }
  }

  const char* ignoreRegex = mf->GetDefinition("GRAPHVIZ_TARGET_IGNORE_REGEX");
  if (ignoreRegex && *ignoreRegex) {
    // A pattern that does not compile is reported and then filters nothing; the graphs are still
    // written.
    this->IgnoreRegexCompiled = this->IgnoreRegex.compile(ignoreRegex);
    if (!this->IgnoreRegexCompiled) {
      std::cerr << "Could not compile bad regex \"" << ignoreRegex << "\"" << std::endl;
    }
  }
  // Cleared even if the variable is unset, so a second read does not add to the names of the
  // first.
  this->IgnoreTargets.clear();
  if (const char* ignoreTargets = mf->GetDefinition("GRAPHVIZ_IGNORE_TARGETS")) {
    std::vector<std::string> names;
    plSystemTools::ExpandListArgument(ignoreTargets, names);
    this->IgnoreTargets.insert(names.begin(), names.end());
  }
}

void plGraphVizWriter::WritePerTargetFiles(const char* fileName)
{
  this->CollectTargetsAndLibs();
  for (auto const& entry : this->TargetsByName) {
    // External libraries and switched-off types get no file of their own, though they can appear
    // in the files of others.
    if (!entry.second || !this->GenerateForTargetType(entry.second->GetType())) {
      continue;
    }
    // Fresh sets for each file make every graph complete in itself. For "deps.dot" and target
    // "core" the file is "deps.dot.core".
    std::set<std::string> insertedConnections;
    std::set<std::string> insertedNodes;
    std::string currentFilename = std::string(fileName) + "." + entry.first;
    plGeneratedFileStream str(currentFilename.c_str());
    if (!str) {
      return;
    }
    std::cout << "Writing " << currentFilename << "..." << std::endl;
    this->WriteHeader(str);
    this->WriteConnections(entry.first, insertedNodes, insertedConnections, str);
    this->WriteFooter(str);
  }
}

void plGraphVizWriter::WriteGlobalFile(const char* fileName)
{
  this->CollectTargetsAndLibs();
  plGeneratedFileStream str(fileName);
  if (!str) {
    return;
  }
  this->WriteHeader(str);
  std::cout << "Writing " << fileName << "..." << std::endl;
  // Shared by all starting targets, so a library that two executables link is declared once and
  // its own edges are written once.
  std::set<std::string> insertedConnections;
  std::set<std::string> insertedNodes;
  for (auto const& entry : this->TargetsByName) {
    if (entry.second && this->GenerateForTargetType(entry.second->GetType())) {
      this->WriteConnections(entry.first, insertedNodes, insertedConnections, str);
    }
  }
  this->WriteFooter(str);
}

void plGraphVizWriter::WriteHeader(std::ostream& str) const
{
  // The edges are written with "->", which dot accepts only in a directed graph, so GraphType has
  // to name one.
  str << this->GraphType << " " << this->GraphName << " {\n" << this->GraphHeader << "\n";
}

void plGraphVizWriter::WriteFooter(std::ostream& str) const
{
  str << "}\n";
}

// Writes the node, then each new edge followed by everything reachable through it. Cycles end
// because an edge is recorded before the recursion: with A -> B -> A, the second visit to A finds
// its edge to B already recorded and stops.
void plGraphVizWriter::WriteConnections(const std::string& targetName,
                                        std::set<std::string>& insertedNodes,
                                        std::set<std::string>& insertedConnections,
                                        std::ostream& str) const
{
  auto targetPtrIt = this->TargetsByName.find(targetName);
  if (targetPtrIt == this->TargetsByName.end()) {
    return;
  }
  this->WriteNode(targetName, targetPtrIt->second, insertedNodes, str);
  if (!targetPtrIt->second) {
    return;
  }
  // Needs no check, as collection fills both maps with the same keys.
  const std::string& myNodeName = this->NodeNames.find(targetName)->second;
  for (auto const& lib : targetPtrIt->second->GetOriginalLinkLibraries()) {
    const std::string& libName = lib.first;
    auto libNameIt = this->NodeNames.find(libName);
    // A library without a node name was ignored during collection; the edge to it is dropped, and
    // with it whatever is reached only through it.
    if (libNameIt == this->NodeNames.end()) {
      continue;
    }
    // The key joins node names, as in "node0-node3", so a library listed twice gives one edge.
    std::string connectionName = myNodeName + "-" + libNameIt->second;
    if (!insertedConnections.insert(connectionName).second) {
      continue;
    }
    this->WriteNode(libName, this->TargetsByName.find(libName)->second, insertedNodes, str);
    str << "    \"" << myNodeName << "\" -> \"" << libNameIt->second << "\""
        << " // " << DotEscaped(targetName) << " -> " << DotEscaped(libName) << "\n";
    this->WriteConnections(libName, insertedNodes, insertedConnections, str);
  }
}

void plGraphVizWriter::WriteNode(const std::string& targetName,
                                 const plTarget* target,
                                 std::set<std::string>& insertedNodes,
                                 std::ostream& str) const
{
  if (!insertedNodes.insert(targetName).second) {
    return;
  }
  str << "    \"" << this->NodeNames.find(targetName)->second << "\" [ label=\""
      << DotEscaped(targetName) << "\" shape=\"" << getShapeForTarget(target) << "\"];\n";
}

void plGraphVizWriter::CollectTargetsAndLibs()
{
  // Collecting once gives a target the same node name in the global file and in the per-target
  // files.
  if (this->Collected) {
    return;
  }
  this->Collected = true;
  // Targets go first: the second pass recognises external libraries by their absence from
  // TargetsByName and continues the numbering.
  int cnt = this->CollectAllTargets();
  this->CollectAllExternalLibs(cnt);
}

std::string plGraphVizWriter::NextNodeName(int number) const
{
  return this->NodePrefix + std::to_string(number);
}

int plGraphVizWriter::CollectAllTargets()
{
  int cnt = 0;
  for (plLocalGenerator* lg : this->DirectoryGenerators) {
    for (auto& t : lg->GetMakefile()->GetTargets()) {
      if (this->IgnoreThisTarget(t.first.c_str())) {
        continue;
      }
      // A name found again in a later directory replaces both entries and takes a new number: if
      // "tool" had node0 and comes again next, it is node1 and node0 goes unused.
      this->NodeNames[t.first] = this->NextNodeName(cnt++);
      this->TargetsByName[t.first] = &t.second;
    }
  }
  return cnt;
}

int plGraphVizWriter::CollectAllExternalLibs(int cnt)
{
  for (plLocalGenerator* lg : this->DirectoryGenerators) {
    for (auto& t : lg->GetMakefile()->GetTargets()) {
      if (this->IgnoreThisTarget(t.first.c_str())) {
        continue;
      }
      for (auto const& lib : t.second.GetOriginalLinkLibraries()) {
        const std::string& libName = lib.first;
        // The lookup also finds external libraries entered earlier as null, so each is numbered
        // once. After two targets (node0, node1) the first library is node2.
        if (this->IgnoreThisTarget(libName.c_str()) || this->TargetsByName.count(libName) != 0) {
          continue;
        }
        this->NodeNames[libName] = this->NextNodeName(cnt++);
        this->TargetsByName[libName] = nullptr;
      }
    }
  }
  return cnt;
}

bool plGraphVizWriter::IgnoreThisTarget(const char* name)
{
  if (this->IgnoreRegexCompiled && this->IgnoreRegex.find(name)) {
    return true;
  }
  // This list needs the whole name to be equal, and it applies whether or not a pattern was
  // compiled.
  return this->IgnoreTargets.count(name) != 0;
}

// Decides only where a walk starts. With static libraries off, one linked by a drawn executable
// still appears, along with its own links; types outside the four cases never start a walk.
bool plGraphVizWriter::GenerateForTargetType(plTarget::TargetType targetType) const
{
  switch (targetType) {
    case plTarget::EXECUTABLE:
      return this->GenerateForExecutables;
    case plTarget::STATIC_LIBRARY:
      return this->GenerateForStaticLibs;
    case plTarget::SHARED_LIBRARY:
      return this->GenerateForSharedLibs;
    case plTarget::MODULE_LIBRARY:
      return this->GenerateForModuleLibs;
    default:
      return false;
  }
}
