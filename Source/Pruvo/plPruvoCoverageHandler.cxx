/*
 * Runs the coverage step: readers fill a container with run counts per source line, and these
 * become a summary, Coverage.xml, and numbered CoverageLog files with the source text.
 * ProcessHandler opens and closes the step's own log around CoverAndLog, which does the work in
 * order: clean old logs, read, accumulate file by file, write totals. A
 * plPruvoCoverageAccumulation carries the open result files, sums and errors through that work.
 * Counted errors do not stop the run but turn its status into -1, while a result file that cannot
 * be opened ends it at once.
 */
#include "Pruvo/plPruvoCoverageHandler.h"

#include "Pruvo/plParsePHPCoverage.h"
#include "hosys/Glob.h"
#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plSystemTools.h"
#include "plXMLSafe.h"

#include <cstring>
#include <ctime>
#include <fstream>
#include <iomanip>

namespace {

// The figures of one reported file or of the whole run.
struct CoverageFigures
{
  int64_t Tested = 0;
  int64_t Untested = 0;

  // Lines run over executable lines, in percent; 0 without executable lines.
  float Percent() const
  {
    // 3 lines run and 1 not run give 3 / 4 * 100 = 75.
    int64_t total = this->Tested + this->Untested;
    return total > 0 ? static_cast<float>(this->Tested) / static_cast<float>(total) * 100 : 0;
  }
  // (run + 10) / (executable + 10): a fraction that favours files with few lines.
  float Metric() const
  {
    int64_t total = this->Tested + this->Untested;
    // 3 lines run and 1 not run give 13 / 14, about 0.93, against a plain fraction of 0.75. The
    // test for 0 keeps a file without executable lines from scoring 10 / 10.
    return total > 0 ? static_cast<float>(this->Tested + 10) / static_cast<float>(total + 10) : 0;
  }
};

} // namespace

plPruvoCoverageHandler::plPruvoCoverageHandler() = default;

unsigned int plPruvoCoverageHandler::SecondsNow()
{
  return static_cast<unsigned int>(std::time(nullptr));
}

plPruvoCoverageHandler::~plPruvoCoverageHandler() = default;

bool plPruvoCoverageHandler::IsA(const char* type)
{
  // Compares exact names, so the direct base plPruvoGenericHandler yields false. The type must not
  // be null, since strcmp reads it.
  return std::strcmp(type, "plPruvoCoverageHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

void plPruvoCoverageHandler::Initialize()
{
  this->plPruvoGenericHandler::Initialize();
  this->ExcludePatterns.clear();
  this->SourceFileLabels.clear();
  this->LabelIds.clear();
  this->LabelNames.clear();
  // A label filter set before this call is lost, which is why SetLabelFilter has to follow
  // Initialize.
  this->LabelFilterIds.clear();
}

void plPruvoCoverageHandler::PopulateCustomVectors(plMakefile* mf)
{
  plPruvo* d = this->TestDriver;
  plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, " Add coverage exclude regular expressions." << std::endl);
  // These stay plain strings here; CoverAndLog compiles them when the step runs. Initialize
  // empties the list, so it has to run before this.
  d->PopulateCustomVector(mf, "PRUVO_CUSTOM_COVERAGE_EXCLUDE", this->ExcludePatterns);
  d->PopulateCustomVector(mf, "PRUVO_EXTRA_COVERAGE_GLOB", this->ExtraGlobs);
  for (std::string const& p : this->ExcludePatterns) {
    plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, " Add coverage exclude: " << p << std::endl);
  }
  for (std::string const& g : this->ExtraGlobs) {
    plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, " Add coverage glob: " << g << std::endl);
  }
}

// ---- Log files ----------------------------------------------------------------------------

void plPruvoCoverageHandler::CleanCoverageLogFiles(std::ostream& log)
{
  // An earlier run under the same tag may have written more logs than this one will. After 250
  // files, CoverageLog-0 to CoverageLog-2 exist; a run with 50 files rewrites only the first, and
  // the other two would remain as stale results.
  std::string logGlob = this->TestDriver->GetPruvoConfiguration("BuildDirectory") + "/Testing/" +
    this->TestDriver->GetCurrentTag() + "/CoverageLog*";
  plsys::Glob gl;
  gl.FindFiles(logGlob);
  for (std::string const& f : gl.GetFiles()) {
    log << "Removing old coverage log: " << f << "\n";
    plsys::SystemTools::RemoveFile(f.c_str());
  }
}

// The same stream serves one log after another, so EndCoverageLogFile must have closed the
// previous one. On false nothing has been written, and callers give up the whole run.
bool plPruvoCoverageHandler::StartCoverageLogFile(plGeneratedFileStream& covLogFile,
                                                  int logFileCount)
{
  std::string covLogFilename = "CoverageLog-" + std::to_string(logFileCount);
  plPruvoLog(
    this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Open file: " << covLogFilename << std::endl);
  if (!this->StartResultingXML(plPruvo::PartCoverage, covLogFilename.c_str(), covLogFile)) {
    plPruvoLog(
      this->TestDriver, ERROR_MESSAGE, "Cannot open log file: " << covLogFilename << std::endl);
    return false;
  }
  this->TestDriver->StartXML(covLogFile, this->AppendMode);
  covLogFile << "<CoverageLog>\n"
             << "\t<StartDateTime>" << this->TestDriver->CurrentTime() << "</StartDateTime>"
             << "\t<StartTime>" << SecondsNow() << "</StartTime>\n";
  return true;
}

bool plPruvoCoverageHandler::EndCoverageLogFile(plGeneratedFileStream& ostr, int logFileCount)
{
  ostr << "\t<EndDateTime>" << this->TestDriver->CurrentTime() << "</EndDateTime>\n"
       << "\t<EndTime>" << SecondsNow() << "</EndTime>\n"
       << "</CoverageLog>\n";
  this->TestDriver->EndXML(ostr);
  plPruvoLog(this->TestDriver,
             HANDLER_VERBOSE_OUTPUT,
             "Close file: CoverageLog-" << logFileCount << ".xml" << std::endl);
  // Callers count a failed close as an error and carry on, so one lost log does not cost the rest
  // of the results.
  return this->EndResultingXML(ostr);
}

// Used when a CoverageLog file cannot be opened while Coverage.xml is already under way. The
// stream is closed before the file is removed, so that nothing is written to it afterwards.
void plPruvoCoverageHandler::DiscardResults(plGeneratedFileStream& covSumFile)
{
  covSumFile.Close();
  std::string name = "Coverage";
  // The name is rebuilt by hand: Coverage.xml for index 0, Coverage_2.xml for index 2.
  if (this->SubmitIndex > 0) {
    name += "_" + std::to_string(this->SubmitIndex);
  }
  std::string path = this->TestDriver->GetBinaryDir() + "/Testing/" +
    this->TestDriver->GetCurrentTag() + "/" + name + ".xml";
  plsys::SystemTools::RemoveFile(path.c_str());
  this->TestDriver->GetPart(plPruvo::PartCoverage).SubmitFiles.clear();
}

int plPruvoCoverageHandler::HandlePHPCoverage(plPruvoCoverageHandlerContainer* cont)
{
  plParsePHPCoverage cov(*cont, this->TestDriver);
  std::string coverageDir = this->TestDriver->GetBinaryDir() + "/xdebugCoverage";
  // A missing directory is no error; the PHP reader then simply adds nothing.
  if (plsys::SystemTools::FileIsDirectory(coverageDir.c_str())) {
    cov.ReadPHPCoverageDirectory(coverageDir.c_str());
  }
  // This is the size of the whole container, so files already there from earlier readers are
  // counted again. CoverAndLog only asks whether its sum is negative, zero or positive, so it must
  // not be taken for a number of files.
  return static_cast<int>(cont->FileLineCounts.size());
}

// ---- The step -----------------------------------------------------------------------------

namespace {

// Opens two elements that WriteFileEnd closes; each path after this call has to reach
// WriteFileEnd, or the log is no longer well-formed XML. The FullPath attribute carries the short
// path.
void WriteFileStart(std::ostream& os, std::string const& fileName, std::string const& shortFileName)
{
  os << "\t<File Name=\"" << plXMLSafe(fileName) << "\" FullPath=\"" << plXMLSafe(shortFileName)
     << "\">\n"
     << "\t\t<Report>\n";
}

void WriteFileEnd(std::ostream& os)
{
  os << "\t\t</Report>\n"
     << "\t</File>\n";
}

void WriteLine(std::ostream& os, size_t number, int count, std::string const& text)
{
  os << "\t\t<Line Number=\"" << number << "\" Count=\"" << count << "\">" << plXMLSafe(text)
     << "</Line>\n";
}

} // namespace

// The state of one accumulation: the two result files, the totals and the messages that are
// printed after the last file.
struct plPruvoCoverageAccumulation
{
  plGeneratedFileStream CovSumFile;
  plGeneratedFileStream CovLogFile;
  // Number in the name of the open log. It rises when FilesWritten reaches a multiple of 100.
  int LogFileCount = 0;
  int FilesWritten = 0;
  // Decides the status of the step, whereas Errors only holds text to print. The two can differ:
  // surplus source lines add a message but no count.
  int ErrorCount = 0;
  CoverageFigures Totals;
  std::vector<std::string> Errors;
};

namespace {

// One entry of Coverage.xml.
void WriteSummaryEntry(std::ostream& os,
                       std::string const& fileName,
                       std::string const& shortFileName,
                       bool covered,
                       CoverageFigures const& fig)
{
  // The File element stays open, so that the caller can add the labels inside it before writing
  // the end tag.
  os << "\t<File Name=\"" << plXMLSafe(fileName) << "\" FullPath=\"" << plXMLSafe(shortFileName)
     << "\" Covered=\"" << (covered ? "true" : "false") << "\">\n"
     << "\t\t<LOCTested>" << fig.Tested << "</LOCTested>\n"
     << "\t\t<LOCUnTested>" << fig.Untested << "</LOCUnTested>\n"
     << "\t\t<PercentCoverage>" << fig.Percent() << "</PercentCoverage>\n"
     << "\t\t<CoverageMetric>" << fig.Metric() << "</CoverageMetric>\n";
}

} // namespace

int plPruvoCoverageHandler::ProcessHandler()
{
  plPruvo* d = this->TestDriver;
  // Emptied before the time check, so a step skipped for lack of time returns 0 with no files
  // listed for submission.
  d->GetPart(plPruvo::PartCoverage).SubmitFiles.clear();
  if (d->GetRemainingTimeAllowed() < 120) {
    return 0;
  }
  plGeneratedFileStream ofs;
  int result = this->CoverAndLog(ofs);
  // Whatever the coverage found, a step whose log is lost failed.
  return this->EndResultingXML(ofs) ? result : -1;
}

int plPruvoCoverageHandler::CoverAndLog(plGeneratedFileStream& ofs)
{
  plPruvo* d = this->TestDriver;
  // Taken before labels and coverage are read but written only once Coverage.xml is open, so the
  // reported start includes the reading.
  std::string coverageStart = d->CurrentTime();
  unsigned int coverageStartTime = SecondsNow();
  std::string sourceDir = d->GetPruvoConfiguration("SourceDirectory");
  std::string binaryDir = d->GetPruvoConfiguration("BuildDirectory");

  this->LoadLabels();

  double elapsedTimeStart = plsys::SystemTools::GetTime();
  // Without a log the run still goes on; the check in ProcessHandler comes when the stream is
  // closed.
  if (!this->StartLogFile("Coverage", ofs)) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot create LastCoverage.log file" << std::endl);
  }
  ofs << "Performing coverage: " << elapsedTimeStart << std::endl;
  this->CleanCoverageLogFiles(ofs);

  plsys::SystemTools::ConvertToUnixSlashes(sourceDir);
  plsys::SystemTools::ConvertToUnixSlashes(binaryDir);
  plPruvoLog(d, HANDLER_OUTPUT, "Performing coverage" << std::endl);

  plPruvoCoverageHandlerContainer cont;
  cont.SourceDirectory = sourceDir;
  cont.BuildDirectory = binaryDir;
  cont.LogStream = &ofs;

  // Initialize leaves the compiled expressions alone, so without this a second run on the same
  // handler would add them again.
  this->ExcludeExpressions.clear();
  for (std::string const& p : this->ExcludePatterns) {
    this->ExcludeExpressions.emplace_back(p.c_str());
  }

  // A non-zero result ends the step here: the other readers do not run and the code below writes
  // no Coverage.xml. Only the errors counted in the container decide the status.
  if (this->HandleBullseyeCoverage(&cont)) {
    return cont.ErrorCount != 0 ? -1 : 0;
  }
  int fileCount = 0;
  // The readers share one container and run in this order. A sum below zero ends the step with
  // status 0 before any result file is opened.
  for (auto reader : { &plPruvoCoverageHandler::HandleGCovCoverage,
                       &plPruvoCoverageHandler::HandleTracePyCoverage,
                       &plPruvoCoverageHandler::HandlePHPCoverage }) {
    fileCount += (this->*reader)(&cont);
    if (fileCount < 0) {
      return 0;
    }
  }
  std::set<std::string> uncovered = this->FindUncoveredFiles(&cont);
  // Files that no test ran are reported only beside real coverage data. With none found, the step
  // succeeds without a Coverage.xml unless a reader counted errors.
  if (fileCount == 0) {
    plPruvoLog(
      d, WARNING, " Cannot find any coverage files. Ignoring Coverage request." << std::endl);
    return cont.ErrorCount != 0 ? -1 : 0;
  }

  plPruvoCoverageAccumulation acc;
  // Carries the readers' errors over, so that they still make the final status -1.
  acc.ErrorCount = cont.ErrorCount;
  if (!this->StartResultingXML(plPruvo::PartCoverage, "Coverage", acc.CovSumFile)) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot open coverage summary file." << std::endl);
    return -1;
  }
  // Applies to each floating-point value streamed into Coverage.xml: 75 appears as 75.00. Line
  // counts are integers and keep their form.
  acc.CovSumFile.setf(std::ios::fixed, std::ios::floatfield);
  acc.CovSumFile.precision(2);
  d->StartXML(acc.CovSumFile, this->AppendMode);
  acc.CovSumFile << "<Coverage>\n"
                 << "\t<StartDateTime>" << coverageStart << "</StartDateTime>\n"
                 << "\t<StartTime>" << coverageStartTime << "</StartTime>\n";
  if (!this->StartCoverageLogFile(acc.CovLogFile, acc.LogFileCount)) {
    this->DiscardResults(acc.CovSumFile);
    return -1;
  }

  plPruvoLog(d,
             HANDLER_OUTPUT,
             std::endl
               << "   Accumulating results (each . represents one file):" << std::endl
               << "    ");
  int filesSeen = 0;
  for (auto const& entry : cont.FileLineCounts) {
    plPruvoLog(d, HANDLER_OUTPUT, ".");
    // Counts skipped files too, so the progress runs up to the size of the container. With 120
    // entries the notes appear at 50 and 100.
    ++filesSeen;
    if (filesSeen % 50 == 0) {
      plPruvoLog(d,
                 HANDLER_OUTPUT,
                 " processed: " << filesSeen << " out of " << cont.FileLineCounts.size()
                                << std::endl
                                << "    ");
    }
    // False means that the next log could not be opened. Coverage.xml would then lack the
    // remaining files, so it is dropped instead of being finished.
    if (!this->AccumulateFile(cont, entry.first, entry.second, acc)) {
      this->DiscardResults(acc.CovSumFile);
      return -1;
    }
  }
  // These files do not raise FilesWritten, so they all go into the log that is open now, however
  // many there are.
  for (std::string const& shortFileName : uncovered) {
    this->AccumulateUncoveredFile(cont, shortFileName, acc);
  }
  if (!this->EndCoverageLogFile(acc.CovLogFile, acc.LogFileCount)) {
    ++acc.ErrorCount;
  }

  // Messages are held back until here so that they do not break up the row of dots.
  if (!acc.Errors.empty()) {
    plPruvoLog(d, ERROR_MESSAGE, std::endl);
    plPruvoLog(d, ERROR_MESSAGE, "Error(s) while accumulating results:" << std::endl);
    for (std::string const& e : acc.Errors) {
      plPruvoLog(d, ERROR_MESSAGE, "  " << e << std::endl);
    }
  }

  // Must come before the status is formed, because closing Coverage.xml can add one more error.
  this->WriteTotals(acc, elapsedTimeStart, ofs);
  return acc.ErrorCount != 0 ? -1 : 0;
}

// Needs both result files open. True also covers files that were skipped or could not be read; the
// run goes on after those.
bool plPruvoCoverageHandler::AccumulateFile(plPruvoCoverageHandlerContainer& cont,
                                            std::string const& fullFileName,
                                            std::vector<int> const& fcov,
                                            plPruvoCoverageAccumulation& acc)
{
  plPruvo* d = this->TestDriver;
  if (!this->ShouldIDoCoverage(
        fullFileName.c_str(), cont.SourceDirectory.c_str(), cont.BuildDirectory.c_str())) {
    plPruvoLog(d,
               HANDLER_VERBOSE_OUTPUT,
               ".NoVoskCoverage found, so skip coverage check for: " << fullFileName << std::endl);
    return true;
  }
  plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "Process file: " << fullFileName << std::endl);
  // A missing file is reported at once and left out of both result files, without counting as an
  // error.
  if (!plsys::SystemTools::FileExists(fullFileName.c_str())) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot find file: " << fullFileName << std::endl);
    return true;
  }
  ++acc.FilesWritten;
  // The 100th file opens CoverageLog-1, so CoverageLog-0 holds up to 99 files and each later log
  // up to 100. The switch comes before the file's first element, which keeps a file from being
  // split over two logs.
  if (acc.FilesWritten % 100 == 0) {
    if (!this->EndCoverageLogFile(acc.CovLogFile, acc.LogFileCount)) {
      ++acc.ErrorCount;
    }
    ++acc.LogFileCount;
    if (!this->StartCoverageLogFile(acc.CovLogFile, acc.LogFileCount)) {
      return false;
    }
  }
  std::string fileName = plsys::SystemTools::GetFilenameName(fullFileName);
  std::string shortFileName = d->GetShortPathToFile(fullFileName.c_str());
  WriteFileStart(acc.CovLogFile, fileName, shortFileName);

  std::ifstream ifs(fullFileName.c_str());
  if (!ifs) {
    acc.Errors.push_back("Cannot open source file: " + fullFileName);
    ++acc.ErrorCount;
    // The file keeps an empty report in the log but gets no summary entry and adds nothing to the
    // totals.
    WriteFileEnd(acc.CovLogFile);
    return true;
  }
  plPruvoLog(
    d, HANDLER_VERBOSE_OUTPUT, "Actually performing coverage for: " << fullFileName << std::endl);
  CoverageFigures fig;
  std::string line;
  for (size_t i = 0; i < fcov.size(); ++i) {
    // The counts may have one entry more than the file has lines, so a failed read at the last
    // index is accepted. With 11 entries, a failure at index 10 passes, while one at index 5 is an
    // error and ends the loop; the lines read so far still count. Empty counts never enter the
    // loop, so size() - 1 cannot wrap around.
    if (!plsys::SystemTools::GetLineFromStream(ifs, line) && i != fcov.size() - 1) {
      std::ostringstream msg;
      msg << "Problem reading source file: " << fullFileName << " line:" << i
          << "  out total: " << fcov.size() - 1;
      acc.Errors.push_back(msg.str());
      ++acc.ErrorCount;
      break;
    }
    WriteLine(acc.CovLogFile, i, fcov[i], line);
    // A negative count is written to the log but enters neither sum. Counts of 4, 0, -1 and 2 give
    // 2 tested and 1 untested, or 66.67 percent.
    if (fcov[i] > 0) {
      ++fig.Tested;
    } else if (fcov[i] == 0) {
      ++fig.Untested;
    }
  }
  // One more readable line means that the source is longer than its counts. This adds a message
  // but leaves ErrorCount, and so the status, as it was.
  if (plsys::SystemTools::GetLineFromStream(ifs, line)) {
    acc.Errors.push_back("Looks like there are more lines in the file: " + fullFileName);
  }
  acc.Totals.Tested += fig.Tested;
  acc.Totals.Untested += fig.Untested;
  WriteFileEnd(acc.CovLogFile);
  WriteSummaryEntry(acc.CovSumFile, fileName, shortFileName, fig.Tested > 0, fig);
  this->WriteXMLLabels(acc.CovSumFile, shortFileName);
  acc.CovSumFile << "\t</File>" << std::endl;
  return true;
}

void plPruvoCoverageHandler::AccumulateUncoveredFile(plPruvoCoverageHandlerContainer& cont,
                                                     std::string const& shortFileName,
                                                     plPruvoCoverageAccumulation& acc)
{
  std::string fileName = plsys::SystemTools::GetFilenameName(shortFileName);
  // The name is relative to the source directory: "lib/a.c" under "/src" is read from
  // "/src/lib/a.c".
  std::string fullPath = cont.SourceDirectory + "/" + shortFileName;
  WriteFileStart(acc.CovLogFile, fileName, shortFileName);
  std::ifstream ifs(fullPath.c_str());
  if (!ifs) {
    acc.Errors.push_back("Cannot open source file: " + fullPath);
    ++acc.ErrorCount;
    WriteFileEnd(acc.CovLogFile);
    return;
  }
  plPruvoLog(this->TestDriver,
             HANDLER_VERBOSE_OUTPUT,
             "Actually performing coverage for: " << shortFileName << std::endl);
  size_t untested = 0;
  std::string line;
  // There are no counts to tell which lines are executable, so blank lines and comments count as
  // untested too. The counter doubles as the line number, which starts at 0 as in AccumulateFile.
  while (plsys::SystemTools::GetLineFromStream(ifs, line)) {
    WriteLine(acc.CovLogFile, untested, 0, line);
    ++untested;
  }
  WriteFileEnd(acc.CovLogFile);
  acc.Totals.Untested += static_cast<int64_t>(untested);
  // Written out here because WriteSummaryEntry would compute a metric above zero: 10 unrun lines
  // would give 10 / 20 = 0.5, where this entry carries 0.
  acc.CovSumFile << "\t<File Name=\"" << plXMLSafe(fileName) << "\" FullPath=\""
                 << plXMLSafe(shortFileName) << "\" Covered=\"true\">\n"
                 << "\t\t<LOCTested>0</LOCTested>\n"
                 << "\t\t<LOCUnTested>" << untested << "</LOCUnTested>\n"
                 << "\t\t<PercentCoverage>0</PercentCoverage>\n"
                 << "\t\t<CoverageMetric>0</CoverageMetric>\n";
  this->WriteXMLLabels(acc.CovSumFile, shortFileName);
  acc.CovSumFile << "\t</File>" << std::endl;
}

void plPruvoCoverageHandler::WriteTotals(plPruvoCoverageAccumulation& acc,
                                         double elapsedTimeStart,
                                         std::ostream& log)
{
  plPruvo* d = this->TestDriver;
  CoverageFigures const& t = acc.Totals;
  int64_t totalLines = t.Tested + t.Untested;
  // Weighted by lines, not averaged over files: one file with 1 of 1 lines run and another with 0
  // of 99 give 1 percent, not 50.
  float percentCoverage = t.Percent();
  acc.CovSumFile << "\t<LOCTested>" << t.Tested << "</LOCTested>\n"
                 << "\t<LOCUntested>" << t.Untested << "</LOCUntested>\n"
                 << "\t<LOC>" << totalLines << "</LOC>\n"
                 << "\t<PercentCoverage>" << percentCoverage << "</PercentCoverage>\n"
                 << "\t<EndDateTime>" << d->CurrentTime() << "</EndDateTime>\n"
                 << "\t<EndTime>" << SecondsNow() << "</EndTime>\n";
  // Whole tenths of a minute, cut.
  double elapsed = static_cast<int>((plsys::SystemTools::GetTime() - elapsedTimeStart) / 6) / 10.0;
  // 95 seconds give 95 / 6 = 15.83, cut to 15, so 1.5 minutes, which the stream's precision writes
  // as 1.50.
  acc.CovSumFile << "<ElapsedMinutes>" << elapsed << "</ElapsedMinutes>"
                 << "</Coverage>" << std::endl;
  d->EndXML(acc.CovSumFile);
  if (!this->EndResultingXML(acc.CovSumFile)) {
    ++acc.ErrorCount;
  }

  // Built once so that console and step log show the same text. The log is still open here, as
  // ProcessHandler closes it after CoverAndLog returns.
  std::ostringstream summary;
  summary << std::endl
          << "\tCovered LOC:         " << t.Tested << std::endl
          << "\tNot covered LOC:     " << t.Untested << std::endl
          << "\tTotal LOC:           " << totalLines << std::endl
          << "\tPercentage Coverage: " << std::setiosflags(std::ios::fixed) << std::setprecision(2)
          << percentCoverage << "%" << std::endl;
  plPruvoLog(d, HANDLER_OUTPUT, summary.str());
  log << summary.str();
}
