// plGeneratedFileTemporaries: the temporary files of the generated-file stream, both those being
// written now (removed when SIGINT or SIGTERM ends the process) and those that a killed run left
// ("<name>.tmp." and six letters or digits), removed when their file is written again.  Process-
// wide; the streams register and release their own names.
#ifndef plGeneratedFileTemporaries_h
#define plGeneratedFileTemporaries_h

#include <string>

#include <signal.h>

class plGeneratedFileTemporaries
{
public:
  // SIGINT and SIGTERM remove the registered files, then run the plain handler the signal had
  // before, if any, or end the process by the same signal (its status 128 + the signal's number).
  static void InstallSignalHandlers();

  // A file being written; the slot for Release, or -1 when every slot is taken (the file is then
  // only left to the next run to remove).
  static int Register(const std::string& path);
  static void Release(int slot);

  // Holds SIGINT and SIGTERM back while it lives, so that a file cannot be created and then
  // missed by the handler before it is registered.
  class SignalHold
  {
  public:
    SignalHold();
    ~SignalHold();
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;

  private:
    sigset_t Previous;
  };

  // While a directory is set, a file written below it first has the temporary files of its own
  // name removed; each directory is read once.  An empty text stops, and forgets what was read.
  static void SetSweepRoot(const std::string& directory);
  static void SweepLeftovers(const std::string& file);
};

#endif
