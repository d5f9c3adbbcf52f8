// The tar functions of plSystemTools: creating a tar archive, listing and extracting any
// archive libarchive can read.
#include "plSystemTools.h"

#include "plArchiveWrite.h"

#include "plArchiveLibrary.h"
#include "plFileReplacement.h"
#include "plFileWriteBuffer.h"
#include "plGeneratedFileTemporaries.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* ArchiveErrorText(struct archive* a)
{
  const char* text = PL_ARCHIVE(archive_error_string)(a);
  return text ? text : "";
}

// One line in the manner of a long directory listing, without its line break.
void list_item_verbose(FILE* out, struct archive_entry* entry)
{
  char tmp[100];
  static time_t now;
  if (!now) {
    time(&now);
  }

  fprintf(out,
          "%s %d ",
          PL_ARCHIVE(archive_entry_strmode)(entry),
          static_cast<int>(PL_ARCHIVE(archive_entry_nlink)(entry)));

  const char* p = PL_ARCHIVE(archive_entry_uname)(entry);
  if (!p || !*p) {
    snprintf(
      tmp, sizeof(tmp), "%lu ", static_cast<unsigned long>(PL_ARCHIVE(archive_entry_uid)(entry)));
    p = tmp;
  }
  size_t uWidth = std::max<size_t>(6, strlen(p));
  fprintf(out, "%-*s ", static_cast<int>(uWidth), p);

  size_t g;
  p = PL_ARCHIVE(archive_entry_gname)(entry);
  if (p && *p) {
    fprintf(out, "%s", p);
    g = strlen(p);
  } else {
    snprintf(
      tmp, sizeof(tmp), "%lu", static_cast<unsigned long>(PL_ARCHIVE(archive_entry_gid)(entry)));
    fprintf(out, "%s", tmp);
    g = strlen(tmp);
  }

  mode_t type = PL_ARCHIVE(archive_entry_filetype)(entry);
  if (type == AE_IFCHR || type == AE_IFBLK) {
    snprintf(tmp,
             sizeof(tmp),
             "%lu,%lu",
             static_cast<unsigned long>(PL_ARCHIVE(archive_entry_rdevmajor)(entry)),
             static_cast<unsigned long>(PL_ARCHIVE(archive_entry_rdevminor)(entry)));
  } else {
    snprintf(
      tmp, sizeof(tmp), "%lu", static_cast<unsigned long>(PL_ARCHIVE(archive_entry_size)(entry)));
  }
  // Owner group and size share 13 columns; a longer pair gets one blank between them.
  size_t sizeLength = strlen(tmp);
  size_t width = 13 - g;
  if (g + sizeLength >= 13) {
    width = sizeLength + 1;
  }
  fprintf(out, "%*s", static_cast<int>(width), tmp);

  const time_t halfYear = 15768000;
  time_t tim = PL_ARCHIVE(archive_entry_mtime)(entry);
  const char* fmt = "%e %b %H:%M";
  if (tim < now - halfYear || tim > now + halfYear) {
    fmt = "%e %b  %Y";
  }
  char timeText[100];
  timeText[0] = 0;
  struct tm* local = localtime(&tim);
  if (local) {
    strftime(timeText, sizeof(timeText), fmt, local);
  }
  fprintf(out, " %s ", timeText);

  p = PL_ARCHIVE(archive_entry_pathname)(entry);
  fprintf(out, "%s", p ? p : "");
  if (PL_ARCHIVE(archive_entry_hardlink)(entry)) {
    fprintf(out, " link to %s", PL_ARCHIVE(archive_entry_hardlink)(entry));
  } else if (PL_ARCHIVE(archive_entry_symlink)(entry)) {
    fprintf(out, " -> %s", PL_ARCHIVE(archive_entry_symlink)(entry));
  }
}

// Copies the current entry's data to disk; false after reporting a read or write failure.
bool copy_data(struct archive* ar, struct archive* aw)
{
  for (;;) {
    const void* buff;
    size_t size;
    la_int64_t offset;
    int r = PL_ARCHIVE(archive_read_data_block)(ar, &buff, &size, &offset);
    if (r == ARCHIVE_EOF) {
      return true;
    }
    if (r != ARCHIVE_OK) {
      plSystemTools::Error("Problem with archive_read_data_block(): ", ArchiveErrorText(ar));
      return false;
    }
    la_ssize_t w = PL_ARCHIVE(archive_write_data_block)(aw, buff, size, offset);
    if (w < ARCHIVE_OK) {
      plSystemTools::Error("Problem with archive_write_data_block(): ", ArchiveErrorText(aw));
      return false;
    }
  }
}

bool extract_tar(const char* inFileName, bool verbose, bool extract)
{
  std::string loadError;
  if (!plArchiveLibrary::Load(&loadError)) {
    plSystemTools::Error(loadError.c_str());
    return false;
  }
  struct archive* a = PL_ARCHIVE(archive_read_new)();
  struct archive* ext = PL_ARCHIVE(archive_write_disk_new)();
  PL_ARCHIVE(archive_read_support_filter_all)(a);
  PL_ARCHIVE(archive_read_support_format_all)(a);
  if (PL_ARCHIVE(archive_read_open_filename)(a, inFileName, 10240) != ARCHIVE_OK) {
    plSystemTools::Error("Problem with archive_read_open_file(): ", ArchiveErrorText(a));
    PL_ARCHIVE(archive_write_free)(ext);
    PL_ARCHIVE(archive_read_free)(a);
    return false;
  }

  // Nothing may land outside the current directory.
  const int flags = ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
    ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS | ARCHIVE_EXTRACT_SECURE_SYMLINKS;
  bool okay = true;
  bool retrying = false;
  for (;;) {
    struct archive_entry* entry;
    int r = PL_ARCHIVE(archive_read_next_header)(a, &entry);
    if (r == ARCHIVE_EOF) {
      break;
    }
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
      okay = false;
      // The reader steps over a damaged region one block at a time; one report is enough.
      if (r != ARCHIVE_RETRY || !retrying) {
        plSystemTools::Error("Problem with archive_read_next_header(): ", ArchiveErrorText(a));
      }
      // After a fatal result every further read would fail the same way.
      if (r == ARCHIVE_FATAL) {
        break;
      }
      // A damaged header holds no entry.
      retrying = r == ARCHIVE_RETRY;
      continue;
    }
    retrying = false;
    if (r == ARCHIVE_WARN) {
      plSystemTools::Error("Problem with archive_read_next_header(): ", ArchiveErrorText(a));
    }

    const char* name = PL_ARCHIVE(archive_entry_pathname)(entry);
    if (!name) {
      name = "";
    }
    if (verbose && extract) {
      plSystemTools::Stdout("x ");
      plSystemTools::Stdout(name);
    }
    if (verbose && !extract) {
      list_item_verbose(stdout, entry);
      fflush(stdout);
    } else if (!extract) {
      plSystemTools::Stdout(name);
    }

    if (extract) {
      bool entryOkay = true;
      if (PL_ARCHIVE(archive_write_disk_set_options)(ext, flags) != ARCHIVE_OK) {
        plSystemTools::Error("Problem with archive_write_disk_set_options(): ",
                             ArchiveErrorText(ext));
        entryOkay = false;
      }
      if (PL_ARCHIVE(archive_write_header)(ext, entry) != ARCHIVE_OK) {
        plSystemTools::Error("Problem with archive_write_header(): ", ArchiveErrorText(ext));
        plSystemTools::Error("Current file:", name);
        entryOkay = false;
      } else {
        if (!copy_data(a, ext)) {
          entryOkay = false;
        }
        if (PL_ARCHIVE(archive_write_finish_entry)(ext) != ARCHIVE_OK) {
          plSystemTools::Error("Problem with archive_write_finish_entry(): ",
                               ArchiveErrorText(ext));
          entryOkay = false;
        }
      }
      if (!entryOkay) {
        okay = false;
        // A disk writer that failed fatally refuses everything after; the next member gets a
        // fresh one.
        PL_ARCHIVE(archive_write_free)(ext);
        ext = PL_ARCHIVE(archive_write_disk_new)();
      }
    }
    if (verbose || !extract) {
      plSystemTools::Stdout("\n");
    }
  }
  PL_ARCHIVE(archive_read_close)(a);
  PL_ARCHIVE(archive_read_free)(a);
  PL_ARCHIVE(archive_write_free)(ext);
  return okay;
}

// Where an archive is written.  A file name gets a fresh file beside it, which replaces the
// old archive only once the new one is complete, so a failure leaves the old one as it was.
// A device or pipe named as the archive is written directly: there is nothing to keep.
class ArchiveOutput
{
public:
  ArchiveOutput() = default;
  ~ArchiveOutput() { this->Discard(); }
  ArchiveOutput(const ArchiveOutput&) = delete;
  ArchiveOutput& operator=(const ArchiveOutput&) = delete;

  // False with errno set when nothing could be opened.
  bool Open(const char* target)
  {
    this->Target = target;
    struct stat st;
    int fd;
    if (stat(target, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
      fd = open(target, O_WRONLY | O_CLOEXEC);
    } else {
      this->Replacement.reset(new plFileReplacement(this->Target));
      fd = this->Replacement->Open();
    }
    if (fd < 0) {
      return false;
    }
    if (fstat(fd, &st) == 0) {
      this->OwnFiles.emplace_back(st.st_dev, st.st_ino);
    }
    if (this->Replacement && lstat(target, &st) == 0 && S_ISREG(st.st_mode)) {
      this->OwnFiles.emplace_back(st.st_dev, st.st_ino);
    }
    this->Buffer.reset(new plFileWriteBuffer(fd, std::ios::out | std::ios::binary));
    if (!this->Buffer->is_open()) {
      int saved = errno;
      this->Buffer.reset();
      close(fd);
      this->Discard();
      errno = saved;
      return false;
    }
    this->Stream.rdbuf(this->Buffer.get());
    return true;
  }

  std::ostream& GetStream() { return this->Stream; }
  // The file being written and the archive it replaces: no tree packed into it holds them.
  const std::vector<std::pair<dev_t, ino_t>>& GetOwnFiles() const { return this->OwnFiles; }

  // Closes the file and puts it in the archive's place; false with the reason when either
  // failed, and then the old archive is still there.
  bool Commit(std::string& reason)
  {
    bool closed = this->Buffer->Close();
    reason = this->Buffer->Reason();
    this->Buffer.reset();
    if (!closed) {
      this->Discard();
      return false;
    }
    // An archive gets the mode of a new file, as it did when written in place.
    if (this->Replacement &&
        (!this->Replacement->SetMode(plGeneratedFileTemporaries::NewFileMode()) ||
         !this->Replacement->Commit())) {
      reason = plsys::SystemTools::GetLastSystemError();
      return false;
    }
    this->Replacement.reset();
    return true;
  }

  // Drops what was written; nothing is left beside the archive.
  void Discard()
  {
    this->Buffer.reset();
    this->Replacement.reset();
  }

private:
  std::string Target;
  // Null when a device or pipe is written directly.
  std::unique_ptr<plFileReplacement> Replacement;
  std::unique_ptr<plFileWriteBuffer> Buffer;
  std::ostream Stream{ nullptr };
  std::vector<std::pair<dev_t, ino_t>> OwnFiles;
};

// The archive of the files onto the output; false after reporting the failure.
bool write_tar(ArchiveOutput& output,
               const std::vector<plsys::String>& files,
               bool gzip,
               bool bzip2,
               bool verbose,
               bool rootOwner,
               bool linksAsLinks,
               bool xz)
{
  std::string cwd = plsys::SystemTools::GetCurrentWorkingDirectory();
  plArchiveWrite::Compress compress = plArchiveWrite::CompressNone;
  if (gzip) {
    compress = plArchiveWrite::CompressGZip;
  } else if (bzip2) {
    compress = plArchiveWrite::CompressBZip2;
  } else if (xz) {
    compress = plArchiveWrite::CompressXZ;
  }
  plArchiveWrite a(output.GetStream(), compress, plArchiveWrite::TypeTAR);
  a.SetVerbose(verbose);
  a.SetRootOwner(rootOwner);
  a.SetLinksAsLinks(linksAsLinks);
  for (const std::pair<dev_t, ino_t>& own : output.GetOwnFiles()) {
    a.SkipFile(own.first, own.second);
  }
  for (std::vector<plsys::String>::const_iterator i = files.begin(); i != files.end(); ++i) {
    std::string path = *i;
    if (plsys::SystemTools::FileIsFullPath(path.c_str())) {
      path = plSystemTools::RelativePath(cwd.c_str(), path.c_str());
    }
    if (!a.Add(path, 0, nullptr)) {
      break;
    }
  }
  // The archive's end is written here so that a failure there is not lost.
  if (!a.Finish()) {
    plSystemTools::Error(a.GetError().c_str());
    return false;
  }
  return true;
}

} // namespace

bool plSystemTools::CreateTar(const char* outFileName,
                              const std::vector<plsys::String>& files,
                              bool gzip,
                              bool bzip2,
                              bool verbose,
                              bool rootOwner,
                              bool linksAsLinks,
                              bool xz)
{
  ArchiveOutput output;
  if (!output.Open(outFileName)) {
    std::string e = plsys::SystemTools::GetLastSystemError();
    plSystemTools::Error("Cannot open output file \"", outFileName, "\": ", e.c_str());
    return false;
  }
  if (!write_tar(output, files, gzip, bzip2, verbose, rootOwner, linksAsLinks, xz)) {
    output.Discard();
    return false;
  }
  std::string reason;
  if (!output.Commit(reason)) {
    plSystemTools::Error("Cannot write output file \"", outFileName, "\": ", reason.c_str());
    return false;
  }
  return true;
}

bool plSystemTools::ExtractTar(const char* inFileName, bool, bool verbose)
{
  return extract_tar(inFileName, verbose, true);
}

bool plSystemTools::ListTar(const char* inFileName, bool, bool verbose)
{
  return extract_tar(inFileName, verbose, false);
}
