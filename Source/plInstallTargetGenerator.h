// plInstallTargetGenerator: the install rule of one target for one kind of its files (its main
// files or its import library), written per configuration with the tweaks that run on the
// installed copy.  Held by its directory, or made by the directory generator for one generate
// step; it points at its target and owns nothing of it.
#ifndef plInstallTargetGenerator_h
#define plInstallTargetGenerator_h

#include "plInstallGenerator.h"

#include <string>
#include <vector>

class plTarget;

class plInstallTargetGenerator : public plInstallGenerator
{
public:
  plInstallTargetGenerator(
    plTarget& target,
    const char* destination,
    bool importLibrary,
    const char* filePermissions = "",
    std::vector<std::string> const& configurations = std::vector<std::string>(),
    const char* component = "Unspecified",
    bool optional = false);
  ~plInstallTargetGenerator() override;

  // Which files of a versioned library the rule installs.
  enum NamelinkModeType
  {
    NamelinkModeNone,
    NamelinkModeNamelinkOnly,
    NamelinkModeNamelinkSkip
  };
  void SetNamelinkMode(NamelinkModeType mode) { this->NamelinkMode = mode; }
  NamelinkModeType GetNamelinkMode() const { return this->NamelinkMode; }

  // One file name of a target.
  enum NameType
  {
    NamePlain,
    NameImportLibrary,
    NameSOName,
    NameRealName
  };

  // The installed file name of this rule: the import library's or the plain one.
  std::string GetInstallFilename(const char* config) const;
  static std::string GetInstallFilename(plTarget* target, const char* config, NameType nameType);

  plTarget* GetTarget() const { return this->Target; }
  bool IsImportLibrary() const { return this->ImportLibrary; }

protected:
  typedef void (plInstallTargetGenerator::*TweakMethod)(std::ostream&,
                                                        Indent const&,
                                                        const char*,
                                                        std::string const&);

  // The files one configuration installs: built names beside the installed names (below
  // the destination; a bundle's or framework's points at its executable file), and the TYPE
  // and extra arguments of the install line.
  struct InstallNames
  {
    std::vector<std::string> Built;
    std::vector<std::string> Installed;
    int Type = 0;
    std::string LiteralArgs;
  };

  void GenerateScript(std::ostream& os) override;
  void GenerateScriptForConfig(std::ostream& os, const char* config, Indent const& indent) override;
  void GetNamesForConfig(const char* config, InstallNames& names) const;

  // Wraps the tweak's text in a guard that only lets it touch an existing real file; files
  // are script text (already escaped).
  void AddTweak(std::ostream& os,
                Indent const& indent,
                const char* config,
                std::string const& file,
                TweakMethod tweak);
  void AddTweak(std::ostream& os,
                Indent const& indent,
                const char* config,
                std::vector<std::string> const& files,
                TweakMethod tweak);
  // AddTweak for the installed files; at an absolute destination only outside the packager,
  // where those files are the live system's.
  void AddTweaks(std::ostream& os,
                 Indent const& indent,
                 const char* config,
                 std::vector<std::string> const& files,
                 TweakMethod tweak);
  // The installed path below $ENV{DESTDIR}.
  std::string GetDestDirPath(std::string const& file) const;
  void PostReplacementTweaks(std::ostream& os,
                             Indent const& indent,
                             const char* config,
                             std::string const& file);
  void AddInstallNamePatchRule(std::ostream& os,
                               Indent const& indent,
                               const char* config,
                               std::string const& file);
  // The OLD_RPATH and NEW_RPATH arguments of the install line, empty when the installed files
  // keep the run path they were built with.
  std::string GetRunPathArgs(const char* config) const;
  void AddStripRule(std::ostream& os, Indent const& indent, std::string const& file);
  void AddRanlibRule(std::ostream& os, Indent const& indent, std::string const& file);

  plTarget* Target;
  bool ImportLibrary;
  std::string FilePermissions;
  bool Optional;
  NamelinkModeType NamelinkMode = NamelinkModeNone;
};

#endif
