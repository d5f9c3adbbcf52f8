// plPruvoGIT: the update step's back-end for Git work trees.  It fetches and resets to the
// upstream commit (or runs a custom update command), updates the submodules, reads the commits
// between the old and the new HEAD with their raw diffs, and finds local modifications.
#ifndef plPruvoGIT_h
#define plPruvoGIT_h

#include "Pruvo/plPruvoGlobalVC.h"

#include <string>

class plPruvoGIT : public plPruvoGlobalVC
{
public:
  plPruvoGIT(plPruvo* pruvo, std::ostream& log);

private:
  void NoteOldRevision() override;
  bool UpdateImpl() override;
  void NoteNewRevision() override;
  void LoadModifications() override;
  void LoadRevisions() override;

  std::string GetWorkingRevision();
  std::string FindGitDir();
  std::string FindTopDir();
  bool UpdateInternal();
  bool UpdateByFetchAndReset();
  bool UpdateByCustom(const std::string& custom);

  class OneLineParser;
  class DiffParser;
  class CommitParser;
};

#endif
