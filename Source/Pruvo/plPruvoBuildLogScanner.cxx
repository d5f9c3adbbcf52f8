// plPruvoBuildHandler: the build-log scanner.  Runs the build command, splits both output
// pipes into lines as they arrive, classifies each line with the error and warning patterns,
// keeps the context around each entry and prints a progress symbol per 1024 bytes.
#include "Pruvo/plPruvoBuildHandler.h"
#include "Pruvo/plPruvoBuildPatterns.h"

#include "hosys/Process.h"
#include "hosys/SystemTools.h"
#include "plSystemTools.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>

namespace {

// Lets unique_ptr release the process on every way out of RunMakeCommand.
struct ProcessDeleter
{
  void operator()(plsysProcess* cp) const { plsysProcess_Delete(cp); }
};

// Output bytes per progress symbol.
const uint64_t TickLength = 1024;

// The table ends with a null pointer. Entries already in the list stay in front.
void AppendTable(const char* const* table, std::vector<std::string>& list)
{
  for (; *table; ++table) {
    list.emplace_back(*table);
  }
}

} // namespace

// The row whose Pattern is null ends the table. Table order is kept, because FindSourceLocation
// takes the first row that matches. Rows are added to what is there; Initialize is what empties
// the vector.
void plPruvoBuildHandler::CompileFileLinePatterns()
{
  for (const plPruvoBuildFileLineRow* row = plPruvoWarningErrorFileLine; row->Pattern; ++row) {
    plPruvoCompileErrorWarningRex r;
    if (!r.RegularExpression.compile(row->Pattern)) {
      plPruvoLog(this->TestDriver,
                 ERROR_MESSAGE,
                 "Problem Compiling regular expression: " << row->Pattern << std::endl);
      // The whole row is dropped, so a compiled expression never gets the group numbers of another
      // row.
      continue;
    }
    r.FileIndex = row->FileIndex;
    r.LineIndex = row->LineIndex;
    this->ErrorWarningFileLineRegex.push_back(std::move(r));
  }
}

// Fills three vectors that must stay in step with the patterns: FirstMatch uses one index for the
// expression, its literal, the literal's bytes and the pattern text. That is why each pass adds
// exactly one element to each.
void plPruvoBuildHandler::CompilePatternList(const char* name,
                                             const char* customName,
                                             const std::vector<std::string>& patterns,
                                             PatternList& list,
                                             plPruvo* driver,
                                             const void* self)
{
  plPruvoLog(driver, DEBUG, self << "Add this->" << name << std::endl);
  list.Regex.clear();
  list.Literals.clear();
  list.LiteralBytes.clear();
  list.Regex.reserve(patterns.size());
  for (const std::string& p : patterns) {
    plPruvoLog(driver, DEBUG, "Add this->" << customName << ": " << p << std::endl);
    // A pattern that does not compile keeps its place and never matches.
    list.Regex.emplace_back();
    if (list.Regex.back().compile(p.c_str())) {
      list.Literals.push_back(plPruvoBuildRequiredLiteral(p));
    } else {
      // An empty literal turns the quick test in FirstMatch off for this position.
      list.Literals.emplace_back();
    }
    list.LiteralBytes.push_back(BytesOf(list.Literals.back().c_str()));
  }
}

// Keeps one bit for each of the 256 byte values: the upper two bits choose the word, the lower six
// the bit. 'A' is 65, so 65 >> 6 = 1 and 65 & 63 = 1 set bit 1 of word 1.
plPruvoBuildHandler::ByteSet plPruvoBuildHandler::BytesOf(const char* text)
{
  ByteSet bytes;
  for (; *text; ++text) {
    // Without the cast, a byte above 127 could be negative and index outside Words.
    unsigned char const c = static_cast<unsigned char>(*text);
    bytes.Words[c >> 6] |= uint64_t(1) << (c & 63);
  }
  return bytes;
}

// Gives the parent of the directory, with a closing slash, as the part to cut from messages.
// "/home/builder/work/project" becomes "/home/builder/work/", so that the project's own name stays
// visible. A path of 20 characters or fewer gives an empty string, which ShortenEntries skips.
std::string plPruvoBuildHandler::DirectoryPrefix(const std::string& dir)
{
  if (dir.size() <= 20) {
    return std::string();
  }
  std::string prefix = dir + "/";
  // Starts before the slash just added and stops short of position 0, so a directory directly
  // under the root keeps its full name instead of shrinking to "/".
  for (size_t pos = prefix.size() - 2; pos > 0; --pos) {
    if (prefix[pos] == '/') {
      prefix.resize(pos + 1);
      break;
    }
  }
  return prefix;
}

// The built-in tables are appended before compiling, because the compiled lists and the vectors of
// pattern texts must match position for position.
void plPruvoBuildHandler::PrepareScanner()
{
  AppendTable(plPruvoErrorMatches, this->CustomErrorMatches);
  AppendTable(plPruvoErrorExceptions, this->CustomErrorExceptions);
  AppendTable(plPruvoWarningMatches, this->CustomWarningMatches);
  AppendTable(plPruvoWarningExceptions, this->CustomWarningExceptions);
  plPruvo* d = this->TestDriver;
  CompilePatternList("ErrorMatchRegex",
                     "CustomErrorMatches",
                     this->CustomErrorMatches,
                     this->ErrorMatchRegex,
                     d,
                     this);
  CompilePatternList("ErrorExceptionRegex",
                     "CustomErrorExceptions",
                     this->CustomErrorExceptions,
                     this->ErrorExceptionRegex,
                     d,
                     this);
  CompilePatternList("WarningMatchRegex",
                     "CustomWarningMatches",
                     this->CustomWarningMatches,
                     this->WarningMatchRegex,
                     d,
                     this);
  CompilePatternList("WarningExceptionRegex",
                     "CustomWarningExceptions",
                     this->CustomWarningExceptions,
                     this->WarningExceptionRegex,
                     d,
                     this);
  this->SimplifySourceDir = DirectoryPrefix(d->GetPruvoConfiguration("SourceDirectory"));
  this->SimplifyBuildDir = DirectoryPrefix(d->GetPruvoConfiguration("BuildDirectory"));
}

// Runs the command to its end and scans the output as it arrives. Only a command that started and
// exited normally gives a meaningful exit code; the returned state tells the caller which case it
// was.
int plPruvoBuildHandler::RunMakeCommand(const char* command,
                                        int* exitCode,
                                        const char* directory,
                                        int timeoutSeconds,
                                        std::ostream& log)
{
  plPruvo* d = this->TestDriver;
  std::vector<plsys::String> args = plSystemTools::ParseArguments(command);
  if (args.empty()) {
    return 0;
  }
  // The pointers refer to the strings in args, which must stay unchanged while argv is in use. The
  // list ends with a null pointer.
  std::vector<const char*> argv;
  std::ostringstream cmd;
  cmd << "Run command:";
  for (const plsys::String& a : args) {
    argv.push_back(a.c_str());
    cmd << " \"" << a << "\"";
  }
  argv.push_back(nullptr);
  plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, cmd.str() << std::endl);

  // Stands before Execute so that the child sees the launcher variable, and before the test of
  // UseLaunchers below, which it may change.
  LaunchHelper launchHelper(this);
  std::unique_ptr<plsysProcess, ProcessDeleter> cp(plsysProcess_New());
  plsysProcess_SetCommand(cp.get(), argv.data());
  plsysProcess_SetWorkingDirectory(cp.get(), directory);
  plsysProcess_SetPipeShared(cp.get(), plsysProcessPipe::STDIN, 1);
  plsysProcess_SetTimeout(cp.get(), timeoutSeconds);
  plsysProcess_Execute(cp.get());

  plPruvoLog(d,
             HANDLER_OUTPUT,
             "   Each symbol represents " << TickLength << " bytes of output." << std::endl);
  if (!this->UseLaunchers) {
    plPruvoLog(d, HANDLER_OUTPUT, "   '!' represents an error and '*' a warning." << std::endl);
  }
  plPruvoLog(d, HANDLER_OUTPUT, "    " << std::flush);

  this->StartScan();
  char* data;
  int length;
  int pipe;
  while ((pipe = plsysProcess_WaitForData(cp.get(), &data, &length, nullptr)) != 0) {
    this->ScanOutput(data, static_cast<size_t>(length), pipe == plsysProcessPipe::STDERR, log);
  }
  // Needed before the size is reported and the exit entries are added: a last line without a line
  // end is still waiting in its queue.
  this->EndScan(log);
  // Adding 512 rounds to the nearest K: 1500 bytes are shown as 1K, 1600 as 2K.
  plPruvoLog(
    d, OUTPUT, " Size of output: " << (this->BuildOutputLogSize + 512) / 1024 << "K" << std::endl);

  plsysProcess_WaitForExit(cp.get(), nullptr);
  int result = plsysProcess_GetState(cp.get());
  if (result == plsysProcessState::Exited) {
    if (exitCode) {
      *exitCode = plsysProcess_GetExitValue(cp.get());
      plPruvoLog(
        d, HANDLER_VERBOSE_OUTPUT, "Command exited with the value: " << *exitCode << std::endl);
      if (*exitCode != 0) {
        // AddExitEntry does not count, so the total is raised separately. The entry comes after
        // all scanned ones and is left out of Build.xml if those have used up the warning limit.
        this->AddExitEntry(
          false, std::string("*** WARNING non-zero return value in pruvo from: ") + argv[0]);
        ++this->TotalWarnings;
      }
    }
  } else if (result == plsysProcessState::Exception) {
    if (exitCode) {
      *exitCode = plsysProcess_GetExitException(cp.get());
      plPruvoLog(d, WARNING, "There was an exception: " << *exitCode << std::endl);
    }
  } else if (result == plsysProcessState::Expired) {
    plPruvoLog(d, WARNING, "There was a timeout" << std::endl);
  } else if (result == plsysProcessState::Error) {
    const char* error = plsysProcess_GetErrorString(cp.get());
    this->AddExitEntry(true, std::string("*** ERROR executing: ") + error);
    ++this->TotalErrors;
    plPruvoLog(d, ERROR_MESSAGE, "There was an error: " << error << std::endl);
  }
  return result;
}

void plPruvoBuildHandler::AddExitEntry(bool error, const std::string& text)
{
  plPruvoBuildErrorWarning entry;
  entry.Error = error;
  entry.LogLine = 1;
  entry.Text = text;
  this->ErrorsAndWarnings.push_back(std::move(entry));
}

// Clears the results and the half lines of an earlier scan but keeps patterns and limits, so the
// same handler can scan again without compiling anew.
void plPruvoBuildHandler::StartScan()
{
  this->BuildProcessingQueue.clear();
  this->BuildProcessingErrorQueue.clear();
  this->OutputLineCounter = 0;
  this->BuildOutputLogSize = 0;
  this->OutputTicks = 0;
  this->TotalErrors = 0;
  this->TotalWarnings = 0;
  this->ErrorsAndWarnings.clear();
  this->LastErrorOrWarning = -1;
  this->PostContextCount = 0;
  this->PreContext.clear();
  this->LastTickChar = '.';
  this->WarningQuotaReached = false;
  this->ErrorQuotaReached = false;
}

// Changes the caller's buffer in place. A zero byte left in a line would cut it short, as lines
// are passed on as C strings. Each pipe has its own queue, so half a line from one is never joined
// to text from the other.
void plPruvoBuildHandler::ScanOutput(char* data, size_t length, bool error, std::ostream& log)
{
  for (size_t cc = 0; cc < length; ++cc) {
    if (data[cc] == 0) {
      data[cc] = '\n';
    }
  }
  this->ProcessBuffer(
    data, length, log, error ? &this->BuildProcessingErrorQueue : &this->BuildProcessingQueue);
}

// The length of 0 is the signal for ProcessBuffer to accept a line without a line end. Standard
// output is finished before standard error.
void plPruvoBuildHandler::EndScan(std::ostream& log)
{
  this->ProcessBuffer(nullptr, 0, log, &this->BuildProcessingQueue);
  this->ProcessBuffer(nullptr, 0, log, &this->BuildProcessingErrorQueue);
}

// Takes every complete line off the queue and leaves the rest for the next chunk: "foo\nba" yields
// "foo" and keeps "ba", and a following "r\n" completes "bar".
void plPruvoBuildHandler::ProcessBuffer(const char* data,
                                        size_t length,
                                        std::ostream& log,
                                        std::string* queue)
{
  queue->append(data ? data : "", length);
  this->BuildOutputLogSize += length;

  size_t begin = 0;
  for (;;) {
    size_t nl = queue->find('\n', begin);
    // Tested before each line, not once per chunk, so the limit holds inside a large chunk too.
    // The line that reaches the limit is still recorded; the next one is no longer searched for
    // that kind.
    if (this->TotalWarnings >= this->MaxWarnings) {
      this->WarningQuotaReached = true;
    }
    if (this->TotalErrors >= this->MaxErrors) {
      this->ErrorQuotaReached = true;
    }
    if (nl == std::string::npos) {
      // The end of the output: a last line without a line end still counts.
      if (length == 0 && begin < queue->size()) {
        nl = queue->size();
      } else {
        break;
      }
    }
    this->CurrentProcessingLine.assign(*queue, begin, nl - begin);
    this->ProcessLine(this->CurrentProcessingLine.c_str());
    begin = nl + 1;
  }
  // Erasing once after the loop avoids moving the remaining text for each line. After an
  // unterminated last line, begin is one past the end, hence the bound.
  queue->erase(0, begin < queue->size() ? begin : queue->size());

  bool ticked = false;
  // A symbol is printed for each block begun, so 2500 bytes give three. One large chunk may print
  // several, all with the same character.
  while (this->BuildOutputLogSize > this->OutputTicks * TickLength) {
    ++this->OutputTicks;
    ticked = true;
    plPruvoLog(this->TestDriver, HANDLER_OUTPUT, this->LastTickChar);
    if (this->OutputTicks % 50 == 0) {
      plPruvoLog(this->TestDriver,
                 HANDLER_OUTPUT,
                 "  Size: " << (this->BuildOutputLogSize + 512) / 1024 << "K" << std::endl
                            << "    ");
    }
  }
  // Reset only after printing, so a '!' or '*' found in a chunk too small for a symbol shows up in
  // the next one.
  if (ticked) {
    this->LastTickChar = '.';
  }
  // At the end of the scan data is null, which neither the string nor the write should be given.
  if (length > 0) {
    plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, std::string(data, length));
    log.write(data, static_cast<std::streamsize>(length));
    log.flush();
  }
}

void plPruvoBuildHandler::ProcessLine(const char* line)
{
  int kind = this->ProcessSingleLine(line);
  if (kind == 1) {
    this->LastTickChar = '*';
    this->AddEntry(false, line);
    ++this->TotalWarnings;
  } else if (kind == 2) {
    this->LastTickChar = '!';
    this->AddEntry(true, line);
    ++this->TotalErrors;
  } else {
    this->AddContextLine(line);
  }
  // Raised after the line is handled; AddEntry adds 1, so the first line is number 1. Lines of
  // both pipes share the counter, in the order they are completed.
  ++this->OutputLineCounter;
}

// The collected lines move into this entry and are then forgotten, so no line is pre-context for
// two entries. Making it the latest entry also ends the post-context of the one before.
void plPruvoBuildHandler::AddEntry(bool error, const char* text)
{
  plPruvoBuildErrorWarning entry;
  entry.Error = error;
  entry.LogLine = static_cast<int>(this->OutputLineCounter + 1);
  entry.Text = text;
  for (const std::string& pre : this->PreContext) {
    entry.PreContext += pre;
    entry.PreContext += '\n';
  }
  this->PreContext.clear();
  this->ErrorsAndWarnings.push_back(std::move(entry));
  // An index stays valid when the vector grows, which a pointer to the entry would not.
  this->LastErrorOrWarning = static_cast<long>(this->ErrorsAndWarnings.size()) - 1;
  this->PostContextCount = 0;
}

void plPruvoBuildHandler::AddContextLine(const char* line)
{
  if (this->LastErrorOrWarning >= 0 && this->PostContextCount < this->MaxPostContext) {
    plPruvoBuildErrorWarning& last = this->ErrorsAndWarnings[this->LastErrorOrWarning];
    ++this->PostContextCount;
    last.PostContext += line;
    if (this->PostContextCount < this->MaxPostContext) {
      last.PostContext += '\n';
    }
    return;
  }
  this->PreContext.emplace_back(line);
  // With a limit of 0 the line just added is dropped at once.
  while (this->PreContext.size() > this->MaxPreContext) {
    this->PreContext.pop_front();
  }
}

// Any match decides the line, so the order of patterns affects only the cost and which one the
// debug log names. The list is not const because a search stores its result in the expression.
bool plPruvoBuildHandler::FirstMatch(const char* line,
                                     ByteSet const& lineBytes,
                                     PatternList& list,
                                     const std::vector<std::string>& patterns,
                                     const char* what,
                                     plPruvo* driver)
{
  for (size_t i = 0; i < list.Regex.size(); ++i) {
    // Most lines lack the pattern's fixed text; that test is far cheaper than the search,
    // and most often a byte of the text missing from the line settles it without a search.
    const std::string& literal = list.Literals[i];
    if (!literal.empty() &&
        (!list.LiteralBytes[i].IsSubsetOf(lineBytes) || !std::strstr(line, literal.c_str()))) {
      continue;
    }
    if (list.Regex[i].find(line)) {
      plPruvoLog(driver, DEBUG, what << line << " (matches: " << patterns[i] << ")" << std::endl);
      return true;
    }
  }
  return false;
}

// An exception outweighs any number of matches of its own kind, and an error outweighs a warning.
// A line cleared by an error exception, or read after the error limit, can still count as a
// warning.
int plPruvoBuildHandler::ProcessSingleLine(const char* line)
{
  // With launchers the fragments hold the findings, so each line is treated as plain context.
  if (this->UseLaunchers) {
    return 0;
  }
  plPruvo* d = this->TestDriver;
  plPruvoLog(d, DEBUG, "Line: [" << line << "]" << std::endl);
  bool error = false;
  bool warning = false;
  ByteSet const bytes = BytesOf(line);
  if (!this->ErrorQuotaReached) {
    error =
      FirstMatch(line, bytes, this->ErrorMatchRegex, this->CustomErrorMatches, "  Error Line: ", d);
    if (FirstMatch(line,
                   bytes,
                   this->ErrorExceptionRegex,
                   this->CustomErrorExceptions,
                   "  Not an error Line: ",
                   d)) {
      error = false;
    }
  }
  if (!this->WarningQuotaReached) {
    warning = FirstMatch(
      line, bytes, this->WarningMatchRegex, this->CustomWarningMatches, "  Warning Line: ", d);
    if (FirstMatch(line,
                   bytes,
                   this->WarningExceptionRegex,
                   this->CustomWarningExceptions,
                   "  Not a warning Line: ",
                   d)) {
      warning = false;
    }
  }
  if (error) {
    return 2;
  }
  return warning ? 1 : 0;
}

// "/home/builder/work/project/src/a.c" becomes "/.../project/src/a.c" under the prefix
// "/home/builder/work/". The entries themselves are changed.
void plPruvoBuildHandler::ShortenEntries()
{
  for (const std::string* prefix : { &this->SimplifySourceDir, &this->SimplifyBuildDir }) {
    if (prefix->empty()) {
      continue;
    }
    for (plPruvoBuildErrorWarning& e : this->ErrorsAndWarnings) {
      plsys::SystemTools::ReplaceString(e.Text, prefix->c_str(), "/.../");
      plsys::SystemTools::ReplaceString(e.PreContext, prefix->c_str(), "/.../");
      plsys::SystemTools::ReplaceString(e.PostContext, prefix->c_str(), "/.../");
    }
  }
}

void plPruvoBuildHandler::FindSourceLocation(plPruvoBuildErrorWarning& entry,
                                             const std::string& srcdir)
{
  for (plPruvoCompileErrorWarningRex& rex : this->ErrorWarningFileLineRegex) {
    plsys::RegularExpression& re = rex.RegularExpression;
    if (!re.find(entry.Text.c_str())) {
      continue;
    }
    // The groups belong to the latest find on this expression, so they are read before it is used
    // again.
    entry.SourceFile = re.group_text(rex.FileIndex);
    if (entry.SourceFile.empty()) {
      // No file named: an empty name must not turn into the working directory below.
      return;
    }
    plsys::SystemTools::ConvertToUnixSlashes(entry.SourceFile);
    // The text after the marker begins with the tree's own directory name, which goes too:
    // "/.../project/src/a.c" becomes "project/src/a.c" and then "src/a.c".
    if (entry.SourceFile.find("/.../") != std::string::npos) {
      plsys::SystemTools::ReplaceString(entry.SourceFile, "/.../", "");
      std::string::size_type p = entry.SourceFile.find('/');
      if (p != std::string::npos) {
        entry.SourceFile.erase(0, p + 1);
      }
    } else {
      // Makes the path absolute so that srcdir can be cut from it; a file outside the source tree
      // keeps its full path.
      entry.SourceFile = plsys::SystemTools::CollapseFullPath(entry.SourceFile.c_str());
      plsys::SystemTools::ReplaceString(entry.SourceFile, srcdir.c_str(), "");
    }
    // Text without leading digits gives 0, which WriteScannedEntries still writes as a line
    // number.
    entry.LineNumber = std::atoi(re.group_text(rex.LineIndex).c_str());
    return;
  }
}
