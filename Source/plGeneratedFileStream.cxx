// Generated files are written beside their target and moved over it at the close, so that no
// reader ever sees a half-written file and a failure keeps the previous one.
#include "plGeneratedFileStream.h"

#include "plGeneratedFileTemporaries.h"
#include "plSystemTools.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

plGeneratedFileStreamBase::plGeneratedFileStreamBase()
  : CopyIfDifferent(false)
  , StreamOkay(false)
  , Compression(false)
  , CompressionExtraExtension(true)
  , UniqueTemporaryName(DefaultUniqueTemporaryName)
  , ReplaceFailed(false)
{
}

bool plGeneratedFileStreamBase::DefaultUniqueTemporaryName = false;
std::vector<plGeneratedFileStreamBase::Record>* plGeneratedFileStreamBase::Recorder = nullptr;

plGeneratedFileStreamBase::plGeneratedFileStreamBase(const char* name)
  : plGeneratedFileStreamBase()
{
  this->Open(name);
}

plGeneratedFileStreamBase::~plGeneratedFileStreamBase()
{
  this->Close();
}

void plGeneratedFileStreamBase::Open(const char* name)
{
  this->Name = name ? name : "";
  this->ReplaceFailed = false;
  this->TemporaryName.clear();
  plGeneratedFileTemporaries::Keep(this->Name);
  if (this->UniqueTemporaryName) {
    plGeneratedFileTemporaries::SweepLeftovers(this->Name);
  } else {
    plGeneratedFileTemporaries::RemoveLeftovers(this->Name);
  }
  // A failure here shows when the file is opened.
  std::string dir = plsys::SystemTools::GetFilenamePath(this->Name);
  if (!dir.empty()) {
    plsys::SystemTools::MakeDirectory(dir.c_str());
  }
}

int plGeneratedFileStreamBase::CreateTemporaryFile()
{
  this->ReleaseLock();
  plGeneratedFileTemporaries::Release(this->TemporarySlot);
  this->TemporarySlot = -1;
  return this->CreateBesideTarget(this->TemporaryName, this->TemporaryLock, this->TemporarySlot);
}

int plGeneratedFileStreamBase::CreateBesideTarget(std::string& name, int& lock, int& slot) const
{
  plGeneratedFileTemporaries::SignalHold hold;
  int fd = plGeneratedFileTemporaries::CreateBeside(this->Name, name, lock);
  if (fd >= 0) {
    slot = plGeneratedFileTemporaries::Register(name);
  }
  return fd;
}

std::string plGeneratedFileStreamBase::TemporaryPattern() const
{
  return this->Name + ".tmp.XXXXXX";
}

void plGeneratedFileStreamBase::ReleaseLock()
{
  if (this->TemporaryLock >= 0) {
    ::close(this->TemporaryLock);
    this->TemporaryLock = -1;
  }
}

bool plGeneratedFileStreamBase::Close()
{
  bool replaced = false;
  std::string resname = this->Name;
  if (this->Compression && this->CompressionExtraExtension) {
    resname += ".gz";
  }
  if (!this->Name.empty() && this->StreamOkay &&
      (!this->CopyIfDifferent ||
       plsys::SystemTools::FilesDiffer(this->TemporaryName.c_str(), resname.c_str()))) {
    if (this->Compression) {
      std::string gzname;
      int gzlock = -1;
      int gzslot = -1;
      int const gzfd = this->CreateBesideTarget(gzname, gzlock, gzslot);
      if (gzfd < 0) {
        gzname = this->TemporaryPattern();
      }
      if (gzfd < 0 || !this->CompressFile(this->TemporaryName.c_str(), gzfd)) {
        std::string reason = plsys::SystemTools::GetLastSystemError();
        plSystemTools::Error("Cannot compress file: ",
                             this->TemporaryName.c_str(),
                             " to ",
                             (gzname + ": " + reason).c_str());
        this->ReplaceFailed = true;
      } else if (!this->RenameFile(gzname.c_str(), resname.c_str())) {
        std::string reason = plsys::SystemTools::GetLastSystemError();
        plSystemTools::Error(
          "Cannot rename file: ", gzname.c_str(), " to ", (resname + ": " + reason).c_str());
        this->ReplaceFailed = true;
      } else {
        replaced = true;
      }
      if (gzfd >= 0 && !replaced) {
        plsys::SystemTools::RemoveFile(gzname.c_str());
      }
      plGeneratedFileTemporaries::Release(gzslot);
      if (gzlock >= 0) {
        ::close(gzlock);
      }
    } else if (!this->RenameFile(this->TemporaryName.c_str(), resname.c_str())) {
      std::string reason = plsys::SystemTools::GetLastSystemError();
      plSystemTools::Error("Cannot rename file: ",
                           this->TemporaryName.c_str(),
                           " to ",
                           (resname + ": " + reason).c_str());
      this->ReplaceFailed = true;
    } else {
      replaced = true;
      // The name is free again: whatever appears there now belongs to another writer.
      this->TemporaryName.clear();
    }
  }
  if (!this->TemporaryName.empty()) {
    plsys::SystemTools::RemoveFile(this->TemporaryName.c_str());
  }
  plGeneratedFileTemporaries::Release(this->TemporarySlot);
  this->TemporarySlot = -1;
  this->ReleaseLock();
  if (Recorder && !this->Name.empty() && this->StreamOkay && !this->ReplaceFailed) {
    Recorder->push_back({ resname, this->Stub ? 'S' : 'F' });
  }
  // A second close (explicit Close, then the destructor) must find nothing of this file,
  // not even a temporary file that a newer stream has meanwhile started under the same name.
  this->Name.clear();
  this->TemporaryName.clear();
  return replaced;
}

int plGeneratedFileStreamBase::CompressFile(const char* oldname, int fd)
{
  gzFile gf = gzdopen(fd, "w");
  if (!gf) {
    int const saved = errno;
    ::close(fd);
    errno = saved;
    return 0;
  }
  FILE* ifs = std::fopen(oldname, "r");
  if (!ifs) {
    int const saved = errno;
    gzclose(gf);
    errno = saved;
    return 0;
  }
  const size_t BUFFER_SIZE = 1024;
  char buffer[BUFFER_SIZE];
  bool ok = true;
  size_t res;
  // The first failure's reason is the one kept: the calls that end the files may set errno anew.
  int saved = 0;
  while (ok && (res = std::fread(buffer, 1, BUFFER_SIZE, ifs)) > 0) {
    ok = gzwrite(gf, buffer, static_cast<unsigned>(res)) != 0;
    saved = ok ? 0 : errno;
  }
  if (ok && std::ferror(ifs)) {
    ok = false;
    saved = errno;
  }
  std::fclose(ifs);
  // The end of the stream is written only here, so a full disk may show only now.
  if (gzclose(gf) != Z_OK && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    // A failure of zlib's own sets no errno.
    errno = saved != 0 ? saved : EIO;
  }
  return ok ? 1 : 0;
}

int plGeneratedFileStreamBase::RenameFile(const char* oldname, const char* newname)
{
  // The temporary was readable by its owner alone; the file gets the mode of a new file.
  if (::chmod(oldname, plGeneratedFileTemporaries::NewFileMode()) != 0) {
    return 0;
  }
  return plSystemTools::RenameFile(oldname, newname) ? 1 : 0;
}

plGeneratedFileStream::plGeneratedFileStream() = default;

plGeneratedFileStream::plGeneratedFileStream(const char* name, bool quiet)
{
  this->Open(name, quiet, false);
}

plGeneratedFileStream::~plGeneratedFileStream()
{
  this->CloseTemporary();
  this->plGeneratedFileStreamBase::Close();
}

plGeneratedFileStream& plGeneratedFileStream::Open(const char* name, bool quiet, bool binaryFlag)
{
  if (this->FileBuffer) {
    this->Close();
  }
  this->plGeneratedFileStreamBase::Open(name);
  this->clear();

  std::ios_base::openmode mode = std::ios::out | std::ios::trunc;
  if (binaryFlag) {
    mode |= std::ios::binary;
  }
  int fd = this->CreateTemporaryFile();
  if (fd >= 0) {
    std::unique_ptr<plFileWriteBuffer> buffer(new plFileWriteBuffer(fd, mode));
    if (buffer->is_open()) {
      this->FileBuffer = std::move(buffer);
      // Clears the state as an open of a file stream does.
      this->std::basic_ios<char>::rdbuf(this->FileBuffer.get());
      return *this;
    }
  }
  int err = errno;
  if (fd >= 0) {
    ::close(fd);
  }
  this->setstate(std::ios::failbit);
  if (!quiet) {
    std::string shown = this->TemporaryPattern();
    plSystemTools::Error("Cannot open file for write: ", shown.c_str());
    errno = err;
    plSystemTools::ReportLastSystemError(shown.c_str());
  }
  errno = err;
  return *this;
}

bool plGeneratedFileStream::Close()
{
  this->CloseTemporary();
  bool replaced = this->plGeneratedFileStreamBase::Close();
  if (this->ReplaceFailed) {
    this->setstate(std::ios::badbit);
  }
  return replaced;
}

void plGeneratedFileStream::Discard()
{
  this->CloseTemporary(false);
  this->StreamOkay = false;
  this->plGeneratedFileStreamBase::Close();
  this->setstate(std::ios::failbit);
}

void plGeneratedFileStream::CloseTemporary(bool report)
{
  if (!this->FileBuffer) {
    this->StreamOkay = !this->fail();
    return;
  }
  // Flush before judging the state: the last buffered bytes may be the ones that fail.
  this->flush();
  bool const closed = this->FileBuffer->Close();
  bool const okay = closed && !this->fail();
  // Kept by the buffer at the write that failed, which may have run on another thread (a
  // compressing writer's); errno has been set anew since.
  std::string const reason = this->FileBuffer->Reason();
  std::ios::iostate state = this->rdstate();
  this->std::basic_ios<char>::rdbuf(this->std::ofstream::rdbuf());
  this->setstate(state);
  this->FileBuffer.reset();
  if (!okay && report) {
    plSystemTools::Error("Cannot write file: ",
                         this->TemporaryName.c_str(),
                         reason.empty() ? "" : ": ",
                         reason.c_str());
  }
  if (!okay) {
    this->setstate(std::ios::badbit);
  }
  this->StreamOkay = okay;
}

void plGeneratedFileStream::SetCopyIfDifferent(bool copy_if_different)
{
  this->CopyIfDifferent = copy_if_different;
}

void plGeneratedFileStream::SetCompression(bool compression)
{
  this->Compression = compression;
}

void plGeneratedFileStream::SetCompressionExtraExtension(bool ext)
{
  this->CompressionExtraExtension = ext;
}

void plGeneratedFileStream::SetUniqueTemporaryNamesByDefault(bool unique)
{
  DefaultUniqueTemporaryName = unique;
}

void plGeneratedFileStream::SetUniqueTemporaryName(bool unique)
{
  this->UniqueTemporaryName = unique;
}

void plGeneratedFileStream::SetName(const char* fname)
{
  this->Name = fname ? fname : "";
}
