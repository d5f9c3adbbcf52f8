/*
 * Pumps a child's two pipes into parsers and cuts the bytes into lines. RunProcess passes each
 * chunk to the parser of its stream; LineParser gathers bytes in Line across chunks, echoes a
 * finished line and then gives it to ProcessLine. A false answer goes back up the same way and
 * ends the parsing of that stream.
 */
#include "Pruvo/plProcessTools.h"

#include <ostream>

namespace plProcessTools {

void RunProcess(plsysProcess* cp, OutputParser* out, OutputParser* err)
{
  plsysProcess_Execute(cp);
  char* data = nullptr;
  int length = 0;
  int p;
  // Chunks of a stream without a parser are dropped; once neither parser wants more, only the exit
  // is awaited.
  while ((out || err) && (p = plsysProcess_WaitForData(cp, &data, &length, nullptr)) != 0) {
    if (out && p == plsysProcessPipe::STDOUT) {
      if (!out->ProcessChunk(data, length)) {
        out = nullptr;
      }
    } else if (err && p == plsysProcessPipe::STDERR) {
      if (!err->ProcessChunk(data, length)) {
        err = nullptr;
      }
    }
  }
  plsysProcess_WaitForExit(cp, nullptr);
}

LineParser::LineParser(char sep, bool ignoreCR)
  : Separator(sep)
  , IgnoreCR(ignoreCR)
{
}

void LineParser::SetLog(std::ostream* log, const char* prefix)
{
  this->Log = log;
  // Only the pointer is kept, so the prefix must outlive the parser.
  this->Prefix = prefix ? prefix : "";
}

bool LineParser::ProcessChunk(const char* data, int length)
{
  const char* end = data + length;
  const char* c = data;
  while (c != end) {
    // Take the run of ordinary bytes at once: the output of a long log is megabytes.
    const char* run = c;
    // With IgnoreCR, "ab\r\ncd" yields the line "ab" and leaves "cd" in Line for the next chunk.
    while (c != end && *c != this->Separator && *c != '\0' && (*c != '\r' || !this->IgnoreCR)) {
      ++c;
    }
    this->Line.append(run, c);
    if (c == end) {
      break;
    }
    if (*c != this->Separator && *c != '\0') {
      ++c; // a carriage return to drop
      continue;
    }
    this->LineEnd = *c++;
    if (this->Log && this->Prefix) {
      *this->Log << this->Prefix << this->Line << "\n";
    }
    bool more = this->ProcessLine();
    this->Line.clear();
    if (!more) {
      return false;
    }
  }
  return true;
}

OutputLogger::OutputLogger(std::ostream& log, const char* prefix)
  : LineParser('\n', true)
{
  this->SetLog(&log, prefix);
}

} // namespace plProcessTools
