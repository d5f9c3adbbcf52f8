// plPruvoLaunch: the compile-rule wrapper mode of pruvo (`pruvo --launch ... -- command`).  It
// runs the real command and, while a dashboard build has set PRUVO_LAUNCH_LOGS, records a
// failing or warning command as an XML fragment there.  Main owns the one object of a run.
#ifndef plPruvoLaunch_h
#define plPruvoLaunch_h

#include "hosys/Process.h"
#include "hosys/RegularExpression.h"

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

class plPruvoLaunch
{
public:
  // argv[1] is "--launch".  Returns the real command's exit code.
  static int Main(int argc, const char* const argv[]);

private:
  plPruvoLaunch(int argc, const char* const* argv);
  ~plPruvoLaunch();
  plPruvoLaunch(const plPruvoLaunch&) = delete;
  plPruvoLaunch& operator=(const plPruvoLaunch&) = delete;

  bool ParseArguments(int argc, const char* const* argv);
  void HandleRealArg(const char* arg);
  void ComputeFileNames();
  int Run();
  void RunChild();
  bool CheckResults();
  bool IsError() const;
  bool ScrapeLog(const std::string& path);
  void LoadScrapeRules();
  void LoadScrapeRules(const char* purpose, std::vector<plsys::RegularExpression>& regexps);
  static bool Match(const std::string& line, std::vector<plsys::RegularExpression>& regexps);
  void LoadConfig();
  void WriteXML();
  void WriteXMLAction(std::ostream& fxml);
  void WriteXMLCommand(std::ostream& fxml);
  void WriteXMLResult(std::ostream& fxml);
  void WriteXMLLabels(std::ostream& fxml);
  void DumpFileToXML(std::ostream& fxml, const std::string& fname);
  void LoadLabels();
  static bool SourceMatches(const std::string& line, const std::string& source);
  const char* OutputType() const;
  std::string ExitCondition();

  std::string OptionOutput;
  std::string OptionSource;
  std::string OptionLanguage;
  std::string OptionTargetName;
  std::string OptionTargetType;
  std::string OptionBuildDir;
  int RealArgC = 0;
  const char* const* RealArgV = nullptr;
  std::string CWD;
  std::vector<std::string> RealArgs;
  std::string LaunchHash;
  bool Passthru = true;
  plsysProcess* Process = nullptr;
  int ExitCode = 1;
  std::string LogDir;
  std::string LogOut;
  std::string LogErr;
  bool HaveOut = false;
  bool HaveErr = false;
  std::set<std::string> Labels;
  bool ScrapeRulesLoaded = false;
  std::vector<plsys::RegularExpression> RegexWarning;
  std::vector<plsys::RegularExpression> RegexWarningSuppress;
  std::string SourceDir;
};

#endif
