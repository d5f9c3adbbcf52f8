// Logging of plPruvo: every message to the -O log file and the console by level.
#include "Pruvo/plPruvo.h"

#include "plGeneratedFileStream.h"
#include "plSystemTools.h"

#include <iostream>

namespace {

// The entries stand in the order of the message type values, since LogTypeName uses the type as
// the index. A new type up to ERROR_MESSAGE needs its name at the matching place.
const char* plPruvoStringLogType[] = {
  "DEBUG", "OUTPUT", "HANDLER_OUTPUT", "HANDLER_VERBOSE_OUTPUT", "WARNING", "ERROR_MESSAGE", nullptr
};

const char* LogTypeName(int logType)
{
  return logType >= 0 && logType <= plPruvo::ERROR_MESSAGE ? plPruvoStringLogType[logType]
                                                           : "OTHER";
}

} // namespace

void plPruvo::InitStreams()
{
  this->StreamOut = &std::cout;
  this->StreamErr = &std::cerr;
}

void plPruvo::SetStreams(std::ostream* out, std::ostream* err)
{
  this->StreamOut = out;
  this->StreamErr = err;
}

void plPruvo::SetOutputLogFileName(const char* name)
{
  // The earlier stream is destroyed before the new one is opened, so the two never exist together.
  // A null name ends logging to a file.
  this->OutputLogFile.reset();
  if (name) {
    this->OutputLogFile.reset(new plGeneratedFileStream(name));
  }
}

void plPruvo::Log(int logType, const char* file, int line, const char* msg)
{
  if (!msg || !*msg) {
    return;
  }
  // The file is served before Quiet is looked at, so a silenced run still fills its log.
  if (this->OutputLogFile) {
    bool display = true;
    if (logType == DEBUG && !this->Debug) {
      display = false;
    }
    if (logType == HANDLER_VERBOSE_OUTPUT && !this->Debug && !this->ExtraVerbose) {
      display = false;
    }
    if (display) {
      std::ostream& out = *this->OutputLogFile;
      if (this->ShowLineNumbers) {
        out << std::endl << file << ":" << line << " ";
      }
      // A tag is written only when the type changes: OUTPUT, OUTPUT, WARNING gives two tags, and
      // the second OUTPUT message follows the first without one.
      bool newTag = logType != this->OutputLogFileLastTag;
      if (newTag) {
        out << "[" << LogTypeName(logType) << "] " << std::endl;
        out.flush();
      }
      out << msg << std::flush;
      if (newTag) {
        out << std::endl;
        out.flush();
        this->OutputLogFileLastTag = logType;
      }
    }
  }
  if (logType == ERROR_MESSAGE) {
    // Errors count whether or not the console is silenced.
    plSystemTools::SetErrorOccured();
  }
  // Quiet stops the console for errors and warnings too, but the error flag has already been set
  // above.
  if (this->Quiet) {
    return;
  }
  std::ostream* out = nullptr;
  switch (logType) {
    case DEBUG:
      out = this->Debug ? this->StreamOut : nullptr;
      break;
    case OUTPUT:
    case HANDLER_OUTPUT:
      out = (this->Debug || this->Verbose) ? this->StreamOut : nullptr;
      break;
    case HANDLER_VERBOSE_OUTPUT:
      out = (this->Debug || this->ExtraVerbose) ? this->StreamOut : nullptr;
      break;
    case WARNING:
    case ERROR_MESSAGE:
      out = this->StreamErr;
      break;
    default:
      out = this->StreamOut;
  }
  // Null means that the level is filtered out, or that SetStreams was given a null stream.
  if (!out) {
    return;
  }
  if (this->ShowLineNumbers) {
    *out << std::endl << file << ":" << line << " ";
  }
  *out << msg;
  out->flush();
}
