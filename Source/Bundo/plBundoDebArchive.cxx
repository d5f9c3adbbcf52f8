#include "plBundoDebArchive.h"

#include "plFileReplacement.h"
#include "plGeneratedFileTemporaries.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// 60 header bytes and the terminating zero of the formatting call.
char ar_hb[61];
// Name bytes written after the current header in the long-name form.
long ar_already_written = 0;

const unsigned long MaxId = 65535;

} // namespace

const char* ar_rname(const char* path)
{
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

int copy_ar(CF* record, long size)
{
  if (size == 0) {
    return 0;
  }
  char buffer[8192];
  long remaining = size;
  while (remaining > 0) {
    size_t want = remaining < static_cast<long>(sizeof(buffer)) ? static_cast<size_t>(remaining)
                                                                : sizeof(buffer);
    size_t got = fread(buffer, 1, want, record->rFile);
    if (got == 0) {
      break;
    }
    if (fwrite(buffer, 1, got, record->wFile) != got) {
      return -1;
    }
    remaining -= static_cast<long>(got);
  }
  if (remaining > 0) {
    return -2;
  }
  if ((record->flags & ArPad) && ((size + ar_already_written) & 1)) {
    if (fwrite("\n", 1, 1, record->wFile) != 1) {
      return -4;
    }
  }
  return 0;
}

int put_arobj(CF* record, struct stat* status)
{
  const char* name = ar_rname(record->rName.c_str());
  if (stat(record->rName.c_str(), status) != 0) {
    return -1;
  }
  unsigned long uid = status->st_uid > MaxId ? MaxId : status->st_uid;
  unsigned long gid = status->st_gid > MaxId ? MaxId : status->st_gid;
  long long date = static_cast<long long>(status->st_mtime);
  long long size = static_cast<long long>(status->st_size);
  size_t length = strlen(name);
  bool longName = length > 16 || strchr(name, ' ') != nullptr;
  long long stored = longName ? size + static_cast<long long>(length) : size;
  // A field wider than its slot would shift every later field: refuse such a member.
  if (stored > 9999999999LL || date > 999999999999LL || date < -99999999999LL) {
    return ArNoFit;
  }
  int n;
  if (longName) {
    n = snprintf(ar_hb,
                 sizeof(ar_hb),
                 "#1/%-13lu%-12lld%-6lu%-6lu%-8o%-10lld`\n",
                 static_cast<unsigned long>(length),
                 date,
                 uid,
                 gid,
                 static_cast<unsigned>(status->st_mode),
                 stored);
  } else {
    n = snprintf(ar_hb,
                 sizeof(ar_hb),
                 "%-16.16s%-12lld%-6lu%-6lu%-8o%-10lld`\n",
                 name,
                 date,
                 uid,
                 gid,
                 static_cast<unsigned>(status->st_mode),
                 size);
  }
  if (n != 60) {
    return ArNoFit;
  }
  if (fwrite(ar_hb, 1, 60, record->wFile) != 60) {
    return -1;
  }
  if (longName) {
    if (fwrite(name, 1, length, record->wFile) != length) {
      return -2;
    }
    ar_already_written = static_cast<long>(length);
  }
  int result = copy_ar(record, static_cast<long>(size));
  ar_already_written = 0;
  return result;
}

int ar_append(const char* archive,
              const std::vector<std::string>& members,
              std::string* failedMember)
{
  // Written beside and renamed over it: a full disk or a stop leaves no cut package.
  plFileReplacement replacement(archive);
  int const fd = replacement.Open();
  FILE* out = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (!out) {
    int const saved = errno;
    if (fd >= 0) {
      close(fd);
    }
    errno = saved;
    return -4;
  }
  fwrite("!<arch>\n", 1, 8, out);
  if (fseek(out, 0, SEEK_END) != 0) {
    int const saved = errno;
    fclose(out);
    errno = saved;
    return -3;
  }
  CF record;
  record.wFile = out;
  record.wName = archive;
  record.flags = ArPad;
  int result = 0;
  int saved = 0;
  for (std::string const& member : members) {
    FILE* in = fopen(member.c_str(), "rb");
    if (!in) {
      result = -1;
      saved = errno;
      continue;
    }
    record.rFile = in;
    record.rName = member;
    struct stat status;
    int put = put_arobj(&record, &status);
    int const putError = errno;
    fclose(in);
    record.rFile = nullptr;
    if (put != 0) {
      // A member left out before keeps its reason unless this one fails.
      saved = putError;
      result = put == ArNoFit ? ArNoFit : -2;
      if (failedMember) {
        *failedMember = member;
      }
      break;
    }
  }
  // The last buffered bytes may be the ones that do not fit.
  if (fclose(out) != 0 && result == 0) {
    return -2;
  }
  // A member left out or refused leaves an archive of whole members; a failed write, none.
  if (result != -2 &&
      !(replacement.SetMode(plGeneratedFileTemporaries::NewFileMode()) && replacement.Commit())) {
    return -2;
  }
  errno = saved;
  return result;
}
