// plPruvoBuildHandler: the build step.  It runs the MakeCommand of the build tree, finds the
// compiler errors and warnings in its output (or, with launchers, merges the fragments that
// `pruvo --launch` leaves) and writes Build.xml.  Owned by the plPruvo that registers it.
#ifndef plPruvoBuildHandler_h
#define plPruvoBuildHandler_h

#include "Pruvo/plPruvoGenericHandler.h"
#include "hosys/RegularExpression.h"

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

class plFileTimeComparison;

class plPruvoBuildHandler : public plPruvoGenericHandler
{
public:
  plPruvoBuildHandler();
  ~plPruvoBuildHandler() override;
  const char* GetNameOfClass() override { return "plPruvoBuildHandler"; }
  bool IsA(const char* type) override;
  void PopulateCustomVectors(plMakefile* mf) override;
  int ProcessHandler() override;
  void Initialize() override;

  std::string GetMakeCommand();
  int GetTotalErrors() const { return this->TotalErrors; }
  int GetTotalWarnings() const { return this->TotalWarnings; }
  // Whether the last run failed: the command did not end normally, exited non-zero, or
  // printed errors.  The driver sets its build bit from this, since the step's own result is
  // the build's exit code.
  bool GetBuildFailed() const { return this->BuildFailed; }

  static bool IsLaunchedErrorFile(const char* name);
  static bool IsLaunchedWarningFile(const char* name);

  // Orders fragment files oldest first, then by name.
  class FragmentCompare
  {
  public:
    explicit FragmentCompare(plFileTimeComparison* ftc)
      : FTC(ftc)
    {
    }
    bool operator()(const std::string& a, const std::string& b) const;

  private:
    plFileTimeComparison* FTC;
  };

  // Lives for one run of the build command: prepares the launcher directory and the
  // environment that tells the launchers in the build rules where to write.
  class LaunchHelper
  {
  public:
    explicit LaunchHelper(plPruvoBuildHandler* handler);
    ~LaunchHelper();
    LaunchHelper(const LaunchHelper&) = delete;
    LaunchHelper& operator=(const LaunchHelper&) = delete;

  private:
    void WriteLauncherConfig();
    void WriteScrapeMatchers(const char* purpose, const std::vector<std::string>& patterns);
    plPruvoBuildHandler* Handler;
    plPruvo* TestDriver;
  };

  // One error or warning found in the output.
  struct plPruvoBuildErrorWarning
  {
    bool Error = false;
    int LogLine = 0;
    std::string Text;
    std::string SourceFile;
    int LineNumber = -1;
    std::string PreContext;
    std::string PostContext;
  };

  // One compiled row of the file/line table.
  struct plPruvoCompileErrorWarningRex
  {
    int FileIndex;
    int LineIndex;
    plsys::RegularExpression RegularExpression;
  };

  // ---- Build-log scanner --------------------------------------------------------------------
  // The final process state, or 0 when the command holds no word.
  int RunMakeCommand(const char* command,
                     int* exitCode,
                     const char* directory,
                     int timeoutSeconds,
                     std::ostream& log);
  // 2 for an error line, 1 for a warning line, 0 otherwise.
  int ProcessSingleLine(const char* line);
  // The scan of a build's output as RunMakeCommand does it, with the patterns of the last
  // run: StartScan forgets what an earlier scan found, ScanOutput takes each chunk as it comes
  // from the command's standard output (or its standard error), with zero bytes as line ends,
  // and EndScan takes the last lines that lack one.  WriteScannedEntries writes the errors and
  // warnings found as Build.xml holds them.
  void StartScan();
  void ScanOutput(char* data, size_t length, bool error, std::ostream& log);
  void EndScan(std::ostream& log);
  void WriteScannedEntries(std::ostream& os);

private:
  friend class LaunchHelper;

  void ProcessBuffer(const char* data, size_t length, std::ostream& log, std::string* queue);
  void ProcessLine(const char* line);
  void AddEntry(bool error, const char* text);
  void AddContextLine(const char* line);
  void AddExitEntry(bool error, const std::string& text);
  void CompileFileLinePatterns();
  void PrepareScanner();
  // The bytes a text holds: a literal can be in a line only if each of its bytes is.
  struct ByteSet
  {
    uint64_t Words[4] = { 0, 0, 0, 0 };
    bool IsSubsetOf(ByteSet const& other) const
    {
      return ((this->Words[0] & ~other.Words[0]) | (this->Words[1] & ~other.Words[1]) |
              (this->Words[2] & ~other.Words[2]) | (this->Words[3] & ~other.Words[3])) == 0;
    }
  };
  static ByteSet BytesOf(const char* text);
  // The compiled patterns of one list and, position for position, their required literals
  // and the bytes of each literal.
  struct PatternList
  {
    std::vector<plsys::RegularExpression> Regex;
    std::vector<std::string> Literals;
    std::vector<ByteSet> LiteralBytes;
  };

  static void CompilePatternList(const char* name,
                                 const char* customName,
                                 const std::vector<std::string>& patterns,
                                 PatternList& list,
                                 plPruvo* driver,
                                 const void* self);
  static std::string DirectoryPrefix(const std::string& dir);
  void ShortenEntries();
  void FindSourceLocation(plPruvoBuildErrorWarning& entry, const std::string& srcdir);
  static bool FirstMatch(const char* line,
                         ByteSet const& lineBytes,
                         PatternList& list,
                         const std::vector<std::string>& patterns,
                         const char* what,
                         plPruvo* driver);

  void GenerateXMLHeader(std::ostream& os);
  void GenerateXMLLaunched(std::ostream& os);
  void GenerateXMLLaunchedFragment(std::ostream& os, const char* fileName);
  void GenerateXMLFooter(std::ostream& os, double elapsedSeconds);
  void LogTotals();

  std::string StartBuild;
  std::string EndBuild;
  double StartBuildTime = 0;
  double EndBuildTime = 0;

  std::vector<std::string> CustomErrorMatches;
  std::vector<std::string> CustomErrorExceptions;
  std::vector<std::string> CustomWarningMatches;
  std::vector<std::string> CustomWarningExceptions;
  std::vector<std::string> ReallyCustomWarningMatches;
  std::vector<std::string> ReallyCustomWarningExceptions;
  std::vector<plPruvoCompileErrorWarningRex> ErrorWarningFileLineRegex;

  PatternList ErrorMatchRegex;
  PatternList ErrorExceptionRegex;
  PatternList WarningMatchRegex;
  PatternList WarningExceptionRegex;

  // Output not yet split into lines, one per pipe; consumed from the front.
  std::string BuildProcessingQueue;
  std::string BuildProcessingErrorQueue;
  uint64_t BuildOutputLogSize = 0;
  // Progress symbols printed so far, one per 1024 bytes of output.
  uint64_t OutputTicks = 0;
  std::string CurrentProcessingLine;

  std::string SimplifySourceDir;
  std::string SimplifyBuildDir;
  uint64_t OutputLineCounter = 0;
  std::vector<plPruvoBuildErrorWarning> ErrorsAndWarnings;
  // Index into ErrorsAndWarnings of the entry that takes post-context lines; -1 for none.
  long LastErrorOrWarning = -1;
  uint64_t PostContextCount = 0;
  uint64_t MaxPreContext = 10;
  uint64_t MaxPostContext = 10;
  std::deque<std::string> PreContext;

  int TotalErrors = 0;
  int TotalWarnings = 0;
  char LastTickChar = '.';
  bool ErrorQuotaReached = false;
  bool WarningQuotaReached = false;
  int MaxErrors = 50;
  int MaxWarnings = 50;

  bool UseLaunchers = false;
  std::string LaunchDir;
  bool BuildFailed = false;
};

#endif
