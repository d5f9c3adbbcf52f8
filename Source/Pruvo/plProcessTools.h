// plProcessTools: readers of a child process's output for the update step.  RunProcess drives
// one started child and hands each chunk of its two streams to a parser; the parsers split the
// bytes into lines, echo them into the update log with a prefix and interpret them.
// Parsers are owned by the caller, usually on the stack of the function that runs the child.
#ifndef plProcessTools_h
#define plProcessTools_h

#include "hosys/Process.h"

#include <iosfwd>
#include <string>

namespace plProcessTools {

// Consumes the output of one stream, chunk by chunk.
class OutputParser
{
public:
  virtual ~OutputParser() = default;
  // False when the parser wants no more of this stream.
  virtual bool ProcessChunk(const char* data, int length) = 0;
};

// Splits a stream into lines ended by Separator (or a NUL) and hands each complete line to
// ProcessLine after echoing it.
class LineParser : public OutputParser
{
public:
  LineParser(char sep = '\n', bool ignoreCR = true);
  void SetLog(std::ostream* log, const char* prefix);
  bool ProcessChunk(const char* data, int length) override;

protected:
  char Separator;
  bool IgnoreCR;
  std::ostream* Log = nullptr;
  const char* Prefix = nullptr;
  char LineEnd = '\0';
  std::string Line;

  // Interprets Line; false stops reading this stream.
  virtual bool ProcessLine() = 0;
};

// Only echoes every line of the stream into the log.
class OutputLogger : public LineParser
{
public:
  OutputLogger(std::ostream& log, const char* prefix);

protected:
  bool ProcessLine() override { return true; }
};

// Runs the prepared child to its end, feeding its standard output to out and its standard
// error to err (either may be null).  The caller reads the exit value and deletes the child.
void RunProcess(plsysProcess* cp, OutputParser* out, OutputParser* err);

} // namespace plProcessTools

#endif
