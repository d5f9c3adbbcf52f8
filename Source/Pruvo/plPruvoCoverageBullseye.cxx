// The coverage step's Bullseye path: with COVFILE set, `covsrc` gives function and branch
// figures per source file, from which Coverage.xml is written, and `covbr` the annotated
// listings, which go into the CoverageLog files.
#include "Pruvo/plPruvoCoverageHandler.h"

#include "Pruvo/plPruvoRunProcess.h"
#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plXMLSafe.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

const char* const CovbrLegend[] = {
  "    Coverage produced by bullseye covbr tool: ",
  "      https://www.bullseye.com/",
  "    * An arrow --> indicates incomplete coverage.",
  "    * An X indicates a function that was invoked, a switch label that ",
  "      was exercised, a try-block that finished, or an exception handler ",
  "      that was invoked.",
  "    * A T or F indicates a boolean decision that evaluated true or false,",
  "      respectively.",
  "    * A t or f indicates a boolean condition within a decision if the ",
  "      condition evaluated true or false, respectively.",
  "    * A k indicates a constant decision or condition.",
  "    * The slash / means this probe is excluded from summary results. ",
};

void WriteBlockLine(std::ostream& os, int& number, std::string const& text)
{
  os << "\t\t<Line Number=\"" << number << "\" Count=\"-1\">" << plXMLSafe(text) << "</Line>\n";
  ++number;
}

void CloseBlock(std::ostream& os)
{
  os << "\t\t</Report>\n"
     << "\t</File>\n";
}

} // namespace

int plPruvoCoverageHandler::HandleBullseyeCoverage(plPruvoCoverageHandlerContainer* cont)
{
  plPruvo* d = this->TestDriver;
  const char* covfile = plsys::SystemTools::GetEnv("COVFILE");
  if (!covfile) {
    plPruvoLog(d,
               HANDLER_VERBOSE_OUTPUT,
               " COVFILE environment variable not found, not running  bullseye\n");
    return 0;
  }
  plPruvoLog(
    d, HANDLER_VERBOSE_OUTPUT, " run covsrc with COVFILE=[" << covfile << "]" << std::endl);
  if (!this->RunBullseyeSourceSummary(cont)) {
    plPruvoLog(d, ERROR_MESSAGE, "Error running bullseye summary.\n");
    return 0;
  }
  plPruvoLog(d, DEBUG, "HandleBullseyeCoverage return 1 " << std::endl);
  return 1;
}

int plPruvoCoverageHandler::RunBullseyeCommand(plPruvoCoverageHandlerContainer* cont,
                                               const char* cmd,
                                               const char* arg,
                                               std::string& outputFile)
{
  plPruvo* d = this->TestDriver;
  std::string program = plsys::SystemTools::FindProgram(cmd);
  if (program.empty()) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot find :" << cmd << "\n");
    return 0;
  }
  if (arg) {
    plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "Run : " << program << " " << arg << "\n");
  } else {
    plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "Run : " << program << "\n");
  }
  plPruvoRunProcess runCoverageSrc;
  runCoverageSrc.SetCommand(program.c_str());
  runCoverageSrc.AddArgument(arg);
  std::string stdoutFile =
    cont->BuildDirectory + "/Testing/Temporary/" + d->GetCurrentTag() + "-" + cmd;
  std::string stderrFile = stdoutFile + ".stderr";
  stdoutFile += ".stdout";
  runCoverageSrc.SetStdoutFile(stdoutFile.c_str());
  runCoverageSrc.SetStderrFile(stderrFile.c_str());
  if (!runCoverageSrc.StartProcess()) {
    plPruvoLog(d,
               ERROR_MESSAGE,
               "Could not run : " << program << " " << (arg ? arg : "") << "\n"
                                  << "hosys process state : " << runCoverageSrc.GetProcessStatus());
    return 0;
  }
  runCoverageSrc.WaitForExit();
  outputFile = stdoutFile;
  return 1;
}

bool plPruvoCoverageHandler::GetNextInt(std::string const& inputLine,
                                        std::string::size_type& pos,
                                        int& value)
{
  std::string::size_type start = pos;
  pos = inputLine.find(',', start);
  value = std::atoi(inputLine.substr(start, pos - start).c_str());
  if (pos != std::string::npos) {
    ++pos;
  }
  return true;
}

bool plPruvoCoverageHandler::ParseBullsEyeCovsrcLine(std::string const& inputLine,
                                                     std::string& sourceFile,
                                                     int& functionsCalled,
                                                     int& totalFunctions,
                                                     int& percentFunction,
                                                     int& branchCovered,
                                                     int& totalBranches,
                                                     int& percentBranch)
{
  std::string::size_type pos = inputLine.find(',');
  if (pos == std::string::npos) {
    plPruvoLog(this->TestDriver, ERROR_MESSAGE, "Error parsing string : " << inputLine << "\n");
    return false;
  }
  sourceFile = pos > 2 ? inputLine.substr(1, pos - 2) : std::string();
  ++pos;
  for (int* v : { &functionsCalled,
                  &totalFunctions,
                  &percentFunction,
                  &branchCovered,
                  &totalBranches,
                  &percentBranch }) {
    // A missing field reads as 0, not as whatever the caller held.
    if (pos == std::string::npos) {
      *v = 0;
      continue;
    }
    this->GetNextInt(inputLine, pos, *v);
  }
  if (pos != std::string::npos) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Error parsing input : " << inputLine << " last pos not npos =  " << pos << "\n");
  }
  return true;
}

int plPruvoCoverageHandler::RunBullseyeSourceSummary(plPruvoCoverageHandlerContainer* cont)
{
  plPruvo* d = this->TestDriver;
  std::string outputFile;
  if (!this->RunBullseyeCommand(cont, "covsrc", "-c", outputFile)) {
    plPruvoLog(d, ERROR_MESSAGE, "error running covsrc:\n");
    return 0;
  }
  plGeneratedFileStream covSumFile;
  if (!this->StartResultingXML(plPruvo::PartCoverage, "Coverage", covSumFile)) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot open coverage summary file." << std::endl);
    // The other readers may still run, but the run has lost its results.
    ++cont->ErrorCount;
    return 0;
  }
  d->StartXML(covSumFile, this->AppendMode);
  double elapsedTimeStart = plsys::SystemTools::GetTime();
  std::string coverageStart = d->CurrentTime();
  covSumFile << "<Coverage>\n"
             << "\t<StartDateTime>" << coverageStart << "</StartDateTime>\n"
             << "\t<StartTime>" << SecondsNow() << "</StartTime>\n";
  std::ifstream fin(outputFile.c_str());
  if (!fin) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot open coverage summary file: " << outputFile << std::endl);
    this->DiscardResults(covSumFile);
    return 0;
  }
  std::set<std::string> coveredFileNames;
  std::vector<std::string> coveredFiles;
  std::vector<std::string> coveredFilesFullPath;
  double totalFunctions = 0;
  double totalTested = 0;
  double totalUntested = 0;
  double percentCoverageSum = 0;
  int numberOfFiles = 0;
  std::string lineIn;
  while (plsys::SystemTools::GetLineFromStream(fin, lineIn)) {
    if (lineIn.empty()) {
      continue;
    }
    std::string sourceFile;
    int functionsCalled = 0;
    int fileTotalFunctions = 0;
    int percentFunction = 0;
    int branchCovered = 0;
    int totalBranches = 0;
    int percentBranch = 0;
    if (!this->ParseBullsEyeCovsrcLine(lineIn,
                                       sourceFile,
                                       functionsCalled,
                                       fileTotalFunctions,
                                       percentFunction,
                                       branchCovered,
                                       totalBranches,
                                       percentBranch)) {
      continue;
    }
    if (sourceFile == "Source" || sourceFile == "Total") {
      continue;
    }
    coveredFileNames.insert(sourceFile);
    std::string file = sourceFile;
    if (!plsys::SystemTools::FileIsFullPath(sourceFile.c_str())) {
      file = cont->BuildDirectory + "/" + sourceFile;
    }
    file = plsys::SystemTools::CollapseFullPath(file.c_str());
    if (!this->ShouldIDoCoverage(
          file.c_str(), cont->SourceDirectory.c_str(), cont->BuildDirectory.c_str())) {
      plPruvoLog(d,
                 HANDLER_VERBOSE_OUTPUT,
                 ".NoVoskCoverage found, so skip coverage check for: " << file << std::endl);
      continue;
    }
    plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "Doing coverage for: " << file << std::endl);
    coveredFiles.push_back(sourceFile);
    coveredFilesFullPath.push_back(file);
    ++numberOfFiles;
    totalFunctions += fileTotalFunctions;
    totalTested += functionsCalled;
    totalUntested += fileTotalFunctions - functionsCalled;
    float cper = static_cast<float>(percentBranch + percentFunction);
    if (totalBranches > 0) {
      cper /= 2.0f;
    }
    percentCoverageSum += cper;
    float cmet = static_cast<float>(percentFunction + percentBranch);
    if (totalBranches > 0) {
      cmet /= 2.0f;
    }
    cmet /= 100.0f;
    std::ostream& log = *cont->LogStream;
    log << lineIn << "\n"
        << plsys::SystemTools::GetFilenameName(file) << "\n"
        << "functionsCalled: " << functionsCalled / 100 << "\n"
        << "totalFunctions: " << fileTotalFunctions / 100 << "\n"
        << "percentFunction: " << percentFunction << "\n"
        << "branchCovered: " << branchCovered << "\n"
        << "totalBranches: " << totalBranches << "\n"
        << "percentBranch: " << percentBranch << "\n"
        << "percentCoverage: " << percentCoverageSum << "\n"
        << "coverage metric: " << cmet << "\n";
    std::string shortFileName = d->GetShortPathToFile(file.c_str());
    covSumFile << "\t<File Name=\"" << plXMLSafe(sourceFile) << "\" FullPath=\""
               << plXMLSafe(shortFileName) << "\" Covered=\"" << (cmet > 0 ? "true" : "false")
               << "\">\n"
               << "\t\t<BranchesTested>" << branchCovered << "</BranchesTested>\n"
               << "\t\t<BranchesUnTested>" << totalBranches - branchCovered
               << "</BranchesUnTested>\n"
               << "\t\t<FunctionsTested>" << functionsCalled << "</FunctionsTested>\n"
               << "\t\t<FunctionsUnTested>" << fileTotalFunctions - functionsCalled
               << "</FunctionsUnTested>\n"
               << "\t\t<LOCTested>" << functionsCalled * 100 << "</LOCTested>\n"
               << "\t\t<LOCUnTested>" << (fileTotalFunctions - functionsCalled) * 100
               << "</LOCUnTested>\n";
    covSumFile.setf(std::ios::fixed, std::ios::floatfield);
    covSumFile.precision(2);
    covSumFile << "\t\t<PercentCoverage>" << cper << "</PercentCoverage>\n"
               << "\t\t<CoverageMetric>" << cmet << "</CoverageMetric>\n";
    this->WriteXMLLabels(covSumFile, shortFileName);
    covSumFile << "\t</File>\n";
  }
  std::string end_time = d->CurrentTime();
  covSumFile << "\t<LOCTested>" << totalTested << "</LOCTested>\n"
             << "\t<LOCUntested>" << totalUntested << "</LOCUntested>\n"
             << "\t<LOC>" << totalFunctions << "</LOC>\n";
  covSumFile.setf(std::ios::fixed, std::ios::floatfield);
  covSumFile.precision(2);
  covSumFile << "\t<PercentCoverage>" << (numberOfFiles ? percentCoverageSum / numberOfFiles : 0.0)
             << "</PercentCoverage>\n"
             << "\t<EndDateTime>" << end_time << "</EndDateTime>\n"
             << "\t<EndTime>" << SecondsNow() << "</EndTime>\n";
  covSumFile << "<ElapsedMinutes>"
             << static_cast<int>((plsys::SystemTools::GetTime() - elapsedTimeStart) / 6.0) / 10.0
             << "</ElapsedMinutes>"
             << "</Coverage>\n";
  d->EndXML(covSumFile);
  if (!this->EndResultingXML(covSumFile)) {
    ++cont->ErrorCount;
  }

  // Without the listings the run is incomplete: the step fails, though the path has run.
  if (this->RunBullseyeCoverageBranch(cont, coveredFileNames, coveredFiles, coveredFilesFullPath) !=
      1) {
    ++cont->ErrorCount;
  }
  return 1;
}

int plPruvoCoverageHandler::RunBullseyeCoverageBranch(plPruvoCoverageHandlerContainer* cont,
                                                      std::set<std::string>& coveredFileNames,
                                                      std::vector<std::string>& files,
                                                      std::vector<std::string>& filesFullPath)
{
  plPruvo* d = this->TestDriver;
  if (files.size() != filesFullPath.size()) {
    plPruvoLog(d, ERROR_MESSAGE, "Files and full path files not the same size?:\n");
    return 0;
  }
  int logFileCount = 0;
  plGeneratedFileStream covLogFile;
  if (!this->StartCoverageLogFile(covLogFile, logFileCount)) {
    return -1;
  }
  plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "run covbr: " << std::endl);
  std::string outputFile;
  if (!this->RunBullseyeCommand(cont, "covbr", nullptr, outputFile)) {
    plPruvoLog(d,
               ERROR_MESSAGE,
               "error running covbr for."
                 << "\n");
    // A well-formed log, though without listings.
    this->EndCoverageLogFile(covLogFile, logFileCount);
    return -1;
  }
  plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "covbr output in  " << outputFile << std::endl);
  std::ifstream fin(outputFile.c_str());
  if (!fin) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot open coverage file: " << outputFile << std::endl);
    this->EndCoverageLogFile(covLogFile, logFileCount);
    return 0;
  }
  std::map<std::string, std::string> fileMap;
  for (size_t i = 0; i < files.size(); ++i) {
    fileMap[files[i]] = filesFullPath[i];
  }
  int count = 0;
  int number = 0;
  bool blockOpen = false;
  std::string lineIn;
  while (plsys::SystemTools::GetLineFromStream(fin, lineIn)) {
    bool startFile = false;
    if (lineIn.size() > 1 && lineIn.back() == ':') {
      startFile = coveredFileNames.count(lineIn.substr(0, lineIn.size() - 1)) > 0;
    }
    if (!startFile) {
      if (blockOpen) {
        WriteBlockLine(covLogFile, number, lineIn);
      }
      continue;
    }
    if (blockOpen) {
      CloseBlock(covLogFile);
      blockOpen = false;
    }
    if (count != 0 && count % 100 == 0) {
      plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "start a new log file: " << count << std::endl);
      if (!this->EndCoverageLogFile(covLogFile, logFileCount)) {
        ++cont->ErrorCount;
      }
      ++logFileCount;
      if (!this->StartCoverageLogFile(covLogFile, logFileCount)) {
        return -1;
      }
      ++count;
    }
    std::string name = lineIn.substr(0, lineIn.size() - 1);
    auto it = fileMap.find(name);
    if (it == fileMap.end()) {
      continue;
    }
    ++count;
    plPruvoLog(d,
               HANDLER_VERBOSE_OUTPUT,
               "Produce coverage for file: " << name << " " << count << std::endl);
    covLogFile << "\t<File Name=\"" << plXMLSafe(name) << "\" FullPath=\""
               << plXMLSafe(d->GetShortPathToFile(it->second.c_str())) << "\">\n"
               << "\t\t<Report>\n";
    number = 0;
    for (const char* legend : CovbrLegend) {
      WriteBlockLine(covLogFile, number, legend);
    }
    blockOpen = true;
  }
  if (blockOpen) {
    CloseBlock(covLogFile);
  }
  return this->EndCoverageLogFile(covLogFile, logFileCount) ? 1 : -1;
}
