// The coverage step's gcov reader: runs the CoverageCommand on every data file of the build
// tree's targets, follows the tool's console output to the ".gcov" listings it wrote and adds
// their counts into the container.
#include "Pruvo/plPruvoCoverageHandler.h"

#include "hosys/Glob.h"
#include "hosys/SystemTools.h"
#include "hosys/WorkingDirectory.h"
#include "plSystemTools.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>

namespace {

// Both paths are collapsed first, so that different spellings of one location compare alike. A
// common prefix is not enough, as the character after it must be a slash: for the directory
// "/a/lib", "/a/lib/x.c" is inside but "/a/library/x.c" is not, since its character 6 is "r". The
// directory itself does not count as inside; the size test rules that out and keeps the index in
// range.
bool IsFileInDir(std::string const& infile, std::string const& indir)
{
  std::string file = plsys::SystemTools::CollapseFullPath(infile.c_str());
  std::string dir = plsys::SystemTools::CollapseFullPath(indir.c_str());
  return file.size() > dir.size() && file.compare(0, dir.size(), dir) == 0 &&
    file[dir.size()] == '/';
}

// The tool's console lines: which output style each belongs to and what it names.
enum GcovLineKind
{
  OldStyleSource = 1,
  OldStyleCreating,
  NewStyleFile,
  NewStyleLinesExecuted,
  NewStyleCreating,
  NewStyleUnexpectedEOF,
  NewStyleCannotOpen,
  NewStyleNewerSource,
  // Today's tool names the listing on a line of its own.
  NewStyleCreatingListing
};

struct GcovExpression
{
  GcovLineKind Kind;
  // 1 or 2 for the two wordings of the tool. 0 must stay unused here, because OutputStyle takes it
  // for "not known yet".
  int Style;
  const char* Pattern;
};

// HandleGcovLine tries the rows from the top and takes the first that matches. The two forms that
// begin with "Creating" do not clash: "Creating a.c.gcov." needs the dot after the name, while
// "Creating 'a.c.gcov'" has a quote there and falls through to the last row.
const GcovExpression GcovExpressions[] = {
  { OldStyleSource, 1, "[0-9]+\\.[0-9]+% of [0-9]+ (source |)lines executed in file (.*)$" },
  { OldStyleCreating, 1, "^Creating (.*\\.gcov)\\." },
  { NewStyleFile, 2, "^File *[`'](.*)'$" },
  { NewStyleLinesExecuted, 2, "Lines executed: *[0-9]+\\.[0-9]+% of [0-9]+$" },
  { NewStyleCreating, 2, "^(.*):creating [`'](.*\\.gcov)'" },
  { NewStyleUnexpectedEOF, 2, "^(.*):unexpected EOF *$" },
  { NewStyleCannotOpen, 2, "^(.*):cannot open source file*$" },
  { NewStyleNewerSource, 2, "^(.*):source file is newer than graph file `(.*)'$" },
  { NewStyleCreatingListing, 2, "^Creating [`'](.*\\.gcov)'$" },
};

// The decimal number the text begins with (blanks skipped, 0 without digits); counts beyond
// the range of the lists stay at its top instead of wrapping into "no code".
int LeadingNumber(std::string const& text)
{
  // A count of 3000000000 becomes 2147483647 here; a plain cast to a 32-bit int would typically
  // give -1294967296, a negative value. A "-" or "#####" column has no digits and gives 0, so the
  // caller has to tell those two apart itself.
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(std::min<long long>(std::max<long long>(v, INT_MIN), INT_MAX));
}

} // namespace

// The state of one call of HandleGCovCoverage, across all data files.
struct plPruvoGcovRun
{
  // Compiled from GcovExpressions in the same order, so that one index serves both. They are not
  // const because a match leaves its groups in the expression.
  std::vector<plsys::RegularExpression> Expressions;
  // 0 until the first recognised line, then that line's style for all the remaining data files.
  int OutputStyle = 0;
  // Collapsed path of the source whose listing is expected next. It is empty when no source is
  // pending or the last one lies outside both trees.
  std::string CurrentSource;
  // Sources already reported as outside both trees, as the tool named them.
  std::set<std::string> MissingSources;
};

// Searches the directory of each target whose labels pass the filter, with its subdirectories, and
// appends to the list without clearing it.
void plPruvoCoverageHandler::FindGCovFiles(std::vector<std::string>& files)
{
  plsys::Glob gl;
  gl.SetRecursive(true);
  gl.SetFollowSymlinks(false);
  for (auto const& entry : this->TargetDirectoryLabels) {
    if (!this->IntersectsFilter(entry.second)) {
      continue;
    }
    plPruvoLog(this->TestDriver,
               HANDLER_VERBOSE_OUTPUT,
               "   globbing for coverage in: " << entry.first << std::endl);
    for (const char* ext : { "/*.da", "/*.gcda" }) {
      gl.FindFiles(entry.first + ext);
      files.insert(files.end(), gl.GetFiles().begin(), gl.GetFiles().end());
    }
  }
}

// Runs the tool on one data file after another and returns how many of the runs RunGcov accepted,
// or 0 without any data file. One plPruvoGcovRun serves them all, so the detected style and the
// reported missing sources carry over from file to file.
int plPruvoCoverageHandler::HandleGCovCoverage(plPruvoCoverageHandlerContainer* cont)
{
  plPruvo* d = this->TestDriver;
  std::string gcovCommand = d->GetPruvoConfiguration("CoverageCommand");
  plPruvoGcovRun run;
  for (GcovExpression const& e : GcovExpressions) {
    run.Expressions.emplace_back(e.Pattern);
  }
  std::vector<std::string> files;
  this->FindGCovFiles(files);
  if (files.empty()) {
    plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, " Cannot find any GCov coverage files." << std::endl);
    return 0;
  }
  std::string testingDir = d->GetBinaryDir() + "/Testing";
  std::string tempDir = testingDir + "/CoverageInfo";
  plsys::WorkingDirectory cwd;
  plsys::SystemTools::MakeDirectory(tempDir.c_str());
  // The directory has to exist before the change. ReadGcovFile opens the listings by the name the
  // tool printed, and a relative name is found only if this process stands where the tool wrote
  // it.
  cwd.Change(tempDir);

  plPruvoLog(d,
             HANDLER_OUTPUT,
             "   Processing coverage (each . represents one file):" << std::endl
                                                                    << "    ");
  int fileCount = 0;
  {
    // The tool's messages in the untranslated form the expressions expect; only the tool's
    // runs see it, not the later steps.
    plSystemTools::SaveRestoreEnvironment sre;
    plsys::SystemTools::PutEnv("LC_ALL=POSIX");
    for (std::string const& f : files) {
      plPruvoLog(d, HANDLER_OUTPUT, ".");
      if (!this->RunGcov(cont, run, gcovCommand, tempDir, f)) {
        continue;
      }
      // Only accepted runs count, though each file prints its dot. With 120 accepted runs the
      // progress line is broken twice, at 50 and at 100.
      ++fileCount;
      if (fileCount % 50 == 0) {
        plPruvoLog(d,
                   HANDLER_OUTPUT,
                   " processed: " << fileCount << " out of " << files.size() << std::endl
                                  << "    ");
      }
    }
  }
  return fileCount;
}

// Runs the tool on one data file and hands its output on line by line. False means that the
// command could not be run; trouble in the output itself still gives true.
bool plPruvoCoverageHandler::RunGcov(plPruvoCoverageHandlerContainer* cont,
                                     plPruvoGcovRun& run,
                                     std::string const& gcovCommand,
                                     std::string const& tempDir,
                                     std::string const& dataFile)
{
  plPruvo* d = this->TestDriver;
  std::string fileDir = plsys::SystemTools::GetFilenamePath(dataFile);
  // The paths are quoted because they may contain blanks. With -l the listing of an included file
  // also carries the name of the including source, so that a header used by several sources does
  // not have one listing overwrite another.
  std::string command = "\"" + gcovCommand + "\" -l -o \"" + fileDir + "\" \"" + dataFile + "\"";
  plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, command << std::endl);
  std::ostream& log = *cont->LogStream;
  log << "* Run coverage for: " << fileDir << std::endl << "  Command: " << command << std::endl;
  std::string output;
  std::string errors;
  int retVal = 0;
  bool res = d->RunCommand(command.c_str(), &output, &errors, &retVal, tempDir.c_str(), 0);
  log << "  Output: " << output << std::endl << "  Errors: " << errors << std::endl;
  if (!res) {
    plPruvoLog(d, ERROR_MESSAGE, "Problem running coverage on file: " << dataFile << std::endl);
    plPruvoLog(d, ERROR_MESSAGE, "Command produced error: " << errors << std::endl);
    ++cont->ErrorCount;
    return false;
  }
  // A nonzero exit code is reported without raising ErrorCount, and the output is still read,
  // since listings may have been written before the tool failed.
  if (retVal != 0) {
    plPruvoLog(d,
               ERROR_MESSAGE,
               "Coverage command returned: " << retVal << " while processing: " << dataFile
                                             << std::endl);
    plPruvoLog(d, ERROR_MESSAGE, "Command produced error: " << errors << std::endl);
  }
  const char* rule = "--------------------------------------------------------------";
  plPruvoLog(d,
             HANDLER_VERBOSE_OUTPUT,
             rule << std::endl
                  << output << std::endl
                  << rule << std::endl);
  std::vector<plsys::String> lines;
  plSystemTools::Split(output.c_str(), lines);
  // A line in the wrong style ends the reading of this output, but the listings read before it
  // stay counted.
  for (std::string const& line : lines) {
    if (!this->HandleGcovLine(cont, run, line)) {
      break;
    }
  }
  return true;
}

// Works as a small state machine over the console lines. "File '/src/a.c'" makes PlaceGcovSource
// set CurrentSource, "Lines executed:50.00% of 10" changes nothing, and "Creating 'a.c.gcov'"
// reads that listing into the counts of /src/a.c and clears CurrentSource. False asks the caller
// to drop the rest of the output.
bool plPruvoCoverageHandler::HandleGcovLine(plPruvoCoverageHandlerContainer* cont,
                                            plPruvoGcovRun& run,
                                            std::string const& line)
{
  plPruvo* d = this->TestDriver;
  plPruvoLog(d, DEBUG, "Line: [" << line << "]" << std::endl);
  std::string sourceFile;
  std::string gcovFile;
  // Blank lines match no pattern and would otherwise be counted as unknown output.
  if (!line.empty()) {
    size_t e = 0;
    while (e < run.Expressions.size() && !run.Expressions[e].find(line)) {
      ++e;
    }
    if (e == run.Expressions.size()) {
      plPruvoLog(d, ERROR_MESSAGE, "Unknown gcov output line: [" << line << "]" << std::endl);
      ++cont->ErrorCount;
    } else {
      // The same index picks the row and its compiled expression, whose groups now hold this
      // line's match.
      GcovExpression const& expr = GcovExpressions[e];
      plsys::RegularExpression& re = run.Expressions[e];
      if (run.OutputStyle == 0) {
        run.OutputStyle = expr.Style;
      }
      if (run.OutputStyle != expr.Style) {
        plPruvoLog(d, ERROR_MESSAGE, "Unknown gcov output style e" << e + 1 << std::endl);
        ++cont->ErrorCount;
        return false;
      }
      switch (expr.Kind) {
        case OldStyleSource:
          run.CurrentSource.clear();
          // Group 1 is the optional word "source", so the file name is in group 2.
          sourceFile = re.group_text(2);
          break;
        case OldStyleCreating:
        case NewStyleCreatingListing:
          gcovFile = re.group_text(1);
          break;
        case NewStyleFile:
          run.CurrentSource.clear();
          sourceFile = re.group_text(1);
          break;
        case NewStyleLinesExecuted:
          break;
        case NewStyleCreating:
          gcovFile = re.group_text(2);
          break;
        case NewStyleUnexpectedEOF:
          plPruvoLog(
            d, WARNING, "Warning: " << re.group_text(1) << " had unexpected EOF" << std::endl);
          break;
        case NewStyleCannotOpen:
          plPruvoLog(d, WARNING, "Warning: Cannot open file: " << re.group_text(1) << std::endl);
          break;
        case NewStyleNewerSource:
          plPruvoLog(d,
                     WARNING,
                     "Warning: File: " << re.group_text(1) << " is newer than " << re.group_text(2)
                                       << std::endl);
          break;
      }
    }
  }
  // A listing is read only while a source is pending, so listings of files outside both trees,
  // such as system headers, are passed over. Clearing the source afterwards keeps a second listing
  // from being added to it.
  if (!gcovFile.empty() && !run.CurrentSource.empty()) {
    this->ReadGcovFile(cont, run.CurrentSource, gcovFile);
    run.CurrentSource.clear();
  }
  if (!sourceFile.empty() && run.CurrentSource.empty()) {
    this->PlaceGcovSource(cont, run, sourceFile);
  }
  return true;
}

// Makes the source the pending one if it lies in the source or the build tree. Otherwise
// CurrentSource stays empty, which makes HandleGcovLine skip its listing.
void plPruvoCoverageHandler::PlaceGcovSource(plPruvoCoverageHandlerContainer* cont,
                                             plPruvoGcovRun& run,
                                             std::string const& sourceFile)
{
  plPruvo* d = this->TestDriver;
  std::ostream& log = *cont->LogStream;
  // The source tree is tested first, so with a build tree inside it, a generated file is logged as
  // a source-tree file.
  if (IsFileInDir(sourceFile, cont->SourceDirectory)) {
    plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "   produced s: " << sourceFile << std::endl);
    log << "  produced in source dir: " << sourceFile << std::endl;
    // The collapsed path becomes the key of the counts, so "/src/sub/../a.c" and "/src/a.c" share
    // one entry.
    run.CurrentSource = plsys::SystemTools::CollapseFullPath(sourceFile.c_str());
  } else if (IsFileInDir(sourceFile, cont->BuildDirectory)) {
    plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "   produced b: " << sourceFile << std::endl);
    log << "  produced in binary dir: " << sourceFile << std::endl;
    run.CurrentSource = plsys::SystemTools::CollapseFullPath(sourceFile.c_str());
  }
  // The insertion fails for a name that is already known, so a header met through hundreds of data
  // files is reported once.
  if (!run.CurrentSource.empty() || !run.MissingSources.insert(sourceFile).second) {
    return;
  }
  plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "Something went wrong" << std::endl);
  plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "Cannot find file: [" << sourceFile << "]" << std::endl);
  plPruvoLog(
    d, HANDLER_VERBOSE_OUTPUT, " in source dir: [" << cont->SourceDirectory << "]" << std::endl);
  plPruvoLog(
    d, HANDLER_VERBOSE_OUTPUT, " or binary dir: [" << cont->BuildDirectory << "]" << std::endl);
  log << "  Something went wrong. Cannot find file: " << sourceFile
      << " in source dir: " << cont->SourceDirectory << " or binary dir: " << cont->BuildDirectory
      << std::endl;
}

// Adds one listing to the counts of its source. The vector holds line N at index N - 1, with -1
// for a line without code and 0 for code that never ran.
void plPruvoCoverageHandler::ReadGcovFile(plPruvoCoverageHandlerContainer* cont,
                                          std::string const& source,
                                          std::string const& gcovFile)
{
  plPruvo* d = this->TestDriver;
  // The entry is shared by all listings of this source, so a header's counts from several data
  // files come together here.
  std::vector<int>& vec = cont->FileLineCounts[source];
  plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "   in gcovFile: " << gcovFile << std::endl);
  std::ifstream ifile(gcovFile.c_str());
  if (!ifile) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot open file: " << gcovFile << std::endl);
    return;
  }
  std::string nl;
  while (plsys::SystemTools::GetLineFromStream(ifile, nl)) {
    if (nl.size() < 12) {
      continue;
    }
    // Columns: a count of 9 characters, ":", a line number of 5 characters, ":", the text.
    std::string prefix = nl.substr(0, 12);
    int cov = LeadingNumber(prefix);
    // The tool's header lines, such as "        -:    0:Source:a.c", carry line number 0; they
    // give index -1 and are skipped below.
    int lineIdx = LeadingNumber(nl.substr(10, 5)) - 1;
    if (lineIdx < 0) {
      continue;
    }
    while (vec.size() <= static_cast<size_t>(lineIdx)) {
      vec.push_back(-1);
    }
    // A line with a count or a "#" mark is code, so its slot leaves -1 before the addition. For "
    // #####:   12:" the count is 0 and slot 11 goes from -1 to 0; if another listing has "
    // 3:   12:", 3 is added to that 0. A "-" line has neither sign and does not turn the slot into
    // code.
    if (vec[lineIdx] < 0 && (cov > 0 || prefix.find('#') != std::string::npos)) {
      vec[lineIdx] = 0;
    }
    vec[lineIdx] = plPruvoCoverageHandlerContainer::AddCounts(vec[lineIdx], cov);
  }
}
