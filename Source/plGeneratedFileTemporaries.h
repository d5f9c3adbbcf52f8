// plGeneratedFileTemporaries: the temporary files written beside their targets (the generated-
// file stream's, an installed copy's, an archive's), both those being written now (removed when
// SIGINT, SIGTERM or SIGHUP ends the process) and those that a killed run left ("<name>.tmp."
// and sixteen letters or digits, the last six a check of the rest and of the name, so that no
// file named so by hand is taken for one), removed when their file is written again.
// Process-wide; the writers register and release their own names.
#ifndef plGeneratedFileTemporaries_h
#define plGeneratedFileTemporaries_h

#include <string>

#include <signal.h>
#include <sys/types.h>

class plGeneratedFileTemporaries
{
public:
  // SIGINT, SIGTERM and SIGHUP remove the registered files, then run the plain handler the
  // signal had before, if any, or end the process by the same signal (its status 128 + the
  // signal's number).  The removal is done by the calling thread, the one that writes the files:
  // another thread that takes the signal hands it on, so that no file is created or renamed
  // while the handler removes.  A file-size limit reached fails the write (EFBIG) rather than
  // ending the process.  Called by the main thread, after the termination watch started.
  static void InstallSignalHandlers();

  // Creates the file afresh, never through a link or onto another name of a file, readable by
  // its owner alone until its writer gives it its mode; its descriptor, or -1 with errno set.
  static int CreateFresh(const char* name);
  // Creates "<target>.tmp." and a marked random part (see above) afresh as CreateFresh does (the
  // target's last component cut so that the name fits in a directory), locked while lock (a
  // second descriptor, which the caller closes once the file is renamed or removed) is open, so
  // that no other run takes it for a leftover; its descriptor, or -1 with errno set.  Not
  // registered.
  static int CreateBeside(const std::string& target, std::string& name, int& lock);
  // The same for a symbolic link to linkTarget; false with errno set.
  static bool CreateLinkBeside(const std::string& target,
                               const std::string& linkTarget,
                               std::string& name);

  // The mode a new file gets now: 0666 less the umask.
  static mode_t NewFileMode();

  // A file being written; the slot for Release, or -1 when every slot is taken (the file is then
  // only left to the next run to remove).
  static int Register(const std::string& path);
  static void Release(int slot);

  // Holds SIGINT, SIGTERM and SIGHUP back while it lives, so that a file cannot be created and
  // then missed by the handler before it is registered, nor renamed and then still removed.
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
  // name removed; each directory is read once.  Each removal is told, "Removing leftover:
  // <path>", to the reporter (see SetReporter).  An empty text stops, and forgets what was read.
  static void SetSweepRoot(const std::string& directory);
  static void SweepLeftovers(const std::string& file);
  // Removes the temporary files that killed runs left for file, wherever it lies: those of its
  // name that no writer holds.  Each directory is read once per process, so that a tree of many
  // files costs a listing per directory.
  static void RemoveLeftovers(const std::string& file);
  // A file this process writes or finds in place as its own, under a name that carries the
  // mark of a temporary of another file: the project's file, never removed as a leftover.
  static void Keep(const std::string& file);

  // Where the removals are told: report(message, data), a status line as an installed file's,
  // until ClearReporter(data); without one, "-- " and the message on standard output.
  using Reporter = void (*)(const char* message, void* data);
  static void SetReporter(Reporter report, void* data);
  static void ClearReporter(void* data);
};

#endif
