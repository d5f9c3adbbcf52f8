// The ar container of a Debian package: ar_append writes the global header and one member per
// file.  Only one archive can be written at a time (the header buffer is process-wide).
#ifndef plBundoDebArchive_h
#define plBundoDebArchive_h

#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

// What ar_append knows of the member being written.
struct CF
{
  FILE* rFile = nullptr; // the member file being copied
  std::string rName;     // its path (stat source and name source)
  FILE* wFile = nullptr; // the archive
  std::string wName;     // the archive's path
  int flags = 0;         // ArPad: pad each member's data area to an even length
};

enum
{
  ArPad = 2
};

// Result codes beyond the ones of the writer's callers: a member whose size or date does not
// fit its header field.
enum
{
  ArNoFit = -5
};

// Writes the archive beside its place and renames it there, unless a write failed (the old one
// is kept); errno set on failure.  0 on success; -1 when a member could not be opened (left
// out, the others written); -2 when writing failed; -3 when positioning failed; -4 when the
// archive could not be created; ArNoFit when a member does not fit its header (named in
// failedMember when given; the members before it written).
int ar_append(const char* archive,
              const std::vector<std::string>& members,
              std::string* failedMember = nullptr);
// Writes one member; status receives the member file's status.  0, -1 (short header), -2
// (short long name), ArNoFit, or the result of copy_ar.
int put_arobj(CF* record, struct stat* status);
// Copies size bytes of the member and its pad byte: 0, -1 (short write), -2 (the file ended
// early), -4 (pad byte not written).
int copy_ar(CF* record, long size);
// The part of the path after its last "/".
const char* ar_rname(const char* path);

#endif
