// plGeneratedFileStream: the output stream for every file the system generates.  The text goes
// to a temporary file of its own beside the target ("<name>.tmp." and a marked random part, see
// plGeneratedFileTemporaries) and replaces the target only at the close, optionally only when
// it differs and optionally gzip-compressed.  No file lying beside the target is ever removed or
// written, whatever its name.  Used as a local of its writer or owned by it; never copied.
#ifndef plGeneratedFileStream_h
#define plGeneratedFileStream_h

#include "plFileWriteBuffer.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The names and the replacement policy; the stream itself is added by plGeneratedFileStream.
class plGeneratedFileStreamBase
{
public:
  // A file in place after a close: `Kind` is 'S' for a stub that the build replaces with its
  // own, 'F' for any other file.
  struct Record
  {
    std::string Name;
    char Kind;
  };

  plGeneratedFileStreamBase();
  explicit plGeneratedFileStreamBase(const char* name);
  ~plGeneratedFileStreamBase();
  plGeneratedFileStreamBase(const plGeneratedFileStreamBase&) = delete;
  plGeneratedFileStreamBase& operator=(const plGeneratedFileStreamBase&) = delete;

protected:
  // Sets the name, removes the leftovers that killed writers of the target left (see
  // plGeneratedFileTemporaries: with unique temporary names only where a sweep is on, else
  // wherever the target lies) and creates the directory it goes into.
  void Open(const char* name);
  // Creates the temporary file that takes the text (TemporaryName); see CreateBesideTarget.
  int CreateTemporaryFile();
  // Creates a temporary of the target afresh beside it, never through a link nor onto a file
  // that is there, holding its lock, and registers it for removal at an interrupt; its
  // descriptor, or -1 with errno set.
  int CreateBesideTarget(std::string& name, int& lock, int& slot) const;
  // The target's temporaries as an error names one whose name is not known.
  std::string TemporaryPattern() const;
  // Closes the descriptor that holds the temporary's lock.
  void ReleaseLock();
  // Moves the temporary file over the target when the stream was good (and, in copy-if-
  // different mode, the content differs).  True when the target was replaced; a failed rename
  // or compression is reported and leaves the old target as it was.  Nothing is left for a
  // second call to do.
  bool Close();
  // gzip of oldname written to the new file of fd, which it closes; 1 on success, 0 on failure
  // with errno set.
  int CompressFile(const char* oldname, int fd);
  int RenameFile(const char* oldname, const char* newname);

  std::string Name;
  std::string TemporaryName;
  bool CopyIfDifferent;
  // Set by the derived stream just before Close: whether everything was written.
  bool StreamOkay;
  bool Compression;
  bool CompressionExtraExtension;
  bool UniqueTemporaryName;
  bool Stub = false;
  static bool DefaultUniqueTemporaryName;
  static std::vector<Record>* Recorder;
  // Set by Close when the target could not be replaced.
  bool ReplaceFailed;
  // The temporary file's registration for removal at an interrupt (plGeneratedFileTemporaries).
  int TemporarySlot = -1;
  // Holds the temporary's lock until it is renamed or removed, so that no other run takes it
  // for a leftover meanwhile.
  int TemporaryLock = -1;
};

class plGeneratedFileStream
  : public plGeneratedFileStreamBase
  , public std::ofstream
{
public:
  plGeneratedFileStream();
  // Opens in text mode; see Open.
  explicit plGeneratedFileStream(const char* name, bool quiet = false);
  // Closes as Close does.
  ~plGeneratedFileStream() override;

  // Starts writing the target's temporary (see the base; the target gets mode 0666 less the
  // umask).  When it cannot be created the stream is failed, errno says why and, unless quiet,
  // two errors are reported.  A stream still open is closed first.
  plGeneratedFileStream& Open(const char* name, bool quiet = false, bool binaryFlag = false);
  // Finishes the temporary file and replaces the target (see the base).  A failed write is
  // reported and leaves the target alone.  Afterwards the stream is failed when the open, a
  // write or the replacement failed; a target left as it was because it is equal is no failure.
  bool Close();
  // Drops what was written: the temporary is removed, the target left as it was, and nothing
  // is reported (the caller says why).  The stream is failed afterwards.
  void Discard();
  bool is_open() const { return this->FileBuffer != nullptr; }

  // The flags are read at the close only.
  void SetCopyIfDifferent(bool copy_if_different);
  void SetCompression(bool compression);
  void SetCompressionExtraExtension(bool ext);
  // Read at the next Open: whether the leftovers of the target are removed only where a sweep is
  // on (see plGeneratedFileTemporaries::SetSweepRoot) rather than wherever the target lies.  A
  // temporary's name is its own either way, so that writers of one target at once never share
  // one.
  void SetUniqueTemporaryName(bool unique);
  // The mode of every stream made from now on.  A configure turns it on: it sweeps the build
  // tree it holds locked.
  static void SetUniqueTemporaryNamesByDefault(bool unique);
  // A new target for the text already being written; null means none.
  void SetName(const char* fname);
  // Marks the file as a first version that the build replaces with its own (read at the close).
  void SetStub(bool stub) { this->Stub = stub; }
  // While set, every stream that closes with its file in place appends it here; null stops.
  static void SetRecorder(std::vector<Record>* recorder) { Recorder = recorder; }
  // For a file written without a stream of this kind.
  static void NoteReplaced(std::string const& name)
  {
    if (Recorder) {
      Recorder->push_back({ name, 'F' });
    }
  }

private:
  // Flushes and closes the temporary file, setting StreamOkay; a failure is reported when asked.
  void CloseTemporary(bool report = true);

  // Writes go through this buffer on a descriptor opened without following links; the
  // ofstream's own buffer is never opened.
  std::unique_ptr<plFileWriteBuffer> FileBuffer;
};

#endif
