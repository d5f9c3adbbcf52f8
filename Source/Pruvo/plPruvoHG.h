// plPruvoHG: the update step's back-end for Mercurial working copies.  It pulls and updates,
// reads the changesets between the old and the new revision from a log that hg prints as XML,
// and finds the locally changed files from hg's status.
#ifndef plPruvoHG_h
#define plPruvoHG_h

#include "Pruvo/plPruvoGlobalVC.h"

#include <string>

class plPruvoHG : public plPruvoGlobalVC
{
public:
  plPruvoHG(plPruvo* pruvo, std::ostream& log);

private:
  void NoteOldRevision() override;
  bool UpdateImpl() override;
  void NoteNewRevision() override;
  void LoadModifications() override;
  void LoadRevisions() override;

  std::string GetWorkingRevision();

  class IdentifyParser;
  class StatusParser;
  class LogParser;
};

#endif
