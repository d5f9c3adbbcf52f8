/*
 * Takes one test through start, output and verdict. StartTest fills TestResult with failure
 * defaults, works out the command and time limit and forks the child; repeated CheckOutput calls
 * then gather ProcessOutput until the child is done, and EndTest judges it, writes the log and
 * adds the result to the handler's ResultList. EndTest reads TestProcess, so it needs a StartTest
 * that created one, if only an idle one. When IsStopTimePassed is true, StartTest has returned
 * before that and EndTest must not be called.
 */
#include "Pruvo/plPruvoRunTest.h"

#include "Pruvo/plProcess.h"
#include "Pruvo/plPruvoMemCheckHandler.h"
#include "hosys/Base64.h"
#include "hosys/SystemTools.h"
#include "hosys/WorkingDirectory.h"
#include "plCurlLibrary.h"
#include "plSystemTools.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

const char* const Dashes = "----------------------------------------------------------";

// Console columns are as wide as the count they show, at most three.
int Width(size_t n)
{
  return n < 10 ? 1 : (n < 100 ? 2 : 3);
}

std::string SecondsText(double seconds)
{
  char buf[64];
  // The number is padded to six characters so that times line up: 1.5 becomes "  1.50 sec".
  std::snprintf(buf, sizeof(buf), "%6.2f sec", seconds);
  return buf;
}

// Why a test cannot start in `dir`, naming it; empty when it can.  The child's own failure to
// enter it would only leave the test not run, without a word.
std::string WorkingDirectoryProblem(const std::string& dir)
{
  struct stat st;
  bool found = stat(dir.c_str(), &st) == 0;
  if (!found && errno == ENOENT) {
    return "Working directory does not exist: " + dir;
  }
  if (found && !S_ISDIR(st.st_mode)) {
    return "Working directory is not a directory: " + dir;
  }
  // Execute permission on a directory is what allows a process to enter it. The errno shown comes
  // from stat if that failed, otherwise from access.
  if (!found || access(dir.c_str(), X_OK) != 0) {
    return "Cannot change to working directory " + dir + ": " + std::strerror(errno);
  }
  return std::string();
}

} // namespace

plPruvoRunTest::plPruvoRunTest(plPruvoTestHandler* handler)
  : TestHandler(handler)
  , Driver(handler->GetTestDriver())
{
}

plPruvoRunTest::~plPruvoRunTest() = default;

void plPruvoRunTest::Kill()
{
  // A second call does nothing. The first needs a TestProcess, so the test must have been started.
  if (!this->Killed) {
    this->Killed = true;
    this->TestProcess->Kill();
  }
}

bool plPruvoRunTest::CheckOutput(double timeout)
{
  double deadline = plProcess::Now() + timeout;
  // Only the extra-verbose log looks at single lines; otherwise whole blocks are appended.
  bool echo = this->Driver->GetExtraVerbose() || this->Driver->GetDebug();
  // At least one poll, also when there is no time to wait.
  for (double left = timeout; left >= 0; left = deadline - plProcess::Now()) {
    size_t old = this->ProcessOutput.size();
    int p = this->TestProcess->GetNextOutput(this->ProcessOutput, left);
    if (p == plsysProcessPipe::None) {
      return false;
    }
    // Neither output nor the end of the child: the waiting time is over, and the test is reported
    // as still running.
    if (p != plsysProcessPipe::STDOUT && p != plsysProcessPipe::STDERR) {
      break;
    }
    for (size_t at = old, end; echo && at < this->ProcessOutput.size(); at = end + 1) {
      end = this->ProcessOutput.find('\n', at);
      plPruvoLog(this->Driver,
                 HANDLER_VERBOSE_OUTPUT,
                 this->Index << ": " << this->ProcessOutput.substr(at, end - at) << std::endl);
    }
  }
  return true;
}

void plPruvoRunTest::CompressOutput()
{
  const std::string& in = this->ProcessOutput;
  // A single deflate call with Z_FINISH succeeds only if the whole stream fits, so the buffer is
  // made a little larger than the input for data that does not shrink: 500 bytes of output get a
  // buffer of 513, and empty output gets 13.
  std::vector<unsigned char> out(static_cast<size_t>(in.size() * 1.001 + 13.0));
  z_stream strm{};
  if (deflateInit(&strm, -1) != Z_OK) {
    return;
  }
  strm.avail_in = static_cast<uInt>(in.size());
  strm.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  strm.avail_out = static_cast<uInt>(out.size());
  strm.next_out = out.data();
  int ret = deflate(&strm, Z_FINISH);
  if (ret != Z_STREAM_END) {
    deflateEnd(&strm);
    plPruvoLog(this->Driver,
               ERROR_MESSAGE,
               "Error during output compression. Sending uncompressed output." << std::endl);
    return;
  }
  deflateEnd(&strm);
  // Base64 turns 3 bytes into 4 characters, and half as much again plus 8 leaves room for the
  // padding: 100 bytes become 136 characters in a buffer of 158.
  std::vector<unsigned char> encoded(strm.total_out * 3 / 2 + 8);
  size_t n = plsysBase64_Encode(out.data(), strm.total_out, encoded.data(), 1);
  this->CompressedOutput.append(reinterpret_cast<char*>(encoded.data()), n);
  // The ratio counts the deflated bytes before Base64: 40 bytes from 100 give 0.4. Empty output,
  // like a failed compression, leaves the initial 2.0, which makes EndTest store the plain text.
  if (!in.empty()) {
    this->CompressionRatio = double(strm.total_out) / double(in.size());
  }
}

bool plPruvoRunTest::EndTest(size_t completed, size_t total, bool started)
{
  // This has to come before VoskProcessing and CleanTestOutput, which change ProcessOutput; the
  // compressed copy therefore holds the output as the test wrote it. The log block written next
  // gets the full text for the same reason.
  if (this->Driver->ShouldCompressTestOutput()) {
    this->CompressOutput();
  }
  this->WriteLogOutputTop(completed, total);
  plPruvoTestHandler::plPruvoTestProperties& props = *this->TestProperties;
  std::string reason;
  bool forceFail = false;
  if (!props.PassRegularExpressions.empty()) {
    bool found = false;
    for (auto& p : props.PassRegularExpressions) {
      if (p.first.find(this->ProcessOutput)) {
        found = true;
        reason = "Required regular expression found.";
      }
    }
    if (!found) {
      reason = "Required regular expression not found.";
      forceFail = true;
    }
    // The reason lists all the pass patterns, one per line, whether or one of them matched or none
    // did.
    reason += "Regex=[";
    for (const auto& p : props.PassRegularExpressions) {
      reason += p.second;
      reason += "\n";
    }
    reason += "]";
  }
  // A fail pattern outweighs a pass pattern that was found and replaces its reason. If several
  // match, the last one is reported.
  for (auto& p : props.FailRegularExpressions) {
    if (p.first.find(this->ProcessOutput)) {
      reason = "Error regular expression found in output. Regex=[" + p.second + "]";
      forceFail = true;
    }
  }
  bool toConsole = false;
  // A test that did not start is given the Error state, which leads to the "Not Run" branch at the
  // end. That branch sets no status, so the one chosen by StartTest or NotRun stays.
  int state = started ? this->TestProcess->GetProcessStatus() : plsysProcessState::Error;
  int exitValue = this->TestProcess->GetExitValue();
  plPruvoTestHandler::plPruvoTestResult& r = this->TestResult;
  std::ostringstream verdict;
  if (state == plsysProcessState::Exited) {
    // With pass patterns the exit value no longer matters: exit value 3 with a match is a success.
    // Without them only 0 is.
    bool success = !forceFail && (exitValue == 0 || !props.PassRegularExpressions.empty());
    // WillFail turns the verdict round: exit value 1 without patterns gives success false, which
    // differs from WillFail true, so the test passes. A forced failure is turned round in the same
    // way.
    if (success != props.WillFail) {
      r.Status = plPruvoTestHandler::COMPLETED;
      verdict << "   Passed  ";
    } else {
      r.Status = plPruvoTestHandler::FAILED;
      verdict << "***Failed  " << reason;
      toConsole = this->Driver->GetOutputTestOutputOnTestFailure();
    }
  } else if (state == plsysProcessState::Expired) {
    verdict << "***Timeout ";
    r.Status = plPruvoTestHandler::TIMEOUT;
    toConsole = this->Driver->GetOutputTestOutputOnTestFailure();
  } else if (state == plsysProcessState::Exception || state == plsysProcessState::Killed) {
    toConsole = this->Driver->GetOutputTestOutputOnTestFailure();
    verdict << "***Exception: ";
    // A test that pruvo ended on its own interrupt reads as interrupted.
    int exception = state == plsysProcessState::Killed ? int(plsysProcessException::Interrupt)
                                                       : this->TestProcess->GetExitException();
    switch (exception) {
      case plsysProcessException::Fault:
        verdict << "SegFault";
        r.Status = plPruvoTestHandler::SEGFAULT;
        break;
      case plsysProcessException::Illegal:
        verdict << "Illegal";
        r.Status = plPruvoTestHandler::ILLEGAL;
        break;
      case plsysProcessException::Interrupt:
        verdict << "Interrupt";
        r.Status = plPruvoTestHandler::INTERRUPT;
        break;
      case plsysProcessException::Numerical:
        verdict << "Numerical";
        r.Status = plPruvoTestHandler::NUMERICAL;
        break;
      default:
        verdict << "Other";
        r.Status = plPruvoTestHandler::OTHER_FAULT;
    }
  } else {
    verdict << "***Not Run ";
  }
  bool passed = r.Status == plPruvoTestHandler::COMPLETED;
  std::string timeText = SecondsText(this->TestProcess->GetTotalTime());
  plPruvoLog(this->Driver, HANDLER_OUTPUT, verdict.str() << timeText << "\n");
  if (toConsole) {
    plPruvoLog(this->Driver, HANDLER_OUTPUT, this->ProcessOutput << std::endl);
  }
  std::ostream* log = this->TestHandler->LogStream;
  *log << "Test time = " << timeText << std::endl;

  {
    plsys::WorkingDirectory cwd;
    cwd.Change(props.WorkingDirectory);
    // This must run before the output is shortened below, which could cut a measurement block in
    // two.
    this->VoskProcessing();
  }

  // Memory-check output is left at its full length, and a test that never started has only its
  // short reason as output.
  if (!this->TestHandler->MemoryCheckMode && started) {
    plPruvoTestHandler::CleanTestOutput(
      this->ProcessOutput,
      static_cast<size_t>(passed ? this->TestHandler->PassedOutputLimit
                                 : this->TestHandler->FailedOutputLimit));
  }
  r.Reason = reason;
  this->WriteLogOutputBottom();
  if (started) {
    // The compressed copy is stored only when deflating made the output smaller. OutputCompressed
    // has to agree with the text chosen, since it is what tells the two forms apart.
    bool compress = this->CompressionRatio < 1.0 && this->Driver->ShouldCompressTestOutput();
    r.Output = compress ? this->CompressedOutput : this->ProcessOutput;
    r.OutputCompressed = compress;
    r.ExitValue = exitValue;
    r.CompletionStatus = "Completed";
    r.ExecutionTime = this->TestProcess->GetTotalTime();
    // Both calls work on TestResult: the memory-check handler is given it with its output filled
    // in, and the cost needs the execution time. They therefore follow the assignments above and
    // come before the result is added to the list.
    this->MemCheckPostProcess();
    this->ComputeWeightedCost();
  }
  this->TestHandler->ResultList.push_back(r);
  // The process can go only now, as its total time is read up to this point, also by
  // WriteLogOutputBottom.
  this->TestProcess.reset();
  return passed;
}

void plPruvoRunTest::WriteLogOutputBottom()
{
  std::ostream& log = *this->TestHandler->LogStream;
  const plPruvoTestHandler::plPruvoTestResult& r = this->TestResult;
  log << Dashes << std::endl;
  // Only a completed test reads as passed: one that never ran did not pass.
  bool passed = r.Status == plPruvoTestHandler::COMPLETED;
  if (!r.Reason.empty()) {
    log << (passed ? "Test Pass Reason" : "Test Fail Reason") << ":\n" << r.Reason << "\n";
  } else {
    log << (passed ? "Test Passed.\n" : "Test Failed.\n");
  }
  const std::string& name = this->TestProperties->Name;
  double t = this->TestProcess ? this->TestProcess->GetTotalTime() : 0;
  int secs = static_cast<int>(t);
  char elapsed[64];
  // Fractions of a second are cut off: 3725.9 seconds are shown as 01:02:05.
  std::snprintf(
    elapsed, sizeof(elapsed), "%02d:%02d:%02d", secs / 3600, (secs / 60) % 60, secs % 60);
  log << "\"" << name << "\" end time: " << this->Driver->CurrentTime() << std::endl
      << "\"" << name << "\" time elapsed: " << elapsed << std::endl
      << Dashes << std::endl
      << std::endl;
}

void plPruvoRunTest::VoskProcessing()
{
  std::string& out = this->ProcessOutput;
  // The plain text search spares output without measurements the regular expressions.
  if (out.empty() || out.find("<VoskMeasurement") == std::string::npos) {
    return;
  }
  if (!this->TestHandler->MeasurementBlockPattern.find(out)) {
    return;
  }
  // The block is copied out first, because the loop below removes measurements from the same
  // output.
  std::string block = this->TestHandler->MeasurementBlockPattern.group_text(1);
  while (this->TestHandler->MeasurementPattern.find(out)) {
    std::string tag = this->TestHandler->MeasurementPattern.group_text(1);
    // The search starts again from the top each time, so the loop ends only because the text found
    // is removed here.
    plsys::SystemTools::ReplaceString(out, tag.c_str(), "");
  }
  this->TestResult.RegressionImages = this->TestHandler->GenerateRegressionImages(block);
}

void plPruvoRunTest::MemCheckPostProcess()
{
  if (!this->TestHandler->MemoryCheckMode) {
    return;
  }
  plPruvoLog(this->Driver,
             HANDLER_VERBOSE_OUTPUT,
             this->Index << ": process test output now: " << this->TestProperties->Name << " "
                         << this->TestResult.Name << std::endl);
  // Only the memory-check step sets the memory-check flag.
  auto* handler = static_cast<plPruvoMemCheckHandler*>(this->TestHandler);
  if (handler->GetMemoryTesterStyle() == plPruvoMemCheckHandler::BOUNDS_CHECKER) {
    handler->PostProcessBoundsCheckerTest(this->TestResult);
  } else if (handler->GetMemoryTesterStyle() == plPruvoMemCheckHandler::PURIFY) {
    handler->PostProcessPurifyTest(this->TestResult);
  }
}

void plPruvoRunTest::ComputeWeightedCost()
{
  // Only a passed test changes the average; the time of a failed or timed-out run says little
  // about the usual cost.
  if (this->TestResult.Status != plPruvoTestHandler::COMPLETED) {
    return;
  }
  plPruvoTestHandler::plPruvoTestProperties& p = *this->TestProperties;
  double prev = p.PastRunCount * double(p.Cost);
  // Running mean over the passed runs: a cost of 4 after 3 runs and a new time of 8 seconds give
  // (12 + 8) / 4 = 5. With no earlier runs the new time becomes the cost.
  p.Cost = static_cast<float>((prev + this->TestResult.ExecutionTime) / (p.PastRunCount + 1.0));
  p.PastRunCount++;
}

bool plPruvoRunTest::NotStarted(const std::string& text)
{
  // An idle process stands in for the child, because EndTest asks TestProcess for its exit value
  // and total time even when nothing was started.
  this->TestProcess.reset(new plProcess);
  *this->TestHandler->LogStream << text << std::endl;
  plPruvoLog(this->Driver, ERROR_MESSAGE, text << std::endl);
  this->TestResult.Output = text;
  return false;
}

bool plPruvoRunTest::NotRun(const std::string& text)
{
  // NotStarted logs the text and makes it the output; the fields set afterwards replace the
  // "Failed to start" and BAD_COMMAND defaults from StartTest.
  this->NotStarted(text);
  this->TestResult.FullCommandLine.clear();
  this->TestResult.CompletionStatus = "Not Run";
  this->TestResult.Status = plPruvoTestHandler::NOT_RUN;
  return false;
}

bool plPruvoRunTest::StartTest(size_t total)
{
  plPruvoTestHandler::plPruvoTestProperties& p = *this->TestProperties;
  plPruvoLog(this->Driver,
             HANDLER_OUTPUT,
             std::setw(2 * Width(total) + 8)
               << "Start " << std::setw(Width(size_t(this->TestHandler->LargestTestIndex)))
               << p.Index << ": " << p.Name << std::endl);
  // This comes before the checks below, so that ActualCommand can be tested and the command line
  // is known even if the start fails.
  this->ComputeArguments();
  plPruvoTestHandler::plPruvoTestResult& r = this->TestResult;
  r.Properties = &p;
  r.ExecutionTime = 0;
  r.OutputCompressed = false;
  r.ExitValue = -1;
  // These values describe a failed start. They remain in the result if the test gets no further,
  // and EndTest replaces them once the child has run.
  r.CompletionStatus = "Failed to start";
  r.Status = plPruvoTestHandler::BAD_COMMAND;
  r.TestIndex = p.Index;
  r.Name = p.Name;
  r.Path = p.WorkingDirectory;
  for (const std::string& file : p.RequiredFiles) {
    if (!plsys::SystemTools::FileExists(file.c_str())) {
      return this->NotRun("Unable to find required file: " + file);
    }
  }
  if (this->ActualCommand.empty()) {
    return this->NotRun("Unable to find executable: " + p.Arguments[1]);
  }
  this->StartTime = this->Driver->CurrentTime();
  double timeout = this->ResolveTimeout();
  // Nothing is logged or recorded for this test here; the caller learns the cause from
  // IsStopTimePassed.
  if (this->StopTimePassed) {
    return false;
  }
  if (!p.WorkingDirectory.empty()) {
    std::string problem = WorkingDirectoryProblem(p.WorkingDirectory);
    if (!problem.empty()) {
      return this->NotStarted(problem);
    }
  }
  return this->ForkProcess(timeout, p.TimeoutSet, &p.Environment);
}

void plPruvoRunTest::ComputeArguments()
{
  plPruvoTestHandler::plPruvoTestProperties& p = *this->TestProperties;
  // Element 0 is skipped and element 1 is the program, so the list needs at least two entries. For
  // the elements x, app, -v a normal run executes app with -v. A memory check executes the
  // checker, and the full path of app is written back into the test's properties and passed on as
  // an argument, followed by -v.
  auto arg = p.Arguments.begin() + 1;
  if (this->TestHandler->MemoryCheckMode) {
    this->ActualCommand = this->TestHandler->GetMemoryCheckerCommand();
    *arg = this->TestHandler->FindTheExecutable(arg->c_str());
  } else {
    this->ActualCommand = this->TestHandler->FindTheExecutable(arg->c_str());
    ++arg;
  }
  std::string shown = plSystemTools::ConvertToOutputPath(this->ActualCommand.c_str());
  // Arguments added here come ahead of the test's own, which a checker command needs: its options
  // must precede the program it runs.
  this->TestHandler->GenerateTestCommand(this->Arguments);
  for (const std::string& a : this->Arguments) {
    shown += " \"" + a + "\"";
  }
  for (; arg != p.Arguments.end(); ++arg) {
    // The quotes are for display only; the child receives the bare argument.
    shown += " \"" + *arg + "\"";
    this->Arguments.push_back(*arg);
  }
  this->TestResult.FullCommandLine = shown;
  plPruvoLog(this->Driver,
             HANDLER_VERBOSE_OUTPUT,
             std::endl
               << this->Index << ": " << (this->TestHandler->MemoryCheckMode ? "MemCheck" : "Test")
               << " command: " << shown << std::endl);
}

double plPruvoRunTest::ResolveTimeout()
{
  double timeout = this->TestProperties->Timeout;
  const std::string& stop = this->Driver->GetStopTime();
  if (stop.empty()) {
    return timeout;
  }
  time_t now = std::time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  // The zone's real offset, also for zones that are not whole hours from UTC.
  long gmtoff = local.tm_gmtoff;
  // Builds the hhmm form of the offset: 19800 seconds give 5 * 100 + 30 = 530, printed as +0530.
  // Division and remainder both keep the sign, so -12600 gives -330, printed as -0330.
  int offset = static_cast<int>(gmtoff / 3600) * 100 + static_cast<int>((gmtoff % 3600) / 60);
  char buf[1024];
  std::snprintf(buf,
                sizeof(buf),
                "%d%02d%02d %s %+05i",
                local.tm_year + 1900,
                local.tm_mon + 1,
                local.tm_mday,
                stop.c_str(),
                offset);
  if (!plCurlLibrary::Load(nullptr)) {
    return timeout;
  }
  time_t stopTime = PL_CURL(curl_getdate)(buf, &now);
  // A stop time that cannot be parsed is ignored, and the test keeps its own limit.
  if (stopTime == -1) {
    return timeout;
  }
  // The text was given today's date, so a stop time after midnight lies in the past until a day is
  // added: at 23:00 a stop at 01:00 is 79200 seconds ago, which becomes 7200 seconds ahead.
  if (this->Driver->GetNextDayStopTime()) {
    stopTime += 86400;
  }
  int left = static_cast<int>(stopTime - now) % 86400;
  // The time left should shrink from test to test. If it is larger than at the last check, the
  // remainder has wrapped round to the next day and the stop time was passed in between.
  if (left <= 0 || left > this->Driver->GetLastStopTimeout()) {
    plPruvoLog(this->Driver,
               ERROR_MESSAGE,
               "The stop time has been passed. Stopping all tests." << std::endl);
    this->StopTimePassed = true;
    this->Driver->SetLastStopTimeout(left);
    // Zero also stands for a test without a limit, so StartTest has to look at StopTimePassed
    // rather than at this value.
    return 0;
  }
  this->Driver->SetLastStopTimeout(left);
  // A test without its own limit gets the time that is left; otherwise the shorter of the two
  // applies.
  return timeout == 0 ? left : std::min(timeout, double(left));
}

bool plPruvoRunTest::ForkProcess(double testTimeOut,
                                 bool explicitTimeout,
                                 std::vector<std::string>* env)
{
  const plPruvoTestHandler::plPruvoTestProperties& p = *this->TestProperties;
  this->TestProcess.reset(new plProcess);
  this->TestProcess->SetId(this->Index);
  this->TestProcess->SetWorkingDirectory(p.WorkingDirectory.c_str());
  this->TestProcess->SetCommand(this->ActualCommand.c_str());
  this->TestProcess->SetCommandArguments(this->Arguments);

  // The limits are tried in turn. With 600 seconds remaining, a driver limit of 300 and a test
  // limit of 500, the value goes from 480 to 300 and then to 500: the test's own limit wins, even
  // over a shorter driver limit, as long as it is below the remaining time.
  double timeout = this->Driver->GetRemainingTimeAllowed() - 120;
  if (this->Driver->GetTimeOut() > 0 && this->Driver->GetTimeOut() < timeout) {
    timeout = this->Driver->GetTimeOut();
  }
  if (testTimeOut > 0 && testTimeOut < this->Driver->GetRemainingTimeAllowed()) {
    timeout = testTimeOut;
  }
  // Keeps used-up time from turning into zero, which is reserved for the explicit case below.
  if (timeout <= 0) {
    timeout = 1;
  }
  // A zero that the test set itself overrides the limits above. A zero that was merely left unset
  // does not.
  if (testTimeOut == 0 && explicitTimeout) {
    timeout = 0;
  }
  plPruvoLog(this->Driver,
             HANDLER_VERBOSE_OUTPUT,
             this->Index << ": "
                         << "Test timeout computed to be: " << timeout << "\n");
  this->TestProcess->SetTimeout(timeout);
  // This object has to exist before AppendEnv changes the environment and must outlive
  // StartProcess, because the child takes over the environment as it is at its start.
  plSystemTools::SaveRestoreEnvironment saved;
  if (env && !env->empty()) {
    plSystemTools::AppendEnv(env);
  }
  return this->TestProcess->StartProcess();
}

void plPruvoRunTest::WriteLogOutputTop(size_t completed, size_t total)
{
  int w = Width(total);
  std::ostringstream indexText;
  indexText << " #" << this->Index << ":";
  std::string name = this->TestProperties->Name + " ";
  size_t nameWidth = static_cast<size_t>(this->Driver->GetMaxTestNameWidth()) + 4;
  // Dots fill the gap up to the verdict: for a maximum width of 10, "abc" and its blank are
  // followed by 10 dots. A name longer than the column would be cut.
  name.resize(nameWidth, '.');
  // The line is left without a newline, because EndTest adds the verdict and the time to it. The 3
  // extra columns hold the blank, the # and the colon around the index.
  plPruvoLog(this->Driver,
             HANDLER_OUTPUT,
             std::setw(w) << completed << "/" << std::setw(w) << total << " "
                          << (this->TestHandler->MemoryCheckMode ? "MemCheck" : "Test")
                          << std::setw(Width(size_t(this->TestHandler->LargestTestIndex)) + 3)
                          << indexText.str() << " " << name);
  plPruvoLog(this->Driver, DEBUG, "Testing " << this->TestProperties->Name << " ... ");

  std::ostream& log = *this->TestHandler->LogStream;
  const std::string& n = this->TestProperties->Name;
  size_t all = this->TestHandler->TotalTestCount;
  log << this->TestProperties->Index << "/" << all << " Testing: " << n << std::endl
      << this->TestProperties->Index << "/" << all << " Test: " << n << std::endl
      << "Command: \"" << this->ActualCommand << "\"";
  for (const std::string& a : this->Arguments) {
    log << " \"" << a << "\"";
  }
  log << std::endl
      << "Directory: " << this->TestProperties->WorkingDirectory << std::endl
      << "\"" << n << "\" start time: " << this->StartTime << std::endl
      << "Output:" << std::endl
      << Dashes << std::endl
      << this->ProcessOutput << "<end of output>" << std::endl;
}
