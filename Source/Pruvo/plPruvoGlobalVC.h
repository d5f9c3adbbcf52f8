// plPruvoGlobalVC: the base of the back-ends whose tools give the whole tree one revision
// (Subversion, Bazaar, Git, Mercurial).  It collects the revisions between the old and the new
// revision, the files they changed and the local modifications, and writes them per directory.
#ifndef plPruvoGlobalVC_h
#define plPruvoGlobalVC_h

#include "Pruvo/plPruvoVC.h"
#include "hosys/String.h"

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class plPruvoGlobalVC : public plPruvoVC
{
public:
  plPruvoGlobalVC(plPruvo* pruvo, std::ostream& log);

  // One changed path of one revision, as the tool reports it.
  struct Change
  {
    char Action;
    std::string Path;
    explicit Change(char a = '?')
      : Action(a)
    {
    }
  };

protected:
  bool WriteXMLUpdates(std::ostream& xml) override;

  // The path relative to the source tree, or null for a path outside it.
  virtual const char* LocalPath(const std::string& path);
  virtual void DoRevision(const Revision& revision, const std::vector<Change>& changes);
  virtual void DoModification(PathStatus status, const std::string& path);
  virtual void LoadModifications() = 0;
  virtual void LoadRevisions() = 0;
  virtual void WriteXMLGlobal(std::ostream& xml);

  // Sets OldRevision, tells the user and names the prior revision by it.
  void SetOldRevision(const std::string& rev);
  // Sets NewRevision and tells the user.
  void SetNewRevision(const std::string& rev);

  // File name to state, in byte order.
  using Directory = std::map<plsys::String, File>;
  void WriteXMLDirectory(std::ostream& xml, const std::string& path, const Directory& dir);

  // Directory path ("" for the top) to its files, in byte order.
  std::map<plsys::String, Directory> Dirs;
  std::string OldRevision;
  std::string NewRevision;
  Revision PriorRev;
  // A list, so that File records keep pointing at its elements while more are appended.
  std::list<Revision> Revisions;

private:
  File& FindFile(const std::string& path);
  // Full path to its entry in Dirs (map elements stay put): a long range names the same files
  // again and again.
  std::unordered_map<std::string, File*> FileIndex;
};

#endif
