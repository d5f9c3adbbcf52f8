#include "plExecuteProcessCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"

#include "hosys/Process.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

bool plExecuteProcessCommandIsWhitespace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// What a probe keeps of each output: plenty for a version or a search list, and a program
// that prints without end cannot fill the memory.
const std::size_t plExecuteProcessCommandProbeLimit = 16384;

// Appends up to the limit; the rest of the data is dropped.
void plExecuteProcessCommandAppend(std::vector<char>& output,
                                   const char* data,
                                   int length,
                                   std::size_t limit)
{
  std::size_t const room = output.size() < limit ? limit - output.size() : 0;
  std::size_t const take = std::min(room, static_cast<std::size_t>(length));
  output.insert(output.end(), data, data + take);
}

// CR LF becomes LF, NUL bytes go, optionally trailing whitespace too; ends with one NUL.
void plExecuteProcessCommandFixText(std::vector<char>& output, bool strip)
{
  std::size_t out = 0;
  for (std::size_t in = 0; in < output.size(); ++in) {
    char const c = output[in];
    if (c == '\r' && in + 1 < output.size() && output[in + 1] == '\n') {
      continue;
    }
    if (c == '\0') {
      continue;
    }
    output[out++] = c;
  }
  if (strip) {
    while (out > 0 && plExecuteProcessCommandIsWhitespace(output[out - 1])) {
      --out;
    }
  }
  output.resize(out);
  output.push_back('\0');
}

// The settings one call collects from its arguments.
struct ProcessRequest
{
  std::vector<std::vector<const char*>> cmds;
  std::string outputVariable;
  std::string errorVariable;
  std::string resultVariable;
  std::string workingDirectory;
  std::string inputFile;
  std::string outputFile;
  std::string errorFile;
  std::string timeoutString;
  bool outputQuiet = false;
  bool errorQuiet = false;
  bool outputStripTrailingWhitespace = false;
  bool errorStripTrailingWhitespace = false;
  bool probe = false;
  std::size_t probeLimit = plExecuteProcessCommandProbeLimit;
  double timeout = -1;
};

// A byte count: digits only, at least one byte.
bool ParseProbeLimit(std::string const& text, std::size_t& limit)
{
  if (text.empty() || text.size() > 18 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  std::size_t const value = static_cast<std::size_t>(std::stoull(text));
  if (value == 0) {
    return false;
  }
  limit = value;
  return true;
}

// Keywords that take the next argument as their value, in the order they are tested.
struct ValueKeyword
{
  const char* name;
  std::string ProcessRequest::*field;
};
const ValueKeyword ValueKeywords[] = {
  { "OUTPUT_VARIABLE", &ProcessRequest::outputVariable },
  { "ERROR_VARIABLE", &ProcessRequest::errorVariable },
  { "RESULT_VARIABLE", &ProcessRequest::resultVariable },
  { "WORKING_DIRECTORY", &ProcessRequest::workingDirectory },
  { "INPUT_FILE", &ProcessRequest::inputFile },
  { "OUTPUT_FILE", &ProcessRequest::outputFile },
  { "ERROR_FILE", &ProcessRequest::errorFile },
  { "TIMEOUT", &ProcessRequest::timeoutString },
};

struct FlagKeyword
{
  const char* name;
  bool ProcessRequest::*field;
};
const FlagKeyword FlagKeywords[] = {
  { "OUTPUT_QUIET", &ProcessRequest::outputQuiet },
  { "ERROR_QUIET", &ProcessRequest::errorQuiet },
  { "OUTPUT_STRIP_TRAILING_WHITESPACE", &ProcessRequest::outputStripTrailingWhitespace },
  { "ERROR_STRIP_TRAILING_WHITESPACE", &ProcessRequest::errorStripTrailingWhitespace },
  { "PROBE", &ProcessRequest::probe },
};

// Fills the request; an empty text on success, else the error text.
std::string ParseRequest(std::vector<std::string> const& args, ProcessRequest& req)
{
  bool doingCommand = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string const& arg = args[i];
    if (arg == "COMMAND") {
      req.cmds.emplace_back();
      doingCommand = true;
      continue;
    }
    bool matched = false;
    for (ValueKeyword const& k : ValueKeywords) {
      if (arg == k.name) {
        doingCommand = false;
        if (++i == args.size()) {
          return std::string(" called with no value for ") + k.name + ".";
        }
        req.*k.field = args[i];
        matched = true;
        break;
      }
    }
    for (std::size_t f = 0; !matched && f < sizeof(FlagKeywords) / sizeof(FlagKeywords[0]); ++f) {
      if (arg == FlagKeywords[f].name) {
        doingCommand = false;
        req.*FlagKeywords[f].field = true;
        matched = true;
      }
    }
    if (matched) {
      // PROBE may name how many bytes of each output it keeps.
      if (arg == "PROBE" && i + 1 < args.size() && ParseProbeLimit(args[i + 1], req.probeLimit)) {
        ++i;
      }
      continue;
    }
    if (!doingCommand) {
      return " given unknown argument \"" + arg + "\".";
    }
    req.cmds.back().push_back(arg.c_str());
  }
  return std::string();
}

} // namespace

const char* plExecuteProcessCommand::GetFullDocumentation()
{
  return "  execute_process(COMMAND <cmd1> [args1...]]\n"
         "                  [COMMAND <cmd2> [args2...] [...]]\n"
         "                  [WORKING_DIRECTORY <directory>]\n"
         "                  [TIMEOUT <seconds>]\n"
         "                  [RESULT_VARIABLE <variable>]\n"
         "                  [OUTPUT_VARIABLE <variable>]\n"
         "                  [ERROR_VARIABLE <variable>]\n"
         "                  [INPUT_FILE <file>]\n"
         "                  [OUTPUT_FILE <file>]\n"
         "                  [ERROR_FILE <file>]\n"
         "                  [OUTPUT_QUIET]\n"
         "                  [ERROR_QUIET]\n"
         "                  [OUTPUT_STRIP_TRAILING_WHITESPACE]\n"
         "                  [ERROR_STRIP_TRAILING_WHITESPACE]\n"
         "                  [PROBE [<bytes>]])\n"
         "Runs the given sequence of one or more commands with the standard output of each "
         "process piped to the standard input of the next.  A single standard error pipe is "
         "used for all processes.  If WORKING_DIRECTORY is given the named directory will be "
         "set as the current working directory of the child processes.  If TIMEOUT is given "
         "the child processes will be terminated if they do not finish in the specified "
         "number of seconds (fractions are allowed).  If RESULT_VARIABLE is given the variable "
         "will be set to contain the result of running the processes.  This will be an integer "
         "return code from the last child or a string describing an error condition.  If "
         "OUTPUT_VARIABLE or ERROR_VARIABLE are given the variable named will be set with the "
         "contents of the standard output and standard error pipes respectively.  If the same "
         "variable is named for both pipes their output will be merged in the order produced.  "
         "If INPUT_FILE, OUTPUT_FILE, or ERROR_FILE is given the file named will be attached "
         "to the standard input of the first process, standard output of the last process, or "
         "standard error of all processes respectively.  If OUTPUT_QUIET or ERROR_QUIET is "
         "given then the standard output or standard error results will be quietly ignored.  "
         "If more than one OUTPUT_* or ERROR_* option is given for the same pipe the "
         "precedence is not specified.  If no OUTPUT_* or ERROR_* options are given the output "
         "will be shared with the corresponding pipes of the plon process itself.  If PROBE is "
         "given the commands are asked a short question, such as their version: the call "
         "returns as soon as every command has exited, without waiting for background "
         "processes that keep its output open (they are left running), and only the first "
         "<bytes> (by default 16384) bytes of the output and of the error text are kept in "
         "their variables.\n"
         "The execute_process command is a newer more powerful version of exec_program, but "
         "the old command has been kept for compatibility.";
}

bool plExecuteProcessCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  ProcessRequest req;
  std::string const parseError = ParseRequest(args, req);
  if (!parseError.empty()) {
    this->SetError(parseError);
    return false;
  }

  // Both files the children write are guarded alike; no file means nothing to guard.
  for (std::string const* file : { &req.outputFile, &req.errorFile }) {
    if (!file->empty() && !this->Makefile->CanIWriteThisFile(file->c_str())) {
      this->SetError("attempted to output into a file: " + *file + " into a source directory.");
      plSystemTools::SetFatalErrorOccured();
      return false;
    }
  }
  if (req.cmds.empty()) {
    this->SetError(" called with no COMMAND argument.");
    return false;
  }
  for (std::vector<const char*>& cmd : req.cmds) {
    if (cmd.empty()) {
      this->SetError(" given COMMAND argument with no value.");
      return false;
    }
    cmd.push_back(nullptr);
  }
  if (!req.timeoutString.empty()) {
    if (std::sscanf(req.timeoutString.c_str(), "%lg", &req.timeout) != 1) {
      this->SetError(" called with TIMEOUT value that could not be parsed.");
      return false;
    }
  }

  plsysProcess* cp = plsysProcess_New();
  for (std::vector<const char*> const& cmd : req.cmds) {
    plsysProcess_AddCommand(cp, cmd.data());
  }
  if (!req.workingDirectory.empty()) {
    plsysProcess_SetWorkingDirectory(cp, req.workingDirectory.c_str());
  }
  bool const mergeOutput = req.outputVariable == req.errorVariable;
  if (req.errorVariable.empty() && !req.errorQuiet) {
    plsysProcess_SetPipeShared(cp, plsysProcessPipe::STDERR, 1);
  }
  if (!req.inputFile.empty()) {
    plsysProcess_SetPipeFile(cp, plsysProcessPipe::STDIN, req.inputFile.c_str());
  }
  if (!req.outputFile.empty()) {
    plsysProcess_SetPipeFile(cp, plsysProcessPipe::STDOUT, req.outputFile.c_str());
  }
  if (!req.errorFile.empty()) {
    plsysProcess_SetPipeFile(cp, plsysProcessPipe::STDERR, req.errorFile.c_str());
  }
  if (req.timeout >= 0) {
    plsysProcess_SetTimeout(cp, req.timeout);
  }
  plsysProcess_SetOption(cp, plsysProcessOption::OutputEndsAtExit, req.probe);
  std::size_t const limit =
    req.probe ? req.probeLimit : std::numeric_limits<std::size_t>::max();
  plsysProcess_Execute(cp);

  std::vector<char> tempOutput;
  std::vector<char> tempError;
  char* data;
  int length;
  int p;
  while ((p = plsysProcess_WaitForData(cp, &data, &length, nullptr), p)) {
    if ((p == plsysProcessPipe::STDOUT && !req.outputQuiet) ||
        (p == plsysProcessPipe::STDERR && !req.errorQuiet && mergeOutput)) {
      if (req.outputVariable.empty()) {
        plSystemTools::Stdout(data, length);
      } else {
        plExecuteProcessCommandAppend(tempOutput, data, length, limit);
      }
    } else if (p == plsysProcessPipe::STDERR && !req.errorQuiet) {
      if (!req.errorVariable.empty()) {
        plExecuteProcessCommandAppend(tempError, data, length, limit);
      }
    }
  }
  plsysProcess_WaitForExit(cp, nullptr);
  plExecuteProcessCommandFixText(tempOutput, req.outputStripTrailingWhitespace);
  plExecuteProcessCommandFixText(tempError, req.errorStripTrailingWhitespace);

  if (!req.outputVariable.empty()) {
    this->Makefile->AddDefinition(req.outputVariable, tempOutput.data());
  }
  if (!mergeOutput && !req.errorVariable.empty()) {
    this->Makefile->AddDefinition(req.errorVariable, tempError.data());
  }
  if (!req.resultVariable.empty()) {
    switch (plsysProcess_GetState(cp)) {
      case plsysProcessState::Exited: {
        this->Makefile->AddDefinition(req.resultVariable,
                                      std::to_string(plsysProcess_GetExitValue(cp)).c_str());
        break;
      }
      case plsysProcessState::Exception:
        this->Makefile->AddDefinition(req.resultVariable, plsysProcess_GetExceptionString(cp));
        break;
      case plsysProcessState::Error:
        this->Makefile->AddDefinition(req.resultVariable, plsysProcess_GetErrorString(cp));
        break;
      case plsysProcessState::Expired:
        this->Makefile->AddDefinition(req.resultVariable, "Process terminated due to timeout");
        break;
    }
  }
  plsysProcess_Delete(cp);
  return true;
}
