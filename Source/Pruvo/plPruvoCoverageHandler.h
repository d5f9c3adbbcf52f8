// plPruvoCoverageHandler: the coverage step.  Its readers (gcov, Python trace, Bullseye, PHP)
// turn the counts a coverage tool left behind into per-line counts; the step chooses the files
// to report, attaches their labels and writes "Coverage.xml" and the "CoverageLog-" files.
// Owned by the plPruvo that registers it under "coverage".
#ifndef plPruvoCoverageHandler_h
#define plPruvoCoverageHandler_h

#include "Pruvo/plPruvoCoverageHandlerContainer.h"
#include "Pruvo/plPruvoGenericHandler.h"
#include "hosys/RegularExpression.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

class plGeneratedFileStream;
class plMakefile;
struct plPruvoCoverageAccumulation;
struct plPruvoGcovRun;

class plPruvoCoverageHandler : public plPruvoGenericHandler
{
public:
  // Ids of labels, ascending.
  class LabelSet : public std::set<int>
  {
  };

  plPruvoCoverageHandler();
  ~plPruvoCoverageHandler() override;
  const char* GetNameOfClass() override { return "plPruvoCoverageHandler"; }
  bool IsA(const char* type) override;
  void PopulateCustomVectors(plMakefile* mf) override;
  int ProcessHandler() override;
  void Initialize() override;

  // Only files with one of these labels are reported; call it after Initialize.
  void SetLabelFilter(std::set<std::string> const& labels);

private:
  // The time stamps of the result files: whole seconds since the epoch.
  static unsigned int SecondsNow();

  // All of the step but the check of its log's close: reads the coverage, writes the result
  // files and, into OFS, the step's log; returns the step's status.
  int CoverAndLog(plGeneratedFileStream& ofs);

  // ---- Result files (plPruvoCoverageHandler.cxx) -------------------------------------------
  void CleanCoverageLogFiles(std::ostream& log);
  bool StartCoverageLogFile(plGeneratedFileStream& ostr, int logFileCount);
  // False when the log did not reach its file.
  bool EndCoverageLogFile(plGeneratedFileStream& ostr, int logFileCount);
  // One file of FileLineCounts, or one that no test ran, into both result files; false when
  // the next log file cannot be opened.
  bool AccumulateFile(plPruvoCoverageHandlerContainer& cont,
                      std::string const& fullFileName,
                      std::vector<int> const& fcov,
                      plPruvoCoverageAccumulation& acc);
  void AccumulateUncoveredFile(plPruvoCoverageHandlerContainer& cont,
                               std::string const& shortFileName,
                               plPruvoCoverageAccumulation& acc);
  // The tail of Coverage.xml and the summary on the console and in the step's log.
  void WriteTotals(plPruvoCoverageAccumulation& acc, double elapsedTimeStart, std::ostream& log);
  // Leaves no result file of a run that could not finish them for submission.
  void DiscardResults(plGeneratedFileStream& covSumFile);
  int HandlePHPCoverage(plPruvoCoverageHandlerContainer* cont);

  // ---- File selection and labels (plPruvoCoverageSelection.cxx) ----------------------------
  bool ShouldIDoCoverage(const char* file, const char* srcDir, const char* binDir);
  bool IsFilteredOut(std::string const& source);
  bool IntersectsFilter(LabelSet const& labels);
  int GetLabelId(std::string const& label);
  void LoadLabels();
  void LoadLabels(const char* dir);
  void WriteXMLLabels(std::ostream& os, std::string const& source);
  std::set<std::string> FindUncoveredFiles(plPruvoCoverageHandlerContainer* cont);

  // ---- Readers -----------------------------------------------------------------------------
  // plPruvoGcovReader.cxx
  int HandleGCovCoverage(plPruvoCoverageHandlerContainer* cont);
  void FindGCovFiles(std::vector<std::string>& files);
  // One run of the tool on a data file; false when it did not complete.
  bool RunGcov(plPruvoCoverageHandlerContainer* cont,
               plPruvoGcovRun& run,
               std::string const& gcovCommand,
               std::string const& tempDir,
               std::string const& dataFile);
  // One console line of the tool; false ends the treatment of this output.
  bool HandleGcovLine(plPruvoCoverageHandlerContainer* cont,
                      plPruvoGcovRun& run,
                      std::string const& line);
  void PlaceGcovSource(plPruvoCoverageHandlerContainer* cont,
                       plPruvoGcovRun& run,
                       std::string const& sourceFile);
  void ReadGcovFile(plPruvoCoverageHandlerContainer* cont,
                    std::string const& source,
                    std::string const& gcovFile);
  // plPruvoCoverageTracePy.cxx
  int HandleTracePyCoverage(plPruvoCoverageHandlerContainer* cont);
  std::string FindFile(plPruvoCoverageHandlerContainer* cont, std::string const& fileName);
  // plPruvoCoverageBullseye.cxx
  int HandleBullseyeCoverage(plPruvoCoverageHandlerContainer* cont);
  int RunBullseyeSourceSummary(plPruvoCoverageHandlerContainer* cont);
  int RunBullseyeCoverageBranch(plPruvoCoverageHandlerContainer* cont,
                                std::set<std::string>& coveredFileNames,
                                std::vector<std::string>& files,
                                std::vector<std::string>& filesFullPath);
  int RunBullseyeCommand(plPruvoCoverageHandlerContainer* cont,
                         const char* cmd,
                         const char* arg,
                         std::string& outputFile);
  bool ParseBullsEyeCovsrcLine(std::string const& inputLine,
                               std::string& sourceFile,
                               int& functionsCalled,
                               int& totalFunctions,
                               int& percentFunction,
                               int& branchCovered,
                               int& totalBranches,
                               int& percentBranch);
  bool GetNextInt(std::string const& inputLine, std::string::size_type& pos, int& value);

  std::vector<std::string> ExcludePatterns;
  std::vector<plsys::RegularExpression> ExcludeExpressions;
  std::vector<std::string> ExtraGlobs;
  std::map<std::string, LabelSet> SourceFileLabels;
  std::map<std::string, LabelSet> TargetDirectoryLabels;
  std::map<std::string, int> LabelIds;
  std::vector<std::string> LabelNames;
  std::set<int> LabelFilterIds;
};

#endif
