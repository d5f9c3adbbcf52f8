// plGraphVizWriter: draws the targets of a configured tree and the libraries they link as dot
// graphs for --graphviz=, one global file and one per drawn target.  Made and deleted by the
// driver for one request; it reads the directory generators, which it does not own.
#ifndef plGraphVizWriter_h
#define plGraphVizWriter_h

#include "plTarget.h"

#include "hosys/RegularExpression.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

class plLocalGenerator;

class plGraphVizWriter
{
public:
  explicit plGraphVizWriter(const std::vector<plLocalGenerator*>& directoryGenerators);

  void ReadSettings(const char* settingsFileName, const char* fallbackSettingsFileName);
  void WritePerTargetFiles(const char* fileName);
  void WriteGlobalFile(const char* fileName);

private:
  void CollectTargetsAndLibs();
  int CollectAllTargets();
  int CollectAllExternalLibs(int cnt);
  bool IgnoreThisTarget(const char* name);
  bool GenerateForTargetType(plTarget::TargetType targetType) const;
  std::string NextNodeName(int number) const;

  void WriteHeader(std::ostream& str) const;
  void WriteFooter(std::ostream& str) const;
  void WriteNode(const std::string& targetName,
                 const plTarget* target,
                 std::set<std::string>& insertedNodes,
                 std::ostream& str) const;
  void WriteConnections(const std::string& targetName,
                        std::set<std::string>& insertedNodes,
                        std::set<std::string>& insertedConnections,
                        std::ostream& str) const;

  std::string GraphType = "digraph";
  std::string GraphName = "GG";
  std::string GraphHeader = "node [\n  fontsize = \"12\"\n];";
  std::string NodePrefix = "node";

  bool GenerateForExecutables = true;
  bool GenerateForStaticLibs = true;
  bool GenerateForSharedLibs = true;
  bool GenerateForModuleLibs = true;

  plsys::RegularExpression IgnoreRegex;
  bool IgnoreRegexCompiled = false;
  std::set<std::string> IgnoreTargets;

  const std::vector<plLocalGenerator*>& DirectoryGenerators;

  std::map<std::string, const plTarget*> TargetsByName;
  std::map<std::string, std::string> NodeNames;

  bool Collected = false;
};

#endif
