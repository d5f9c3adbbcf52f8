// plTextFileWriter: puts a script's text in a file, as its whole content or after its end, for
// file(WRITE), file(APPEND) and write_file.  A new content is written beside the file and renamed
// over it, so that a full disk or a file-size limit leaves the old file; an append that fails is
// cut back to the old end unless another process wrote to the file meanwhile.  A local of the
// command that writes; the reason of a failure is kept for its message.
#ifndef plTextFileWriter_h
#define plTextFileWriter_h

#include <string>

#include <sys/stat.h>

class plTextFileWriter
{
public:
  enum Result
  {
    Written,
    // The file could not be opened (or created) for writing.
    NotOpened,
    // It was opened, and the text could not be written whole.
    NotWritten
  };

  explicit plTextFileWriter(std::string file);

  // Writes text as the file's content, or after its end when append, creating the file and its
  // missing directories.  The file a link names is written, and a file that was there keeps its
  // mode and its owner; a read-only file is written when this process may change its mode.
  Result Write(std::string const& text, bool append);
  // The system's reason for the last failure.
  std::string const& Reason() const { return this->Why; }

private:
  // Whether a new content may be renamed over the file where a write in place would land:
  // sets Real (the file a link names) and Old, with OldExists false when nothing is there.  Not
  // for a file of several names (they would part), one that is not a regular file, or one the
  // process may not write.
  bool CanReplace();
  // Writes the new content beside Real and renames it over it; false (nothing written, nothing
  // left) where the copy cannot be made or given the old owner, so the caller writes in place.
  bool Replace(std::string const& text, Result& result);
  // Writes in the file itself, the way a stream opened on it would, with the owner's write bit
  // lent to a read-only file for the write.
  Result WriteInPlace(std::string const& text, bool append);
  Result WriteOpened(std::string const& text, bool append);
  // Takes back what a failed append wrote (written bytes, after the file as opened was): the
  // file is cut to its old end, or removed when the append created it and it still stands under
  // its name; a file that holds more than that is left, and the reason says so.
  void TakeBack(int fd, struct stat const& opened, size_t written, bool created);
  // Opens the file for appending; a file it creates sets created.
  int OpenForAppend(bool& created);
  // Keeps errno as the reason; the result given.
  Result Fail(Result result);

  std::string File;
  std::string Real;
  struct stat Old;
  bool OldExists = false;
  std::string Why;
};

#endif
