// plPruvoVC: the base of every version-control back-end of the update step.  It runs client
// commands with their output echoed into the update log, drives the update protocol (old
// revision, update, new revision), writes the file entries of "Update.xml" and counts them.
// Used as it is for an unknown tool and for the initial checkout of a dashboard script.
#ifndef plPruvoVC_h
#define plPruvoVC_h

#include "Pruvo/plProcessTools.h"
#include "hosys/String.h"

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

class plPruvo;

class plPruvoVC
{
public:
  plPruvoVC(plPruvo* pruvo, std::ostream& log);
  virtual ~plPruvoVC();
  plPruvoVC(const plPruvoVC&) = delete;
  plPruvoVC& operator=(const plPruvoVC&) = delete;

  void SetCommandLineTool(const std::string& tool) { this->CommandLineTool = tool; }
  void SetSourceDirectory(const std::string& dir) { this->SourceDirectory = dir; }

  // Checks a tree out into the parent of the source directory with a user's command line.
  bool InitialCheckout(const char* command);
  void Cleanup();
  bool Update();
  bool WriteXML(std::ostream& xml);

  enum PathStatus
  {
    PathUpdated,
    PathModified,
    PathConflicting
  };

  int GetPathCount(PathStatus s) const { return this->PathCount[s]; }
  const std::string& GetUpdateCommandLine() const { return this->UpdateCommandLine; }

  // One revision of a file or of the tree; empty strings stand for unknown values.
  struct Revision
  {
    std::string Rev;
    std::string Date;
    std::string Author;
    std::string Email;
    std::string Committer;
    std::string CommitterEmail;
    std::string CommitDate;
    std::string Log;
  };

  // The update state of one file; the revisions belong to the back-end.
  struct File
  {
    PathStatus Status = PathUpdated;
    const Revision* Rev = nullptr;
    const Revision* PriorRev = nullptr;
    File() = default;
    File(PathStatus status, const Revision* rev, const Revision* priorRev)
      : Status(status)
      , Rev(rev)
      , PriorRev(priorRev)
    {
    }
  };

  static std::string ComputeCommandLine(char const* const* cmd);

protected:
  virtual void CleanupImpl() {}
  virtual void NoteOldRevision() {}
  virtual bool UpdateImpl();
  virtual void NoteNewRevision() {}
  virtual bool WriteXMLUpdates(std::ostream& xml);

  bool RunChild(char const* const* cmd,
                plProcessTools::OutputParser* out,
                plProcessTools::OutputParser* err,
                const char* workDir = nullptr);
  bool RunUpdateCommand(char const* const* cmd,
                        plProcessTools::OutputParser* out,
                        plProcessTools::OutputParser* err);
  // A command that changes the working copy besides the update command: in show-only mode
  // it is only logged.
  bool RunChangingCommand(char const* const* cmd,
                          plProcessTools::OutputParser* out,
                          plProcessTools::OutputParser* err,
                          const char* workDir = nullptr);
  std::string GetNightlyTime();
  // The options of the key "UpdateOptions", else of the tool's own key, else the fallback,
  // split like a shell command line.
  std::vector<plsys::String> GetUpdateOptions(const char* toolKey, const char* fallback = "");
  // The null-terminated argument vector of a tool run: the leading words, the options, then
  // the trailing words.  It points into its arguments, which must outlive it.
  static std::vector<char const*> CommandLine(std::initializer_list<char const*> words,
                                              const std::vector<plsys::String>& options,
                                              std::initializer_list<char const*> tail = {});
  void WriteXMLEntry(std::ostream& xml,
                     const std::string& path,
                     const std::string& name,
                     const std::string& full,
                     const File& f);

  plPruvo* Pruvo;
  std::ostream& Log;
  std::string CommandLineTool;
  std::string SourceDirectory;
  std::string UpdateCommandLine;
  Revision UnknownRevision;
  int PathCount[3];
};

#endif
