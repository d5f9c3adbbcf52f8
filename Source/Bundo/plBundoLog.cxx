/*
 * Sends each message to an optional log file and, if its kind is enabled, to the console. Log
 * first writes to the file, then applies the Quiet, Debug and Verbose settings to the console
 * copy. The file stream is deleted here only if SetLogOutputFile opened it.
 */
#include "plBundoLog.h"

#include "plGeneratedFileStream.h"
#include "plSystemTools.h"

#include <cstring>
#include <iostream>

plBundoLog::plBundoLog()
  : OutputStream(&std::cout)
  , ErrorStream(&std::cerr)
{
}

plBundoLog::~plBundoLog()
{
  // Deletes the log stream if it is owned; one supplied by a caller is left alone.
  this->SetLogOutputStream(nullptr);
}

bool plBundoLog::IsA(const char* type)
{
  return strcmp(type, "plBundoLog") == 0 || this->plObject::IsA(type);
}

void plBundoLog::SetLogOutputStream(std::ostream* os)
{
  if (this->OwnsLogOutput) {
    delete this->LogOutput;
  }
  this->OwnsLogOutput = false;
  this->LogOutput = os;
}

bool plBundoLog::SetLogOutputFile(const char* name)
{
  plGeneratedFileStream* stream = nullptr;
  if (name) {
    stream = new plGeneratedFileStream(name);
    if (!*stream) {
      delete stream;
      stream = nullptr;
    }
  }
  // Runs on failure or a null name too, which ends logging to the previous file. OwnsLogOutput
  // must be set after this call, because the call resets it.
  this->SetLogOutputStream(stream);
  if (!stream) {
    return false;
  }
  this->OwnsLogOutput = true;
  return true;
}

void plBundoLog::Log(int tag, const char* file, int line, const char* msg, std::size_t length)
{
  bool output = (tag & LOG_OUTPUT) != 0;
  bool warning = (tag & LOG_WARNING) != 0;
  bool error = (tag & LOG_ERROR) != 0;
  bool debug = (tag & LOG_DEBUG) != 0 && this->Debug;
  bool verbose = (tag & LOG_VERBOSE) != 0 && this->Verbose;
  bool display = output || warning || error || debug || verbose;
  if (this->Quiet) {
    display = false;
  }

  if (this->LogOutput) {
    // The header appears only when the tag differs from the last message's, so a message logged in
    // several pieces reads as one.
    if (tag != this->PreviousTag) {
      std::string header;
      auto add = [&header](bool on, const char* name) {
        if (on) {
          header += header.empty() ? "" : ",";
          header += name;
        }
      };
      add(output, "VERBOSE");
      add(warning, "WARNING");
      add(error, "ERROR");
      add(debug, "DEBUG");
      add(verbose, "VERBOSE");
      *this->LogOutput << "[" << file << ":" << line << " " << header << "] ";
    }
    this->LogOutput->write(msg, static_cast<std::streamsize>(length));
  }
  this->PreviousTag = tag;
  if (!display) {
    return;
  }

  std::ostream& out = (error || warning) ? *this->ErrorStream : *this->OutputStream;
  // The first matching kind with a prefix wins, errors first; Prefix is the fallback.
  if (error && !this->ErrorPrefix.empty()) {
    out << this->ErrorPrefix;
  } else if (warning && !this->WarningPrefix.empty()) {
    out << this->WarningPrefix;
  } else if (output && !this->OutputPrefix.empty()) {
    out << this->OutputPrefix;
  } else if (verbose && !this->VerbosePrefix.empty()) {
    out << this->VerbosePrefix;
  } else if (debug && !this->DebugPrefix.empty()) {
    out << this->DebugPrefix;
  } else if (!this->Prefix.empty()) {
    out << this->Prefix;
  }
  if (this->Debug) {
    out << file << ":" << line << " ";
  }
  out.write(msg, static_cast<std::streamsize>(length));
  out.flush();
  if (error) {
    plSystemTools::SetErrorOccured();
  }
}
