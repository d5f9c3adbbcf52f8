// plGlobalUnixMakefileGenerator3: the "Unix Makefiles" generator.  On top of the generic generate
// step it writes the tree's build graph "Makefile2", the regeneration record "Makefile.plon" and
// the progress files.  Owned by the driver; owns its directory generators through the base.
#ifndef plGlobalUnixMakefileGenerator3_h
#define plGlobalUnixMakefileGenerator3_h

#include "plGlobalGenerator.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class plKeptStampRecord;
class plLocalUnixMakefileGenerator3;
class plMakefileTargetGenerator;

class plGlobalUnixMakefileGenerator3 : public plGlobalGenerator
{
public:
  plGlobalUnixMakefileGenerator3();
  ~plGlobalUnixMakefileGenerator3() override;

  // The factory registered under "Unix Makefiles"; the caller owns the result.
  static plGlobalGenerator* New() { return new plGlobalUnixMakefileGenerator3; }

  const char* GetName() const override { return plGlobalUnixMakefileGenerator3::GetActualName(); }
  static const char* GetActualName() { return "Unix Makefiles"; }
  void GetDocumentation(plDocumentationEntry& entry) const override;
  plLocalGenerator* CreateLocalGenerator() override;

  // Checks the compiler of each language after the base has enabled it and caches it.
  void EnableLanguage(std::vector<std::string> const& languages,
                      plMakefile* mf,
                      bool optional) override;
  // The base generate step, then the progress files, Makefile2 and Makefile.plon.
  void Generate() override;
  std::string GenerateBuildCommand(const char* makeProgram,
                                   const char* projectName,
                                   const char* additionalOptions,
                                   const char* targetName,
                                   const char* config,
                                   bool ignoreErrors,
                                   bool fast) override;

  // The names of the predefined targets in makefile style.
  const char* GetAllTargetName() const override { return "all"; }
  const char* GetInstallTargetName() const override { return "install"; }
  const char* GetInstallLocalTargetName() const override { return "install/local"; }
  const char* GetInstallStripTargetName() const override { return "install/strip"; }
  const char* GetPreinstallTargetName() const override { return "preinstall"; }
  const char* GetTestTargetName() const override { return "test"; }
  const char* GetPackageTargetName() const override { return "package"; }
  const char* GetPackageSourceTargetName() const override { return "package_source"; }
  const char* GetEditCacheTargetName() const override { return "edit_cache"; }
  const char* GetRebuildCacheTargetName() const override { return "rebuild_cache"; }
  const char* GetCleanTargetName() const override { return "clean"; }
  // Targets of one name in several directories are fine for make.
  bool CheckALLOW_DUPLICATE_CUSTOM_TARGETS() override { return true; }

  // ---- Used by the directory generators ----------------------------------------------------
  // Records what Makefile2 needs of a target whose rules were written: its progress actions,
  // its progress file and whether it has a goal of its generated sources.
  void RecordTargetRules(plMakefileTargetGenerator* tg);
  // The name rules of every target of the tree, for the top Makefile.
  void WriteConvenienceRules(std::ostream& ruleFileStream, std::set<std::string>& emitted);
  void WriteHelpRule(std::ostream& ruleFileStream, plLocalUnixMakefileGenerator3* lg);
  bool GetRuleMessagesOff() const { return this->RuleMessagesOff; }
  // Whether the build tree has never had the stamp of a kept output (plKeptStampRecord).
  bool IsNewKeptStamp(std::string const& stamp);

  // ---- Progress accounting -----------------------------------------------------------------
  struct TargetProgress
  {
    unsigned long NumberOfActions = 0;
    std::string VariableFile;
    std::vector<unsigned long> Marks;
    // Writes "progress.make" with the marks of the actions; `current` counts the actions of
    // the tree written so far out of `total`.
    void WriteProgressVariables(unsigned long total, unsigned long& current);
  };
  // By target name, then by build directory.
  struct ProgressMapCompare
  {
    bool operator()(plTarget* l, plTarget* r) const;
  };
  typedef std::map<plTarget*, TargetProgress, ProgressMapCompare> ProgressMapType;
  // The marks of the target and of everything it depends on, each target once per `emitted`.
  size_t CountProgressMarksInTarget(plTarget* target, std::set<plTarget*>& emitted);
  size_t CountProgressMarksInAll(plLocalUnixMakefileGenerator3* lg);
  const std::vector<unsigned long>& GetTargetProgressMarks(plTarget* target);

  // ---- Top-level files ---------------------------------------------------------------------
  // The progress files and "Makefile2".
  void WriteGlobalBuildFiles();
  void WriteMainMakefile2();
  void WriteMainPlonfile();
  void WriteMainPlonfileLanguageRules(std::ostream& os,
                                      std::vector<plLocalGenerator*> const& generators);

protected:
  void WriteConvenienceRules2(std::ostream& ruleFileStream, plLocalUnixMakefileGenerator3* lg);
  void WriteDirectoryRules2(std::ostream& ruleFileStream, plLocalUnixMakefileGenerator3* lg);
  void WriteDirectoryRule2(std::ostream& ruleFileStream,
                           plLocalUnixMakefileGenerator3* lg,
                           const char* pass,
                           bool check_all,
                           bool check_relink);
  bool NeedRequiresStep(plTarget const& target);
  void AppendGlobalTargetDepends(std::vector<std::string>& depends, plTarget& target);
  // The goal that compiles a target's objects (and archives a static library) as soon as what
  // they can include exists, so that a chain of libraries compiles in parallel rather than
  // one library after the other; the target's "/all" waits for it.  Written for the targets
  // that StartsEarly, with the goal "/includes" that their dependants wait for.
  void WriteObjectsRule2(std::ostream& ruleFileStream,
                         plLocalUnixMakefileGenerator3* lg,
                         plTarget& target,
                         std::string const& progressDir);
  // Appends a target's step of the build graph: its dependency check (when `depend`), the
  // make of `goal` of its rule file, and its "Built target" line with its share of the
  // progress marks (when `built` and rule messages are on).  Unless VERBOSE is set, one
  // program runs them in a row; its variables go to the stream before the rule.
  void AppendTargetStep(std::ostream& ruleFileStream,
                        plLocalUnixMakefileGenerator3* lg,
                        plTarget& target,
                        std::vector<std::string>& commands,
                        bool depend,
                        const char* goal,
                        bool built,
                        std::string const& progressDir);
  // Whether the target compiles from its own sources alone: it has no custom command, no
  // object dependency and no pre-build, pre-link or post-build command that could make a file
  // that an object (its own or a dependant's) includes, and it uses no modules of others.
  bool ObjectsStandAlone(plTarget& target);
  // A target that stands alone and has something to wait for: its objects start early.
  bool StartsEarly(plTarget& target);
  // A target whose "/objects" goal builds it whole: an archive takes nothing of other targets.
  static bool FinishedByObjects(plTarget& target);
  void WriteProgressMarks();

private:
  ProgressMapType ProgressMap;
  // Made at the first kept output of a generate step, saved at its end.
  std::unique_ptr<plKeptStampRecord> KeptStamps;
  bool RuleMessagesOff = false;
  // Target steps of Makefile2 that one program runs.
  unsigned long NumberOfTargetSteps = 0;
  // ObjectsStandAlone per target, asked once per dependency edge.
  std::unordered_map<plTarget const*, bool> StandAloneTargets;
  // The targets whose rule file has a goal of their generated sources.
  std::unordered_set<plTarget const*> GeneratingTargets;
};

#endif
