/*
 * Gathers what changed between two whole-tree revisions and writes it as XML, one element per
 * directory. WriteXMLUpdates drives it: the back-end's LoadRevisions and LoadModifications feed
 * DoRevision and DoModification, which record their findings in Dirs through FindFile. File
 * records point into Revisions and at PriorRev, so these must outlive the writing. OldRevision has
 * to be set before revisions arrive, because DoRevision recognises the old one by it.
 */
#include "Pruvo/plPruvoGlobalVC.h"

#include "Pruvo/plPruvo.h"
#include "plXMLSafe.h"

#include <ostream>

plPruvoGlobalVC::plPruvoGlobalVC(plPruvo* pruvo, std::ostream& log)
  : plPruvoVC(pruvo, log)
{
  this->PriorRev = this->UnknownRevision;
}

void plPruvoGlobalVC::SetOldRevision(const std::string& rev)
{
  this->OldRevision = rev;
  plPruvoLog(
    this->Pruvo, HANDLER_OUTPUT, "   Old revision of repository is: " << this->OldRevision << "\n");
  this->PriorRev.Rev = this->OldRevision;
}

void plPruvoGlobalVC::SetNewRevision(const std::string& rev)
{
  this->NewRevision = rev;
  plPruvoLog(
    this->Pruvo, HANDLER_OUTPUT, "   New revision of repository is: " << this->NewRevision << "\n");
}

const char* plPruvoGlobalVC::LocalPath(const std::string& path)
{
  return path.c_str();
}

// Splits at the last slash: "src/a/b.c" becomes Dirs["src/a"]["b.c"], and "README" becomes
// Dirs[""]["README"]. Unknown paths get a new record. Entries must not be erased from Dirs, as
// FileIndex would keep pointing at them.
plPruvoVC::File& plPruvoGlobalVC::FindFile(const std::string& path)
{
  File*& known = this->FileIndex[path];
  if (!known) {
    std::string::size_type slash = path.rfind('/');
    known = slash == std::string::npos ? &this->Dirs[plsys::String()][path]
                                       : &this->Dirs[path.substr(0, slash)][path.substr(slash + 1)];
  }
  return *known;
}

// Expects the revisions oldest first, since the last one to name a file becomes its current
// revision.
void plPruvoGlobalVC::DoRevision(const Revision& revision, const std::vector<Change>& changes)
{
  // The old revision itself only tells what the files looked like before.
  if (revision.Rev == this->OldRevision) {
    // Files refer to PriorRev by address, so filling it in here also serves records that already
    // point at it.
    this->PriorRev = revision;
    return;
  }

  plPruvoLog(this->Pruvo, HANDLER_OUTPUT, "." << std::flush);
  this->Revisions.push_back(revision);
  const Revision* rev = &this->Revisions.back();

  this->Log << "Found revision " << rev->Rev << "\n"
            << "  author = " << rev->Author << "\n"
            << "  date = " << rev->Date << "\n";

  for (const Change& c : changes) {
    const char* local = this->LocalPath(c.Path);
    if (!local) {
      continue;
    }
    File& file = this->FindFile(local);
    // If r2 and then r3 change a file, it first gets r2 with PriorRev before it, then r3 with r2
    // before it.
    file.PriorRev = file.Rev ? file.Rev : &this->PriorRev;
    file.Rev = rev;
    this->Log << "  " << c.Action << " " << local << " "
              << "\n";
  }
}

void plPruvoGlobalVC::DoModification(PathStatus status, const std::string& path)
{
  File& file = this->FindFile(path);
  file.Status = status;
  // A file changed only locally was in no revision of the range, so the old revision is what it is
  // compared with.
  if (!file.Rev && !file.PriorRev) {
    file.PriorRev = &this->PriorRev;
  }
}

bool plPruvoGlobalVC::WriteXMLUpdates(std::ostream& xml)
{
  plPruvoLog(this->Pruvo,
             HANDLER_OUTPUT,
             "   Gathering version information (one . per revision):\n    " << std::flush);
  this->LoadRevisions();
  plPruvoLog(this->Pruvo, HANDLER_OUTPUT, std::endl);

  this->LoadModifications();

  this->WriteXMLGlobal(xml);
  for (const auto& d : this->Dirs) {
    this->WriteXMLDirectory(xml, d.first, d.second);
  }
  return true;
}

void plPruvoGlobalVC::WriteXMLGlobal(std::ostream& xml)
{
  if (!this->NewRevision.empty()) {
    xml << "\t<Revision>" << this->NewRevision << "</Revision>\n";
  }
  // Left out when the update brought nothing new.
  if (!this->OldRevision.empty() && this->OldRevision != this->NewRevision) {
    xml << "\t<PriorRevision>" << this->OldRevision << "</PriorRevision>\n";
  }
}

void plPruvoGlobalVC::WriteXMLDirectory(std::ostream& xml,
                                        const std::string& path,
                                        const Directory& dir)
{
  xml << "\t<Directory>\n"
      << "\t\t<Name>" << plXMLSafe(path) << "</Name>\n";
  for (const auto& f : dir) {
    std::string full = path.empty() ? std::string(f.first) : path + "/" + f.first;
    this->WriteXMLEntry(xml, path, f.first, full, f.second);
  }
  xml << "\t</Directory>\n";
}
