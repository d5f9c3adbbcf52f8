// plPruvoSVN: the update step's back-end for Subversion working copies.  It learns the working
// copy's place in the repository from the info query, so that the repository paths of the log
// become paths of the working copy, and adds the "SVNPath" element to "Update.xml".
#ifndef plPruvoSVN_h
#define plPruvoSVN_h

#include "Pruvo/plPruvoGlobalVC.h"

#include <string>
#include <vector>

class plPruvoSVN : public plPruvoGlobalVC
{
public:
  plPruvoSVN(plPruvo* pruvo, std::ostream& log);

private:
  void CleanupImpl() override;
  void NoteOldRevision() override;
  bool UpdateImpl() override;
  void NoteNewRevision() override;
  const char* LocalPath(const std::string& path) override;
  void DoRevision(const Revision& revision, const std::vector<Change>& changes) override;
  void LoadModifications() override;
  void LoadRevisions() override;
  void WriteXMLGlobal(std::ostream& xml) override;

  // Runs the info query, sets URL and Root; the revision it printed.
  std::string LoadInfo();
  void GuessBase(const std::vector<Change>& changes);

  std::string URL;
  std::string Root;
  // The working copy's path inside the repository, with a slash at both ends once known.
  std::string Base;

  class InfoParser;
  class LogParser;
  class StatusParser;
  class UpdateParser;
};

#endif
