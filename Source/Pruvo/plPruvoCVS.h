// plPruvoCVS: the update step's back-end for CVS working copies.  CVS has no tree-wide
// revision, so the changed files come from the update command's own output and each file's
// newest revisions on the working copy's branch from its log.
#ifndef plPruvoCVS_h
#define plPruvoCVS_h

#include "Pruvo/plPruvoVC.h"
#include "hosys/String.h"

#include <map>
#include <string>
#include <vector>

class plPruvoCVS : public plPruvoVC
{
public:
  plPruvoCVS(plPruvo* pruvo, std::ostream& log);

private:
  bool UpdateImpl() override;
  bool WriteXMLUpdates(std::ostream& xml) override;

  // File name to status, in byte order.
  using Directory = std::map<plsys::String, PathStatus>;
  // The branch option of the log of every file of one directory.
  std::string ComputeBranchFlag(const std::string& dir);
  void LoadRevisions(const std::string& file,
                     const char* branchFlag,
                     std::vector<Revision>& revisions);
  void WriteXMLDirectory(std::ostream& xml, const std::string& path, const Directory& dir);

  // Directory path ("" for the top) to its files.
  std::map<plsys::String, Directory> Dirs;

  class LogParser;
  class UpdateParser;
};

#endif
