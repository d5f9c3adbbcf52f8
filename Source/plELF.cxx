/*
 * Reads ELF files without platform headers and answers questions about their type, sections and
 * dynamic strings. plELF checks the identification bytes and picks a 32-bit or 64-bit
 * plELFInternalImpl, whose constructor loads the main header and the section headers and settles
 * the byte order. The dynamic section is loaded at the first question that needs it, and string
 * lookups are remembered per tag. A parse error goes back into plELF's ErrorMessage and makes the
 * file type invalid, after which plELF's getters return their empty results.
 */
#include "plELF.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The System V ABI layouts, kept here so that the reader needs no platform header.
struct plELF32_Ehdr
{
  // The identification is a plain byte array at the same place in both classes, so plELF can
  // examine it before it knows which layout applies.
  unsigned char e_ident[16];
  std::uint16_t e_type;
  std::uint16_t e_machine;
  std::uint32_t e_version;
  std::uint32_t e_entry;
  std::uint32_t e_phoff;
  std::uint32_t e_shoff;
  std::uint32_t e_flags;
  std::uint16_t e_ehsize;
  std::uint16_t e_phentsize;
  std::uint16_t e_phnum;
  std::uint16_t e_shentsize;
  std::uint16_t e_shnum;
  std::uint16_t e_shstrndx;
};

struct plELF64_Ehdr
{
  unsigned char e_ident[16];
  std::uint16_t e_type;
  std::uint16_t e_machine;
  std::uint32_t e_version;
  std::uint64_t e_entry;
  std::uint64_t e_phoff;
  std::uint64_t e_shoff;
  std::uint32_t e_flags;
  std::uint16_t e_ehsize;
  std::uint16_t e_phentsize;
  std::uint16_t e_phnum;
  std::uint16_t e_shentsize;
  std::uint16_t e_shnum;
  std::uint16_t e_shstrndx;
};

struct plELF32_Shdr
{
  std::uint32_t sh_name;
  std::uint32_t sh_type;
  std::uint32_t sh_flags;
  std::uint32_t sh_addr;
  std::uint32_t sh_offset;
  std::uint32_t sh_size;
  std::uint32_t sh_link;
  std::uint32_t sh_info;
  std::uint32_t sh_addralign;
  std::uint32_t sh_entsize;
};

struct plELF64_Shdr
{
  std::uint32_t sh_name;
  std::uint32_t sh_type;
  std::uint64_t sh_flags;
  std::uint64_t sh_addr;
  std::uint64_t sh_offset;
  std::uint64_t sh_size;
  std::uint32_t sh_link;
  std::uint32_t sh_info;
  std::uint64_t sh_addralign;
  std::uint64_t sh_entsize;
};

struct plELF32_Dyn
{
  std::int32_t d_tag;
  std::uint32_t d_val;
};

struct plELF64_Dyn
{
  std::int64_t d_tag;
  std::uint64_t d_val;
};

// File bytes are copied straight into these structs, so any padding the compiler added would shift
// the fields. The sizes are checked at compile time for that reason.
static_assert(sizeof(plELF32_Ehdr) == 52 && sizeof(plELF64_Ehdr) == 64, "ELF header layout");
static_assert(sizeof(plELF32_Shdr) == 40 && sizeof(plELF64_Shdr) == 64, "section header layout");
static_assert(sizeof(plELF32_Dyn) == 8 && sizeof(plELF64_Dyn) == 16, "dynamic entry layout");

// The section type and the dynamic tags that this reader looks for, with the values the ELF format
// gives them.
const std::uint32_t plELF_SHT_DYNAMIC = 6;
const int plELF_DT_NULL = 0;
const int plELF_DT_SONAME = 14;
const int plELF_DT_RPATH = 15;
const int plELF_DT_RUNPATH = 29;

// An empty tag type that selects the swap overload by operand size at compile time. A field of a
// size other than 1, 2, 4 or 8 finds no overload and does not compile.
template<std::size_t N>
struct plELFByteSwapSize
{
};

inline void plELFByteSwap(char*, plELFByteSwapSize<1>) {}
inline void plELFByteSwap(char* data, plELFByteSwapSize<2>)
{
  std::reverse(data, data + 2);
}
inline void plELFByteSwap(char* data, plELFByteSwapSize<4>)
{
  std::reverse(data, data + 4);
}
inline void plELFByteSwap(char* data, plELFByteSwapSize<8>)
{
  std::reverse(data, data + 8);
}

// Swaps a field in place, whatever its integer type: sizeof(T) picks the overload, so a 16-bit
// 0x0102 becomes 0x0201. Applying it twice restores the value, which the constructor's byte order
// test relies on.
template<typename T>
void plELFByteSwap(T& x)
{
  plELFByteSwap(reinterpret_cast<char*>(&x), plELFByteSwapSize<sizeof(T)>());
}

} // namespace

// The traits that turn plELFInternalImpl into the 32-bit reader; plELFTypes64 has the same
// members, so the parsing code is written once.
struct plELFTypes32
{
  using ELF_Ehdr = plELF32_Ehdr;
  using ELF_Shdr = plELF32_Shdr;
  using ELF_Dyn = plELF32_Dyn;
  static const char* GetName() { return "32-bit"; }
};

struct plELFTypes64
{
  using ELF_Ehdr = plELF64_Ehdr;
  using ELF_Shdr = plELF64_Shdr;
  using ELF_Dyn = plELF64_Dyn;
  static const char* GetName() { return "64-bit"; }
};

// The reader for one ELF class. Every offset it reads at is checked against the file size
// first, so a header field can neither move a read outside the file nor size a buffer beyond
// what the file could hold.
class plELFInternal
{
public:
  using StringEntry = plELF::StringEntry;
  enum ByteOrderType
  {
    ByteOrderMSB,
    ByteOrderLSB
  };

  plELFInternal(plELF* external, std::unique_ptr<std::ifstream> fin, ByteOrderType order);
  virtual ~plELFInternal() = default;
  plELFInternal(const plELFInternal&) = delete;
  plELFInternal& operator=(const plELFInternal&) = delete;

  // The class-specific questions. The non-const ones may load the dynamic section on first use and
  // can therefore make the file invalid.
  virtual unsigned int GetNumberOfSections() const = 0;
  virtual unsigned int GetDynamicEntryCount() = 0;
  virtual std::uint64_t GetDynamicEntryPosition(int j) = 0;
  virtual StringEntry const* GetDynamicSectionString(int tag) = 0;
  virtual void PrintInfo(std::ostream& os) const = 0;

  // buf must have room for size bytes. The call fails without reading when the range is not wholly
  // inside the file.
  bool ReadBytes(std::uint64_t pos, std::uint64_t size, char* buf);
  plELF::FileType GetFileType() const { return this->ELFType; }

protected:
  void SetErrorMessage(const char* msg)
  {
    // Both steps belong together: the message reaches the owning plELF, and the invalid type makes
    // plELF::Valid() false, so one failed lookup also turns off the later ones.
    this->External->ErrorMessage = msg;
    this->ELFType = plELF::FileTypeInvalid;
  }
  void SetErrorMessage(std::string const& msg) { this->SetErrorMessage(msg.c_str()); }

  // Whether the size bytes at base + index * stride lie inside the file, without overflow.
  bool InFile(std::uint64_t base,
              std::uint64_t index,
              std::uint64_t stride,
              std::uint64_t size) const;

  // Copies raw bytes in file order; the caller swaps them afterwards when NeedSwap is set. T has
  // to be a plain struct or integer.
  template<typename T>
  bool Read(std::uint64_t pos, T& x)
  {
    return this->ReadBytes(pos, sizeof(T), reinterpret_cast<char*>(&x));
  }

  // Reads the records of one table through a window of the file, so that a long table costs a
  // few large reads instead of a seek and a refill of the stream's buffer per record.
  class RecordReader
  {
  public:
    explicit RecordReader(plELFInternal* reader)
      : Reader(reader)
    {
    }

    template<typename T>
    bool Read(std::uint64_t pos, T& x)
    {
      if (!this->Reader->InFile(pos, 0, 0, sizeof(T))) {
        return false;
      }
      // The order of the tests keeps the unsigned subtractions from wrapping: pos is known to be
      // at or after the window start before the distance is taken, and the distance to fit in the
      // window before the rest is. An empty window fails the last test, so the first read always
      // fills it.
      if (pos < this->WindowStart || pos - this->WindowStart > this->Window.size() ||
          sizeof(T) > this->Window.size() - (pos - this->WindowStart)) {
        // The new window starts at the wanted record, so a record cut by the old edge is read
        // whole. With 40-byte headers, record 1638 starts at window offset 65520, where only 16
        // bytes are left, and the window moves there. Near the end of the file the window shrinks
        // to what remains.
        std::size_t const n = static_cast<std::size_t>(
          std::min<std::uint64_t>(this->Reader->FileSize - pos, WindowSize));
        this->Window.resize(n); // at least sizeof(T): the record is in the file
        if (!this->Reader->ReadBytes(pos, this->Window.size(), this->Window.data())) {
          // A failed read may leave the buffer partly filled. Emptying it forces a new read next
          // time instead of serving those bytes.
          this->Window.clear();
          return false;
        }
        this->WindowStart = pos;
      }
      // Copied with memcpy because a record may start at any offset in the window, regardless of
      // T's alignment.
      std::memcpy(&x, this->Window.data() + (pos - this->WindowStart), sizeof(T));
      return true;
    }

  private:
    static constexpr std::uint64_t WindowSize = 64 * 1024;
    plELFInternal* Reader;
    std::vector<char> Window;
    std::uint64_t WindowStart = 0;
  };

  // The plELF that owns this reader; used for reporting errors and not owned here.
  plELF* External;
  std::unique_ptr<std::ifstream> Stream;
  // The encoding named in the identification bytes. Whether fields are converted depends on
  // NeedSwap, which the constructor may correct.
  ByteOrderType ByteOrder;
  // Stays invalid until the constructor has recognised e_type, so an early return there leaves an
  // invalid file.
  plELF::FileType ELFType = plELF::FileTypeInvalid;
  bool NeedSwap;
  // Index into the section headers, or -1 when there is no dynamic section or loading it has
  // failed.
  int DynamicSectionIndex = -1;
  // Results by tag, failures included. Callers get pointers to these entries, which hold because
  // std::map does not move its nodes when others are inserted.
  std::map<int, StringEntry> DynamicSectionStrings;
  // The bound behind InFile. It stays 0 when the size cannot be found, and then any read of at
  // least one byte is refused.
  std::uint64_t FileSize = 0;
};

namespace {
// Looks at the first byte in memory of a 16-bit 1: it is 1 on a little-endian host and 0 on a
// big-endian one.
plELFInternal::ByteOrderType plELFHostByteOrder()
{
  const std::uint16_t one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  return first ? plELFInternal::ByteOrderLSB : plELFInternal::ByteOrderMSB;
}
} // namespace

plELFInternal::plELFInternal(plELF* external,
                             std::unique_ptr<std::ifstream> fin,
                             ByteOrderType order)
  : External(external)
  , Stream(std::move(fin))
  , ByteOrder(order)
  , NeedSwap(order != plELFHostByteOrder())
{
  this->Stream->seekg(0, std::ios::end);
  std::streamoff end = this->Stream->tellg();
  if (end > 0) {
    this->FileSize = static_cast<std::uint64_t>(end);
  }
  // The fail state is cleared first, since seeking does nothing on a failed stream.
  this->Stream->clear();
  this->Stream->seekg(0, std::ios::beg);
}

bool plELFInternal::InFile(std::uint64_t base,
                           std::uint64_t index,
                           std::uint64_t stride,
                           std::uint64_t size) const
{
  // Dividing instead of multiplying keeps the test free of overflow, and it guarantees that index
  // * stride is at most FileSize. With a file of 100 bytes, base 40, stride 20 and size 20, index
  // 2 gives off 40 and ends exactly at 100, which is accepted; index 3 gives off 60 and leaves no
  // room for the 20 bytes.
  if (stride != 0 && index > this->FileSize / stride) {
    return false;
  }
  std::uint64_t off = index * stride;
  // Both comparisons subtract from FileSize a value already known to be no larger, so neither can
  // wrap. Adding first could overflow for a huge base taken from the file.
  if (base > this->FileSize - off) {
    return false;
  }
  return size <= this->FileSize - (base + off);
}

bool plELFInternal::ReadBytes(std::uint64_t pos, std::uint64_t size, char* buf)
{
  if (!this->InFile(pos, 0, 0, size)) {
    return false;
  }
  // A refused read earlier must not make this one fail.
  this->Stream->clear();
  // The position is at most FileSize, which came from a streamoff, so the conversion to a signed
  // offset keeps its value.
  this->Stream->seekg(static_cast<std::streamoff>(pos), std::ios::beg);
  this->Stream->read(buf, static_cast<std::streamsize>(size));
  return this->Stream->good();
}

template<typename Types>
class plELFInternalImpl : public plELFInternal
{
public:
  using ELF_Ehdr = typename Types::ELF_Ehdr;
  using ELF_Shdr = typename Types::ELF_Shdr;
  using ELF_Dyn = typename Types::ELF_Dyn;

  plELFInternalImpl(plELF* external, std::unique_ptr<std::ifstream> fin, ByteOrderType order);

  unsigned int GetNumberOfSections() const override { return this->ELFHeader.e_shnum; }
  unsigned int GetDynamicEntryCount() override;
  std::uint64_t GetDynamicEntryPosition(int j) override;
  StringEntry const* GetDynamicSectionString(int tag) override;
  void PrintInfo(std::ostream& os) const override;

private:
  // The type values that the constructor accepts as proof of the right byte order: 0 to 4 and the
  // two reserved ranges from 0xFE00 up.
  static bool IsKnownType(std::uint16_t t) { return t <= 4 || t >= 0xFE00; }
  void ByteSwap(ELF_Ehdr& h);
  void ByteSwap(ELF_Shdr& s);
  void ByteSwap(ELF_Dyn& d);
  // Loads the dynamic entries once. The functions that use DynamicSectionEntries call it first and
  // give up when it returns false.
  bool LoadDynamicSection();
  bool ReadString(std::uint64_t base,
                  std::uint64_t first,
                  std::uint64_t end,
                  std::string& value,
                  std::uint64_t& stop);

  ELF_Ehdr ELFHeader;
  // Filled by the constructor in file order and already converted, so sh_link and
  // DynamicSectionIndex can index it directly.
  std::vector<ELF_Shdr> SectionHeaders;
  std::vector<ELF_Dyn> DynamicSectionEntries;
};

template<typename Types>
plELFInternalImpl<Types>::plELFInternalImpl(plELF* external,
                                            std::unique_ptr<std::ifstream> fin,
                                            ByteOrderType order)
  : plELFInternal(external, std::move(fin), order)
{
  // Zeroed first so that a failed read leaves a header with no sections rather than random values.
  std::memset(&this->ELFHeader, 0, sizeof(this->ELFHeader));
  if (!this->Read(0, this->ELFHeader)) {
    this->SetErrorMessage("Failed to read main ELF header.");
    return;
  }

  // Some files declare the wrong encoding; e_type shows which order is really used.
  std::uint16_t type = this->ELFHeader.e_type;
  if (this->NeedSwap) {
    plELFByteSwap(type);
  }
  // The test works on a copy, so the header itself is swapped once, after the order is settled. On
  // a little-endian host, a file declared MSB but stored LSB has type 3 swapped to 0x0300, which
  // is unknown; swapping back gives 3, so NeedSwap is turned off. If neither order is known, the
  // declared one stays and the type is rejected below.
  if (!IsKnownType(type)) {
    plELFByteSwap(type);
    if (IsKnownType(type)) {
      this->NeedSwap = !this->NeedSwap;
    }
  }
  if (this->NeedSwap) {
    this->ByteSwap(this->ELFHeader);
  }

  type = this->ELFHeader.e_type;
  if (type >= 1 && type <= 4) {
    // The cast relies on plELF::FileType giving its first four valid kinds the ELF values 1 to 4.
    this->ELFType = static_cast<plELF::FileType>(type);
  } else if (type >= 0xFE00 && type <= 0xFEFF) {
    this->ELFType = plELF::FileTypeSpecificOS;
  } else if (type >= 0xFF00) {
    this->ELFType = plELF::FileTypeSpecificProc;
  } else if (type == 0) {
    this->SetErrorMessage("ELF file type is NONE.");
    return;
  } else {
    this->SetErrorMessage("Unknown ELF file type " + std::to_string(type));
    return;
  }

  // Widened to 64 bits so that the offsets computed below do not overflow in the header's narrower
  // types.
  std::uint64_t const count = this->ELFHeader.e_shnum;
  std::uint64_t const offset = this->ELFHeader.e_shoff;
  std::uint64_t const stride = this->ELFHeader.e_shentsize;
  // Checking the last record covers the earlier ones, which start at the same base with a smaller
  // index. It also comes before the resize. A file without section headers passes and stays valid,
  // but has no dynamic section.
  if (count > 0 && !this->InFile(offset, count - 1, stride, sizeof(ELF_Shdr))) {
    this->SetErrorMessage("Failed to load section headers.");
    return;
  }
  this->SectionHeaders.resize(count);
  RecordReader records(this);
  for (std::uint64_t i = 0; i < count; ++i) {
    ELF_Shdr& sec = this->SectionHeaders[i];
    if (!records.Read(offset + i * stride, sec)) {
      this->SetErrorMessage("Failed to load section headers.");
      return;
    }
    if (this->NeedSwap) {
      this->ByteSwap(sec);
    }
    // Swapping has to come first, or the type would be compared in file order. If several sections
    // have this type, the last one is used.
    if (sec.sh_type == plELF_SHT_DYNAMIC) {
      this->DynamicSectionIndex = static_cast<int>(i);
    }
  }
}

template<typename Types>
void plELFInternalImpl<Types>::ByteSwap(ELF_Ehdr& h)
{
  // e_ident is left out because single bytes have no byte order. The other multi-byte fields are
  // all converted, so later code can use the header without regard to NeedSwap.
  plELFByteSwap(h.e_type);
  plELFByteSwap(h.e_machine);
  plELFByteSwap(h.e_version);
  plELFByteSwap(h.e_entry);
  plELFByteSwap(h.e_phoff);
  plELFByteSwap(h.e_shoff);
  plELFByteSwap(h.e_flags);
  plELFByteSwap(h.e_ehsize);
  plELFByteSwap(h.e_phentsize);
  plELFByteSwap(h.e_phnum);
  plELFByteSwap(h.e_shentsize);
  plELFByteSwap(h.e_shnum);
  plELFByteSwap(h.e_shstrndx);
}

template<typename Types>
void plELFInternalImpl<Types>::ByteSwap(ELF_Shdr& s)
{
  plELFByteSwap(s.sh_name);
  plELFByteSwap(s.sh_type);
  plELFByteSwap(s.sh_flags);
  plELFByteSwap(s.sh_addr);
  plELFByteSwap(s.sh_offset);
  plELFByteSwap(s.sh_size);
  plELFByteSwap(s.sh_link);
  plELFByteSwap(s.sh_info);
  plELFByteSwap(s.sh_addralign);
  plELFByteSwap(s.sh_entsize);
}

template<typename Types>
void plELFInternalImpl<Types>::ByteSwap(ELF_Dyn& d)
{
  // The tag is converted first because the switch decides by its host-order value. Values of tags
  // outside the switch's range stay in file order; the string tags looked up here, 14, 15 and 29,
  // are converted.
  plELFByteSwap(d.d_tag);
  // Only the tags up to 33 are known to carry a value worth converting.
  switch (d.d_tag) {
    case 0:
    case 16:
    case 22:
    case 24:
    case 31:
      return;
    default:
      if (d.d_tag >= 1 && d.d_tag <= 33) {
        plELFByteSwap(d.d_val);
      }
  }
}

template<typename Types>
bool plELFInternalImpl<Types>::LoadDynamicSection()
{
  // The index doubles as the failure mark: the error paths below set it to -1, so a broken section
  // is not read again and later calls stop here.
  if (this->DynamicSectionIndex < 0) {
    return false;
  }
  if (!this->DynamicSectionEntries.empty()) {
    return true;
  }
  ELF_Shdr const& sec = this->SectionHeaders[this->DynamicSectionIndex];
  // Tested before the division below, which a zero entry size would make undefined.
  if (sec.sh_entsize == 0) {
    this->SetErrorMessage("Section DYNAMIC has invalid entry size.");
    this->DynamicSectionIndex = -1;
    return false;
  }
  // A partial entry at the end is dropped: 100 bytes with an entry size of 16 give 6 entries.
  std::uint64_t const count = sec.sh_size / sec.sh_entsize;
  // Entries are indexed by int; the file bound keeps the vector no larger than the file.
  if (count > 0 &&
      (count > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ||
       !this->InFile(sec.sh_offset, count - 1, sec.sh_entsize, sizeof(ELF_Dyn)))) {
    this->SetErrorMessage("Error reading entry from DYNAMIC section.");
    this->DynamicSectionIndex = -1;
    return false;
  }
  this->DynamicSectionEntries.resize(count);
  RecordReader records(this);
  for (std::uint64_t j = 0; j < count; ++j) {
    ELF_Dyn& dyn = this->DynamicSectionEntries[j];
    // The entry size from the file is the step between entries, and only sizeof(ELF_Dyn) bytes of
    // each are used, so larger entries are read correctly.
    if (!records.Read(sec.sh_offset + j * sec.sh_entsize, dyn)) {
      this->SetErrorMessage("Error reading entry from DYNAMIC section.");
      this->DynamicSectionIndex = -1;
      this->DynamicSectionEntries.clear();
      return false;
    }
    if (this->NeedSwap) {
      this->ByteSwap(dyn);
    }
  }
  return true;
}

template<typename Types>
unsigned int plELFInternalImpl<Types>::GetDynamicEntryCount()
{
  if (!this->LoadDynamicSection()) {
    return 0;
  }
  // Counts the entries before the first null tag, since a section may be padded with more of them:
  // the tags 1, 14, 0, 0 give 2. Without a null tag the whole table counts.
  std::size_t const n = this->DynamicSectionEntries.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (this->DynamicSectionEntries[i].d_tag == plELF_DT_NULL) {
      return static_cast<unsigned int>(i);
    }
  }
  return static_cast<unsigned int>(n);
}

template<typename Types>
std::uint64_t plELFInternalImpl<Types>::GetDynamicEntryPosition(int j)
{
  if (!this->LoadDynamicSection()) {
    return 0;
  }
  // The bound is the full table and not GetDynamicEntryCount, so the position of the terminating
  // null entry can be asked for too.
  if (j < 0 || static_cast<std::size_t>(j) >= this->DynamicSectionEntries.size()) {
    return 0;
  }
  // The result is an offset from the start of the file: a section at 8192 with 16-byte entries
  // puts entry 3 at 8240. Zero can mean failure because the ELF header occupies that place.
  ELF_Shdr const& sec = this->SectionHeaders[this->DynamicSectionIndex];
  return sec.sh_offset + static_cast<std::uint64_t>(j) * sec.sh_entsize;
}

// Reads the string at first in the table at base that ends at end; stop becomes the index of
// the first byte after the string's NUL padding. False when the bytes are not in the file.
template<typename Types>
bool plELFInternalImpl<Types>::ReadString(std::uint64_t base,
                                          std::uint64_t first,
                                          std::uint64_t end,
                                          std::string& value,
                                          std::uint64_t& stop)
{
  bool terminated = false;
  // pos counts from the start of the table, as first and end do; base is added only for access to
  // the file.
  std::uint64_t pos = first;
  char buf[4096];
  while (pos < end) {
    if (!this->InFile(base, pos, 1, 1)) {
      return false;
    }
    // At least 1, because the byte at pos was just found to be in the file. So want is never zero
    // and the loop moves forward.
    std::uint64_t const avail = this->FileSize - (base + pos);
    std::size_t const want = static_cast<std::size_t>(
      std::min<std::uint64_t>(std::min<std::uint64_t>(end - pos, avail), sizeof(buf)));
    if (!this->ReadBytes(base + pos, want, buf)) {
      return false;
    }
    for (std::size_t k = 0; k < want; ++k, ++pos) {
      char const c = buf[k];
      // The scan goes on past the NUL to measure the padding. With "ab" at 10 and 11, zeros at 12
      // to 14 and another string at 15, value is "ab" and stop is 15. The terminated flag lives
      // outside the loops, so a string or its padding may cross a buffer boundary.
      if (!terminated) {
        if (c == 0) {
          terminated = true;
        } else {
          value += c;
        }
      } else if (c != 0) {
        stop = pos;
        return true;
      }
    }
  }
  // The table ended before another string began, so stop equals end, or first when the range was
  // empty.
  stop = pos;
  return true;
}

template<typename Types>
plELF::StringEntry const* plELFInternalImpl<Types>::GetDynamicSectionString(int tag)
{
  // A tag is worked out once. Position tells the outcomes apart, since a found string cannot sit
  // at offset 0 of the file.
  auto const found = this->DynamicSectionStrings.find(tag);
  if (found != this->DynamicSectionStrings.end()) {
    return found->second.Position != 0 ? &found->second : nullptr;
  }
  // Remembered as a failure until the lookup succeeds.
  StringEntry& se = this->DynamicSectionStrings[tag];
  if (!this->LoadDynamicSection()) {
    return nullptr;
  }

  ELF_Shdr const& sec = this->SectionHeaders[this->DynamicSectionIndex];
  // The dynamic section names its string table by section index, which comes from the file and is
  // checked before it is used as a subscript.
  if (sec.sh_link >= this->SectionHeaders.size()) {
    this->SetErrorMessage("Section DYNAMIC has invalid string table index.");
    return nullptr;
  }
  ELF_Shdr const& strtab = this->SectionHeaders[sec.sh_link];

  std::size_t const n = this->DynamicSectionEntries.size();
  for (std::size_t i = 0; i < n; ++i) {
    ELF_Dyn const& dyn = this->DynamicSectionEntries[i];
    // The first entry with the tag decides: whatever its string turns out to be, the function
    // returns without trying a later one.
    if (dyn.d_tag != tag) {
      continue;
    }
    std::uint64_t const first = dyn.d_val;
    // The entry's value is an offset into the string table, so it is compared with the table's
    // size here; ReadString checks the bytes against the file.
    if (first >= strtab.sh_size) {
      this->SetErrorMessage(
        "Section DYNAMIC references string beyond the end of its string section.");
      return nullptr;
    }
    // Offset 0 is the ELF header and stands for "no string"; a table placed there is bogus.
    if (strtab.sh_offset == 0 && first == 0) {
      return nullptr;
    }
    std::uint64_t stop = first;
    if (!this->ReadString(strtab.sh_offset, first, strtab.sh_size, se.Value, stop)) {
      this->SetErrorMessage("Dynamic section specifies unreadable RPATH.");
      se.Value.clear();
      return nullptr;
    }
    // Set only after the string was read, because a nonzero Position is what marks the entry as
    // found.
    se.Position = strtab.sh_offset + first;
    // Covers the string, its NUL and the zero bytes after it, so it can be larger than the length
    // of Value.
    se.Size = stop - first;
    // The same index that GetDynamicEntryPosition takes. It fits an int because LoadDynamicSection
    // refuses larger tables.
    se.IndexInSection = static_cast<int>(i);
    return &se;
  }
  return nullptr;
}

template<typename Types>
void plELFInternalImpl<Types>::PrintInfo(std::ostream& os) const
{
  // Indexed by plELF::FileType, so the texts have to stay in the order of that enumeration.
  static const char* const typeTexts[] = {
    " invalid file",     " relocatable object",     " executable", " shared library", " core file",
    " os-specific type", " processor-specific type"
  };
  os << "ELF " << Types::GetName() << (this->ByteOrder == ByteOrderMSB ? " MSB" : " LSB")
     << typeTexts[this->ELFType] << "\n";
}

// Checks the file step by step and creates a reader only once the magic, encoding and class are
// known. An early return leaves Internal empty and the reason in ErrorMessage.
plELF::plELF(const char* fname)
{
  // Held by pointer because the reader takes the stream over and goes on using it after this
  // constructor.
  std::unique_ptr<std::ifstream> fin(new std::ifstream);
  if (fname) {
    fin->open(fname, std::ios::in | std::ios::binary);
  }
  if (!fname || !*fin) {
    this->ErrorMessage = "Error opening input file.";
    return;
  }

  char ident[16];
  if (!fin->read(ident, sizeof(ident))) {
    this->ErrorMessage = "Error reading ELF identification.";
    return;
  }
  if (!fin->seekg(0)) {
    this->ErrorMessage = "Error seeking to beginning of file.";
    return;
  }
  // The literal is split because a hex escape takes in all hex digits that follow, and the E of
  // "ELF" is one.
  if (std::memcmp(ident,
                  "\x7f"
                  "ELF",
                  4) != 0) {
    this->ErrorMessage = "File does not have a valid ELF identification.";
    return;
  }

  plELFInternal::ByteOrderType order;
  if (ident[5] == 1) {
    order = plELFInternal::ByteOrderLSB;
  } else if (ident[5] == 2) {
    order = plELFInternal::ByteOrderMSB;
  } else {
    this->ErrorMessage = "ELF file is not LSB or MSB encoded.";
    return;
  }

  if (ident[4] == 1) {
    // The reader reports errors through this plELF while it is being constructed, before Internal
    // is set. Internal is set even if parsing failed, which is why Valid also looks at the file
    // type.
    this->Internal.reset(new plELFInternalImpl<plELFTypes32>(this, std::move(fin), order));
  } else if (ident[4] == 2) {
    this->Internal.reset(new plELFInternalImpl<plELFTypes64>(this, std::move(fin), order));
  } else {
    this->ErrorMessage = "ELF file class is not 32-bit or 64-bit.";
  }
}

// Defaulted here, where plELFInternal is a complete type and can be destroyed.
plELF::~plELF() = default;

bool plELF::Valid() const
{
  // Not constant over the object's life: a dynamic lookup that meets broken data turns a valid
  // file invalid.
  return this->Internal && this->Internal->GetFileType() != FileTypeInvalid;
}

plELF::FileType plELF::GetFileType() const
{
  return this->Valid() ? this->Internal->GetFileType() : FileTypeInvalid;
}

unsigned int plELF::GetNumberOfSections() const
{
  return this->Valid() ? this->Internal->GetNumberOfSections() : 0;
}

unsigned int plELF::GetDynamicEntryCount() const
{
  // Valid is asked before the load. If the load then fails, this call returns 0 and later calls
  // stop at Valid.
  return this->Valid() ? this->Internal->GetDynamicEntryCount() : 0;
}

std::uint64_t plELF::GetDynamicEntryPosition(int j) const
{
  return this->Valid() ? this->Internal->GetDynamicEntryPosition(j) : 0;
}

bool plELF::ReadBytes(std::uint64_t pos, std::uint64_t size, char* buf) const
{
  return this->Valid() && this->Internal->ReadBytes(pos, size, buf);
}

plELF::StringEntry const* plELF::GetSOName()
{
  // Only shared libraries are asked for a SONAME; for other types the dynamic section is not even
  // loaded.
  if (this->Valid() && this->Internal->GetFileType() == FileTypeSharedLibrary) {
    return this->Internal->GetDynamicSectionString(plELF_DT_SONAME);
  }
  return nullptr;
}

bool plELF::GetSOName(std::string& soname)
{
  // soname is changed only on success, so a caller's default survives a false return.
  if (StringEntry const* se = this->GetSOName()) {
    soname = se->Value;
    return true;
  }
  return false;
}

plELF::StringEntry const* plELF::GetRPath()
{
  // Unlike the SONAME, run-time search paths are looked up in executables as well. RPATH and
  // RUNPATH are separate tags, so a caller that wants either has to ask for both.
  if (this->Valid() &&
      (this->Internal->GetFileType() == FileTypeExecutable ||
       this->Internal->GetFileType() == FileTypeSharedLibrary)) {
    return this->Internal->GetDynamicSectionString(plELF_DT_RPATH);
  }
  return nullptr;
}

plELF::StringEntry const* plELF::GetRunPath()
{
  if (this->Valid() &&
      (this->Internal->GetFileType() == FileTypeExecutable ||
       this->Internal->GetFileType() == FileTypeSharedLibrary)) {
    return this->Internal->GetDynamicSectionString(plELF_DT_RUNPATH);
  }
  return nullptr;
}

void plELF::PrintInfo(std::ostream& os) const
{
  if (this->Valid()) {
    this->Internal->PrintInfo(os);
  } else {
    os << "Not a valid ELF file.\n";
  }
}
