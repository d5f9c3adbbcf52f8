/*
 * Runs the tests under Valgrind, Purify or BoundsChecker and turns what the tester reports into a
 * DynamicAnalysis XML section. PreProcessHandler settles the tester, its style and its options,
 * and the later steps depend on that style. GenerateTestCommand hands the options to a test's
 * command line. For Purify and BoundsChecker the report arrives in a file, which the PostProcess
 * methods append to the test's output. GenerateVoskOutput then sends each output through the
 * reader for the style, which counts defects by type and builds the log, and adds the counts up
 * over the run.
 */
#include "Pruvo/plPruvoMemCheckHandler.h"

#include "Pruvo/plBoundsCheckerParser.h"
#include "hosys/SystemTools.h"
#include "plSystemTools.h"
#include "plXMLSafe.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

namespace {

// The position in this table is the defect type used throughout: the readers count in
// results[type], and ResultLongStrings has the name for the same position. The two tables must
// keep the same order and length, or defects are reported under a wrong name. The closing null
// ends the search in the Purify reader.
const char* const ResultStrings[] = { "ABR", "ABW", "ABWL", "COR", "EXU", "FFM", "FIM",  "FMM",
                                      "FMR", "FMW", "FUM",  "IPR", "IPW", "MAF", "MLK",  "MPK",
                                      "NPR", "ODS", "PAR",  "PLK", "UMC", "UMR", nullptr };

const char* const ResultLongStrings[] = { "Threading Problem",
                                          "ABW",
                                          "ABWL",
                                          "COR",
                                          "EXU",
                                          "FFM",
                                          "FIM",
                                          "Mismatched deallocation",
                                          "FMR",
                                          "FMW",
                                          "FUM",
                                          "IPR",
                                          "IPW",
                                          "MAF",
                                          "Memory Leak",
                                          "Potential Memory Leak",
                                          "NPR",
                                          "ODS",
                                          "Invalid syscall param",
                                          "PLK",
                                          "Uninitialized Memory Conditional",
                                          "Uninitialized Memory Read",
                                          nullptr };

// Indexed by MemoryTesterStyle when the XML is written, so the names must follow the order of the
// style values.
const char* const CheckerNames[] = { "Unknown", "Valgrind", "Purify", "BoundsChecker" };

// PostProcessBoundsCheckerTest writes this line between a test's own output and the report, and
// the BoundsChecker reader looks for it as a whole line. Both use this constant so that they
// cannot drift apart.
const char* const BoundsCheckerMarker =
  "******######*****Begin BOUNDS CHECKER XML******######******";

} // namespace

plPruvoMemCheckHandler::plPruvoMemCheckHandler()
{
  this->MemoryCheckMode = true;
  // A limit of 0 makes the Valgrind reader keep the whole output of a test.
  this->PassedOutputLimit = 0;
  this->FailedOutputLimit = 0;
}

// The names are compared as text along the chain of base classes, so a change in that chain must
// be repeated here. The type must not be null, as strcmp reads it.
bool plPruvoMemCheckHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoMemCheckHandler") == 0 ||
    std::strcmp(type, "plPruvoTestHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

void plPruvoMemCheckHandler::Initialize()
{
  this->plPruvoTestHandler::Initialize();
  // Set after the base class has initialized, so that the zero limits hold whatever the base puts
  // there.
  this->PassedOutputLimit = 0;
  this->FailedOutputLimit = 0;
  this->MemoryTester.clear();
  this->MemoryTesterOptions.clear();
  this->MemoryTesterOutputFile.clear();
  this->MemoryTesterStyle = UNKNOWN;
  std::fill(
    std::begin(this->MemoryTesterGlobalResults), std::end(this->MemoryTesterGlobalResults), 0);
}

void plPruvoMemCheckHandler::PopulateCustomVectors(plMakefile* mf)
{
  // The pre and post command lists filled here are run by PreProcessHandler and
  // PostProcessHandler, so they must be filled before those are called.
  this->plPruvoTestHandler::PopulateCustomVectors(mf);
  this->TestDriver->PopulateCustomVector(mf, "PRUVO_CUSTOM_PRE_MEMCHECK", this->CustomPreMemCheck);
  this->TestDriver->PopulateCustomVector(
    mf, "PRUVO_CUSTOM_POST_MEMCHECK", this->CustomPostMemCheck);
  this->TestDriver->PopulateCustomVector(
    mf, "PRUVO_CUSTOM_MEMCHECK_IGNORE", this->IgnoredTestNames);
}

int plPruvoMemCheckHandler::PreProcessHandler()
{
  // Without a usable tester the method returns 0 and the pre-memcheck commands are not run.
  if (!this->InitializeMemoryChecking()) {
    return 0;
  }
  return this->ExecuteCommands(this->CustomPreMemCheck, "pre-memcheck");
}

int plPruvoMemCheckHandler::PostProcessHandler()
{
  return this->ExecuteCommands(this->CustomPostMemCheck, "post-memcheck");
}

void plPruvoMemCheckHandler::GenerateTestCommand(std::vector<std::string>& args)
{
  // Only the options go into args. The path of the tester appears here just in the logged text,
  // where each option is quoted so that blanks inside it can be told from the blanks between
  // options.
  std::string shown = this->MemoryTester;
  for (const std::string& o : this->MemoryTesterOptions) {
    args.push_back(o);
    shown += " \"" + o + "\"";
  }
  plPruvoLog(
    this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Memory check command: " << shown << std::endl);
}

// Chooses the tester, its style and its options from the configuration. It returns false after
// logging a message when no tester is found, the suppression file is missing or the tester is not
// recognized.
bool plPruvoMemCheckHandler::InitializeMemoryChecking()
{
  plPruvo* d = this->TestDriver;
  // The keys are tried in this order and the first one naming an existing file wins. A value that
  // names no file is passed over: with a stale MemoryCheckCommand and a valid ValgrindCommand, the
  // latter is used.
  for (const char* key :
       { "MemoryCheckCommand", "PurifyCommand", "ValgrindCommand", "BoundsCheckerCommand" }) {
    std::string value = d->GetPruvoConfiguration(key);
    if (!value.empty() && plsys::SystemTools::FileExists(value.c_str())) {
      // Started without a shell (and quoted word by word in a batch line): kept as it names
      // the file, so that a blank in it stays a blank.
      this->MemoryTester = value;
      break;
    }
    // This is the last key of the list, so arriving here with it means that none of the four named
    // an existing file. Another key added at the end must be named here as well.
    if (std::strcmp(key, "BoundsCheckerCommand") == 0) {
      plPruvoLog(d,
                 WARNING,
                 "Memory checker (MemoryCheckCommand) not set, or cannot find the specified "
                 "program."
                   << std::endl);
      return false;
    }
  }
  std::string& tester = this->MemoryTester;
  if (tester.size() >= 2 && tester.front() == '"' && tester.back() == '"') {
    tester = tester.substr(1, tester.size() - 2);
  }
  std::string options = d->GetPruvoConfiguration("MemoryCheckCommandOptions");
  // The Valgrind key is only a fallback: it is read when the general options are empty, whichever
  // tester was chosen.
  if (options.empty()) {
    options = d->GetPruvoConfiguration("ValgrindCommandOptions");
  }
  // Cleared first because the branches below append to the list, and a second call would otherwise
  // repeat the options of the first.
  this->MemoryTesterOptions.clear();
  for (const plsys::String& word : plSystemTools::ParseArguments(options.c_str())) {
    this->MemoryTesterOptions.push_back(word);
  }
  this->MemoryTesterOutputFile = d->GetBinaryDir() + "/Testing/Temporary/MemoryChecker.log";
  // The style is taken from the text of the path, with case respected and in this order, so the
  // first word found decides. The style then selects the reader of the output, the name in the XML
  // and the parallel level.
  if (tester.find("valgrind") != std::string::npos) {
    this->MemoryTesterStyle = VALGRIND;
    // The defaults apply only when the configuration gave no options. A single configured option
    // replaces the whole set, while the suppression file below is added in either case.
    if (this->MemoryTesterOptions.empty()) {
      this->MemoryTesterOptions = { "-q",
                                    "--tool=memcheck",
                                    "--leak-check=yes",
                                    "--show-reachable=yes",
                                    "--workaround-gcc296-bugs=yes",
                                    "--num-callers=50" };
    }
    std::string supp = d->GetPruvoConfiguration("MemoryCheckSuppressionFile");
    if (!supp.empty()) {
      // A suppression file that is named but absent stops the run, as the tester would otherwise
      // be started with an option pointing at nothing.
      if (!plsys::SystemTools::FileExists(supp.c_str())) {
        plPruvoLog(
          d, ERROR_MESSAGE, "Cannot find memory checker suppression file: " << supp << std::endl);
        return false;
      }
      this->MemoryTesterOptions.push_back("--suppressions=" + supp);
    }
  } else if (tester.find("purify") != std::string::npos) {
    this->MemoryTesterStyle = PURIFY;
    // Purify is told to write its report to the file that AppendReportFile reads after the test,
    // so both must use MemoryTesterOutputFile.
    this->MemoryTesterOptions.push_back("-log-file=" + this->MemoryTesterOutputFile);
  } else if (tester.find("BC") != std::string::npos) {
    this->MemoryTesterStyle = BOUNDS_CHECKER;
    // The XML report goes to the common output file, where AppendReportFile picks it up. The
    // second file is remembered so that PostProcessBoundsCheckerTest can remove both after each
    // test.
    this->BoundsCheckerXMLFile = this->MemoryTesterOutputFile;
    this->BoundsCheckerDPBDFile = d->GetBinaryDir() + "/Testing/Temporary/MemoryChecker.DPbd";
    for (const std::string& o : { std::string("/B"),
                                  this->BoundsCheckerDPBDFile,
                                  std::string("/X"),
                                  this->BoundsCheckerXMLFile,
                                  std::string("/M") }) {
      this->MemoryTesterOptions.push_back(o);
    }
  } else {
    plPruvoLog(d, ERROR_MESSAGE, "Do not understand memory checker: " << tester << std::endl);
    return false;
  }
  // GenerateVoskOutput adds to these totals, so they must start from zero for each run.
  std::fill(
    std::begin(this->MemoryTesterGlobalResults), std::end(this->MemoryTesterGlobalResults), 0);
  return true;
}

// Writes the names of all tests first, then details for those with defects or a status other than
// COMPLETED, and last the defect types seen in the run. Nothing is written or counted when no XML
// is wanted.
void plPruvoMemCheckHandler::GenerateVoskOutput(std::ostream& os)
{
  plPruvo* d = this->TestDriver;
  if (!d->GetProduceXML()) {
    return;
  }
  d->StartXML(os, this->AppendMode);
  int style = this->MemoryTesterStyle;
  os << "<DynamicAnalysis Checker=\"" << CheckerNames[style >= 0 && style <= 3 ? style : 0] << "\">"
     << std::endl
     << "\t<StartDateTime>" << this->StartTimeText << "</StartDateTime>\n"
     << "\t<StartTestTime>" << this->StartTimeSeconds << "</StartTestTime>\n"
     << "\t<TestList>\n";
  for (const plPruvoTestResult& r : this->ResultList) {
    os << "\t\t<Test>" << plXMLSafe(d->GetShortPathToFile((r.Path + "/" + r.Name).c_str()))
       << "</Test>" << std::endl;
  }
  os << "\t</TestList>\n";
  plPruvoLog(d, HANDLER_OUTPUT, "-- Processing memory checking output: ");
  // Spaces the progress marks. With 40 results the step is 4, and if each is reported a mark comes
  // at i = 1, 5, 9 and so on up to 37, ten in all. Below ten results the step is 0, and each
  // reported result after index 0 prints a mark.
  size_t step = this->ResultList.size() / 10;
  size_t position = 0;
  for (size_t i = 0; i < this->ResultList.size(); ++i) {
    plPruvoTestResult& r = this->ResultList[i];
    std::string log;
    // Left unset here because ProcessMemCheckOutput zeroes the array before any reader counts in
    // it.
    int counts[NO_MEMORY_FAULT];
    bool clean = this->ProcessMemCheckOutput(r.Output, log, counts);
    // A test that failed without a memory defect is still written, with empty results. Skipping
    // the others loses nothing from the totals, since a clean result has zero counts.
    if (clean && r.Status == COMPLETED) {
      continue;
    }
    CleanTestOutput(log, static_cast<size_t>(this->FailedOutputLimit));
    this->WriteTestResultHeader(os, r);
    os << "\t\t<Results>" << std::endl;
    for (int t = 0; t < NO_MEMORY_FAULT; ++t) {
      if (counts[t]) {
        os << "\t\t\t<Defect type=\"" << ResultLongStrings[t] << "\">" << counts[t] << "</Defect>"
           << std::endl;
      }
      this->MemoryTesterGlobalResults[t] += counts[t];
    }
    // The log goes out without another escape. The Valgrind and Purify readers have already
    // escaped the lines and put bold tags around the defect codes, and escaping again would turn
    // those tags into visible text.
    os << "\t\t</Results>\n"
       << "\t<Log>\n"
       << log << std::endl
       << "\t</Log>\n";
    this->WriteTestResultFooter(os, r);
    if (position < i) {
      plPruvoLog(d, HANDLER_OUTPUT, "#");
      position += step;
    }
  }
  plPruvoLog(d, HANDLER_OUTPUT, std::endl << "Memory checking results:" << std::endl);
  os << "\t<DefectList>" << std::endl;
  for (int t = 0; t < NO_MEMORY_FAULT; ++t) {
    if (this->MemoryTesterGlobalResults[t]) {
      os << "\t\t<Defect Type=\"" << ResultLongStrings[t] << "\"/>" << std::endl;
      plPruvoLog(d,
                 HANDLER_OUTPUT,
                 ResultLongStrings[t] << " - " << this->MemoryTesterGlobalResults[t] << std::endl);
    }
  }
  os << "\t</DefectList>" << std::endl
     << "\t<EndDateTime>" << this->EndTimeText << "</EndDateTime>" << std::endl
     << "\t<EndTestTime>" << this->EndTimeSeconds << "</EndTestTime>" << std::endl
     << "<ElapsedMinutes>" << static_cast<int>(this->TestingDuration / 6.0) / 10.0
     << "</ElapsedMinutes>" << std::endl
     << "</DynamicAnalysis>" << std::endl;
  d->EndXML(os);
}

// Returns true when the reader for the current style counted no defect. The results array must
// have room for NO_MEMORY_FAULT counts.
bool plPruvoMemCheckHandler::ProcessMemCheckOutput(const std::string& str,
                                                   std::string& log,
                                                   int* results)
{
  // Zeroed once for all styles, so the readers only need to increment.
  std::fill(results, results + NO_MEMORY_FAULT, 0);
  switch (this->MemoryTesterStyle) {
    case VALGRIND:
      return this->ProcessMemCheckValgrindOutput(str, log, results);
    case PURIFY:
      return this->ProcessMemCheckPurifyOutput(str, log, results);
    case BOUNDS_CHECKER:
      return this->ProcessMemCheckBoundsCheckerOutput(str, log, results);
    default:
      break;
  }
  log = str;
  return true;
}

// Tags and counts the lines that begin with a process number between double equal signs, and puts
// them ahead of the test's own output in the log. The test's lines are held back by index, so each
// group keeps its order.
bool plPruvoMemCheckHandler::ProcessMemCheckValgrindOutput(const std::string& str,
                                                           std::string& log,
                                                           int* results)
{
  // The number beside each pattern is a position in ResultStrings and ResultLongStrings. For
  // example, a line "==123== Invalid read of size 4" matches the entry with 21, is marked UMR in
  // the log and is reported as Uninitialized Memory Read. Inserting a name into those tables means
  // renumbering here.
  static const std::pair<const char*, int> patterns[] = {
    { "== .*Invalid free\\(\\) / delete / delete\\[\\]", 6 },
    { "== .*Mismatched free\\(\\) / delete / delete \\[\\]", 7 },
    { "== .*[0-9][0-9]* bytes in [0-9][0-9]* blocks are definitely lost in loss record "
      "[0-9][0-9]* of [0-9]",
      14 },
    { "== .*[0-9][0-9]* \\([0-9]*,?[0-9]* direct, [0-9]*,?[0-9]* indirect\\) bytes in "
      "[0-9][0-9]* blocks are definitely lost in loss record [0-9][0-9]* of [0-9]",
      14 },
    { "== .*Syscall param .* contains unaddressable byte\\(s\\)", 18 },
    { "== .*[0-9][0-9]* bytes in [0-9][0-9]* blocks are possibly lost in loss record "
      "[0-9][0-9]* of [0-9]",
      15 },
    { "== .*[0-9][0-9]* bytes in [0-9][0-9]* blocks are still reachable in loss record "
      "[0-9][0-9]* of [0-9]",
      15 },
    { "== .*Conditional jump or move depends on uninitialised value\\(s\\)", 20 },
    { "== .*Use of uninitialised value of size [0-9][0-9]*", 21 },
    { "== .*Invalid read of size [0-9][0-9]*", 21 },
    { "== .*Jump to the invalid address ", 21 },
    { "== .*Syscall param .* contains uninitialised or unaddressable byte\\(s\\)", 21 },
    { "== .*Syscall param .* uninitialised", 21 },
    { "== .*Invalid write of size [0-9]", 12 },
    { "== .*pthread_mutex_unlock: mutex is locked by a different thread", 0 },
  };
  std::vector<plsys::RegularExpression> compiled;
  // Compiled in table order, so that the same index finds the expression and its defect type.
  for (const auto& p : patterns) {
    compiled.emplace_back(p.first);
  }
  plsys::RegularExpression valgrindLine("^==[0-9][0-9]*==");
  // Either the marker word anywhere in the test's output or a limit of 0 turns the truncation off.
  bool unlimited =
    str.find("PRUVO_FULL_OUTPUT") != std::string::npos || this->FailedOutputLimit == 0;
  std::vector<std::string> lines;
  plsys::SystemTools::Split(str.c_str(), lines);
  plPruvo* d = this->TestDriver;
  plPruvoLog(d, DEBUG, "Start test: " << lines.size() << std::endl);
  double start = plsys::SystemTools::GetTime();
  std::ostringstream ostr;
  std::vector<size_t> other;
  size_t size = 0;
  int defects = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    plPruvoLog(d, DEBUG, "test line " << line << std::endl);
    if (!valgrindLine.find(line)) {
      other.push_back(i);
      continue;
    }
    plPruvoLog(d, DEBUG, "valgrind  line " << line << std::endl);
    for (size_t p = 0; p < compiled.size(); ++p) {
      if (compiled[p].find(line)) {
        int type = patterns[p].second;
        ostr << "<b>" << ResultStrings[type] << "</b> ";
        results[type]++;
        defects++;
        // The first matching pattern ends the search, so a line counts as one defect at most even
        // if later patterns match it too.
        break;
      }
    }
    // Valgrind lines use up the limit but are not cut themselves; only the test's own lines below
    // can be dropped.
    size += line.size();
    ostr << plXMLSafe(line) << std::endl;
  }
  for (size_t i : other) {
    size += lines[i].size();
    std::string escaped = plXMLSafe(lines[i]).str();
    plPruvoLog(d, DEBUG, "before xml safe " << lines[i] << std::endl);
    plPruvoLog(d, DEBUG, "after  xml safe " << escaped << std::endl);
    ostr << escaped << std::endl;
    // Checked after the line is written, so the line that crosses the limit is kept. With a limit
    // of 100 and 80 characters of Valgrind lines, test lines of 15 and 10 characters reach 95 and
    // 105: both are kept, and the rest is replaced by the notice.
    if (!unlimited && size > static_cast<size_t>(this->FailedOutputLimit)) {
      ostr << "....\n"
           << "Test Output for this test has been truncated see testing machine logs for full "
              "output,\n"
           << "or put PRUVO_FULL_OUTPUT in the output of this test program.\n";
      break;
    }
  }
  plPruvoLog(d, DEBUG, "End test (elapsed: " << plsys::SystemTools::GetTime() - start << std::endl);
  log = ostr.str();
  return defects == 0;
}

bool plPruvoMemCheckHandler::ProcessMemCheckPurifyOutput(const std::string& str,
                                                         std::string& log,
                                                         int* results)
{
  // Matches a severity letter in brackets followed by a code of at least three capitals and a
  // colon. In "[E] UMR: text" the group holds UMR, which the search below finds at position 21.
  plsys::RegularExpression report("^\\[[WEI]\\] ([A-Z][A-Z][A-Z][A-Z]*): ");
  std::vector<std::string> lines;
  plsys::SystemTools::Split(str.c_str(), lines);
  std::ostringstream ostr;
  int defects = 0;
  for (const std::string& line : lines) {
    if (report.find(line)) {
      std::string code = report.group_text(1);
      int type = 0;
      // Stops at the matching code or at the closing null, which marks the code as unknown.
      while (ResultStrings[type] && code != ResultStrings[type]) {
        ++type;
      }
      if (ResultStrings[type]) {
        ostr << "<b>" << ResultStrings[type] << "</b> ";
        results[type]++;
        defects++;
      } else {
        // An unknown code is logged and noted in the output but not counted, so by itself it does
        // not make the result count as defective.
        plPruvoLog(
          this->TestDriver, ERROR_MESSAGE, "Unknown Purify memory fault: " << code << std::endl);
        ostr << "*** Unknown Purify memory fault: " << code << std::endl;
      }
    }
    ostr << plXMLSafe(line) << std::endl;
  }
  log = ostr.str();
  return defects == 0;
}

bool plPruvoMemCheckHandler::ProcessMemCheckBoundsCheckerOutput(const std::string& str,
                                                                std::string& log,
                                                                int* results)
{
  log.clear();
  double start = plsys::SystemTools::GetTime();
  std::vector<std::string> lines;
  plsys::SystemTools::Split(str.c_str(), lines);
  plPruvoLog(this->TestDriver, DEBUG, "Start test: " << lines.size() << std::endl);
  size_t first = 0;
  // Skips the test's own output. If the marker is missing, first ends at the number of lines, the
  // loop below does not run, and the result has no defects.
  while (first < lines.size() && lines[first] != BoundsCheckerMarker) {
    ++first;
  }
  plBoundsCheckerParser parser(this->TestDriver);
  parser.InitializeParser();
  for (size_t i = first + 1; i < lines.size(); ++i) {
    if (lines[i].find("TargetArgs=") != std::string::npos) {
      continue;
    }
    // With its line end, so that a tag or attribute broken over lines stays well-formed.
    std::string chunk = lines[i] + "\n";
    // A chunk that the parser rejects is logged and the loop goes on, so errors collected by the
    // parser are still counted afterwards.
    if (!parser.ParseChunk(chunk.c_str(), chunk.size())) {
      plPruvoLog(this->TestDriver, ERROR_MESSAGE, "Error in ParseChunk: " << lines[i] << std::endl);
    }
  }
  int defects = 0;
  // The parser gives one defect type per error found, and each is used directly as a position in
  // results.
  for (int type : parser.GetErrors()) {
    results[type]++;
    defects++;
  }
  plPruvoLog(this->TestDriver,
             DEBUG,
             "End test (elapsed: " << plsys::SystemTools::GetTime() - start << std::endl);
  if (defects) {
    log = parser.GetLog();
    return false;
  }
  return true;
}

// Adds head and then the tester's report to the output of the test. When the file is missing or
// cannot be opened it logs an error and returns false with the output unchanged, so head never
// stands there without a report having been opened.
bool plPruvoMemCheckHandler::AppendReportFile(plPruvoTestResult& result, const char* head)
{
  const std::string& file = this->MemoryTesterOutputFile;
  if (!plsys::SystemTools::FileExists(file.c_str())) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Cannot find memory tester output file: " << file << std::endl);
    return false;
  }
  std::ifstream ifs(file.c_str());
  if (!ifs) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Cannot read memory tester output file: " << file << std::endl);
    return false;
  }
  result.Output += head;
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(ifs, line)) {
    result.Output += line;
    // Puts back the line end that reading by line removes, as the readers split the output into
    // lines again.
    result.Output += "\n";
  }
  return true;
}

void plPruvoMemCheckHandler::PostProcessPurifyTest(plPruvoTestResult& result)
{
  plPruvoLog(this->TestDriver,
             HANDLER_VERBOSE_OUTPUT,
             "PostProcessPurifyTest for : " << result.Name << std::endl);
  // No marker is needed, because the Purify reader recognizes report lines by their form. A
  // failure has already been logged and leaves the result as it was.
  this->AppendReportFile(result, "");
}

void plPruvoMemCheckHandler::PostProcessBoundsCheckerTest(plPruvoTestResult& result)
{
  plPruvoLog(this->TestDriver,
             HANDLER_VERBOSE_OUTPUT,
             "PostProcessBoundsCheckerTest for : " << result.Name << std::endl);
  std::string head = std::string(BoundsCheckerMarker) + "\n";
  // Without a report there is nothing for the reader, and the removal below is skipped too.
  if (!this->AppendReportFile(result, head.c_str())) {
    return;
  }
  plsys::SystemTools::Delay(1000);
  // Both files have fixed names shared by the tests of the run. If they stayed, a following test
  // whose tester wrote no report would be given this one.
  for (const std::string* file : { &this->BoundsCheckerDPBDFile, &this->BoundsCheckerXMLFile }) {
    plsys::SystemTools::RemoveFile(file->c_str());
    plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Remove: " << *file << std::endl);
  }
}

int plPruvoMemCheckHandler::GetParallelLevel()
{
  // These two styles write to one fixed report file, which tests running side by side would
  // overwrite or mix up. Valgrind's lines are read from each test's own output, so the base class
  // level can stand.
  if (this->MemoryTesterStyle == PURIFY || this->MemoryTesterStyle == BOUNDS_CHECKER) {
    return 1;
  }
  return this->plPruvoTestHandler::GetParallelLevel();
}
