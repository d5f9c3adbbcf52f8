// Read-only view of an ELF file: its type, DYNAMIC entries and the SONAME, RPATH and RUNPATH
// strings with the file offsets and room the run-time path editor needs. Callers own plELF
// objects and keep one only for a single query sequence; it owns the open file.
#ifndef plELF_h
#define plELF_h

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

class plELFInternal;

class plELF
{
public:
  explicit plELF(const char* fname);
  ~plELF();
  plELF(const plELF&) = delete;
  plELF& operator=(const plELF&) = delete;

  enum FileType
  {
    FileTypeInvalid,
    FileTypeRelocatableObject,
    FileTypeExecutable,
    FileTypeSharedLibrary,
    FileTypeCore,
    FileTypeSpecificOS,
    FileTypeSpecificProc
  };

  // One string named by a DYNAMIC entry. Size is the room in place: the text, its NUL and
  // every NUL after it up to the next string or the end of the string table.
  struct StringEntry
  {
    std::string Value;
    std::uint64_t Position = 0; // file offset; 0 means there is no such string
    std::uint64_t Size = 0;
    int IndexInSection = -1;
  };

  bool Valid() const;
  FileType GetFileType() const;
  unsigned int GetNumberOfSections() const;
  // Live entries: those before the first DT_NULL.
  unsigned int GetDynamicEntryCount() const;
  std::uint64_t GetDynamicEntryPosition(int j) const;
  bool ReadBytes(std::uint64_t pos, std::uint64_t size, char* buf) const;

  // The entries returned belong to this object.
  StringEntry const* GetSOName();
  bool GetSOName(std::string& soname);
  StringEntry const* GetRPath();
  StringEntry const* GetRunPath();

  void PrintInfo(std::ostream& os) const;

  // Empty while no error occurred.
  std::string const& GetErrorMessage() const { return this->ErrorMessage; }

private:
  friend class plELFInternal;

  std::unique_ptr<plELFInternal> Internal;
  std::string ErrorMessage;
};

#endif
