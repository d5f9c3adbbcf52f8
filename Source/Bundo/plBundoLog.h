// plBundoLog: the packager's single message channel.  Messages carry a level; errors and
// warnings go to standard error, the rest to standard output, each behind its level's prefix.
// The program owns one instance for the whole run; everyone else holds a pointer to it.
#ifndef plBundoLog_h
#define plBundoLog_h

#include "plObject.h"

#include <cstddef>
#include <iosfwd>
#include <string>

class plBundoLog : public plObject
{
public:
  enum
  {
    LOG_OUTPUT = 0x1,
    LOG_VERBOSE = 0x2,
    LOG_DEBUG = 0x4,
    LOG_WARNING = 0x8,
    LOG_ERROR = 0x10
  };

  plBundoLog();
  ~plBundoLog() override;
  plBundoLog(const plBundoLog&) = delete;
  plBundoLog& operator=(const plBundoLog&) = delete;

  const char* GetNameOfClass() override { return "plBundoLog"; }
  bool IsA(const char* type) override;

  void SetVerbose(bool v) { this->Verbose = v; }
  void SetDebug(bool v) { this->Debug = v; }
  void SetQuiet(bool v) { this->Quiet = v; }

  void SetPrefix(const std::string& p) { this->Prefix = p; }
  void SetOutputPrefix(const std::string& p) { this->OutputPrefix = p; }
  void SetVerbosePrefix(const std::string& p) { this->VerbosePrefix = p; }
  void SetDebugPrefix(const std::string& p) { this->DebugPrefix = p; }
  void SetWarningPrefix(const std::string& p) { this->WarningPrefix = p; }
  void SetErrorPrefix(const std::string& p) { this->ErrorPrefix = p; }

  // A copy of every message, shown or not, goes to this stream (not owned).
  void SetLogOutputStream(std::ostream* os);
  // The same into a generated file that the log owns; false when it cannot be opened.
  bool SetLogOutputFile(const char* name);

  void Log(int tag, const char* file, int line, const char* msg, std::size_t length);

private:
  bool Verbose = false;
  bool Debug = false;
  bool Quiet = false;
  int PreviousTag = 0;
  std::string Prefix;
  std::string OutputPrefix;
  std::string VerbosePrefix;
  std::string DebugPrefix;
  std::string WarningPrefix;
  std::string ErrorPrefix;
  std::ostream* OutputStream;
  std::ostream* ErrorStream;
  std::ostream* LogOutput = nullptr;
  bool OwnsLogOutput = false;
};

// Builds a message in a string stream and hands it to the log with the caller's position.
#define plBundoLogger(logger, level, msg)                                                          \
  do {                                                                                             \
    plOStringStream bundoLogMsg;                                                                   \
    bundoLogMsg << msg;                                                                            \
    (logger)->Log(level, __FILE__, __LINE__, bundoLogMsg.str().c_str(), bundoLogMsg.str().size()); \
  } while (0)

#endif
