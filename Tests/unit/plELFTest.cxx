/*
 * Tests the ELF reader on images put together byte by byte, on damaged copies of them, and on real
 * files from gcc whose contents readelf confirms. A synthetic case sets up an ElfWriter, calls
 * Build, patches the bytes where needed, writes them to disk and opens the file with plELF. Build
 * records where the string table, the DYNAMIC section and the section headers landed; the section
 * patches and the expected file positions rely on those values, so Build has to come first.
 * Synthetic files reuse a few fixed names in the working directory, each replacing the one before.
 */
#include "plELF.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using plTesting::Capture;
using plTesting::ReadFile;
using plTesting::WriteFile;

// The trailing underscores keep these dynamic tags apart from the macros that elf.h defines under
// the plain names.
const std::int64_t DT_NULL_ = 0;
const std::int64_t DT_NEEDED_ = 1;
const std::int64_t DT_STRSZ_ = 10;
const std::int64_t DT_SONAME_ = 14;
const std::int64_t DT_RPATH_ = 15;
const std::int64_t DT_RUNPATH_ = 29;

// Assembles a minimal ELF image in either class and byte order: the header, a string table,
// a DYNAMIC section linked to it and three section headers (null, string table, DYNAMIC).
struct ElfWriter
{
  bool Is64 = true;
  bool MSB = false;
  int IdentEncoding = -1; // byte 5 of the identification; -1: as MSB says
  // 3 is ET_DYN, a shared object.
  std::uint16_t Type = 3;
  // The explicit length keeps the NUL; without it the string would be empty. By ELF convention a
  // string table begins with a NUL, so that offset 0 names the empty string.
  std::string Strings{ "\0", 1 };
  // Tag and value of each entry in file order. Build adds no closing DT_NULL, so a case can leave
  // it out or put it in the middle.
  std::vector<std::pair<std::int64_t, std::uint64_t>> Dynamic;
  // False drops the section header alone; the entries in Dynamic are still written into the image.
  bool WithDynamic = true;
  std::size_t DynEntSize = 0; // stride of the DYNAMIC entries; 0: the entry's own size

  // Names the fields a case may overwrite in a finished image, so that the offsets for both
  // classes are kept in the setters.
  enum SectionField
  {
    ShOffset,
    ShSize,
    ShLink,
    ShEntSize
  };
  enum HeaderField
  {
    EType,
    EShOff,
    EShEntSize,
    EShNum
  };

  // Filled by Build.
  std::uint64_t StringsOffset = 0;
  std::uint64_t DynamicOffset = 0;
  std::uint64_t SectionsOffset = 0;

  // These four sizes are fixed by the ELF format: file header, section header, dynamic entry, and
  // the address-sized word that makes up half a dynamic entry.
  std::size_t HeaderSize() const { return this->Is64 ? 64 : 52; }
  std::size_t SectionSize() const { return this->Is64 ? 64 : 40; }
  std::size_t DynSize() const { return this->Is64 ? 16 : 8; }
  std::size_t Word() const { return this->Is64 ? 8 : 4; }

  // Writes the low bytes of value at pos in the image's byte order, growing the image with NULs
  // when it is too short. For 0x1234 in two bytes, MSB shifts by 8 and then 0, which stores 12 34;
  // LSB shifts by 0 and then 8, which stores 34 12.
  void Put(std::string& out, std::uint64_t pos, std::uint64_t value, std::size_t width) const
  {
    if (out.size() < pos + width) {
      out.resize(pos + width, '\0');
    }
    for (std::size_t i = 0; i < width; ++i) {
      std::size_t const shift = this->MSB ? (width - 1 - i) * 8 : i * 8;
      out[pos + i] = static_cast<char>((value >> shift) & 0xFF);
    }
  }

  // Lays out the header, strings, dynamic entries and section headers one after the other. The
  // header fields come last because the offset of the section headers is not known until
  // everything in front of them is in place.
  std::string Build()
  {
    // Header fields that are not set below, such as those for program headers, stay zero.
    std::string out(this->HeaderSize(), '\0');
    out[0] = 0x7f;
    out[1] = 'E';
    out[2] = 'L';
    out[3] = 'F';
    // The class byte: 1 means 32-bit, 2 means 64-bit.
    out[4] = this->Is64 ? 2 : 1;
    // IdentEncoding changes this byte alone. Put goes on using MSB, so an image can declare one
    // byte order and be written in the other.
    out[5] =
      static_cast<char>(this->IdentEncoding >= 0 ? this->IdentEncoding : (this->MSB ? 2 : 1));
    out[6] = 1;

    this->StringsOffset = out.size();
    out += this->Strings;
    // Rounds up to a multiple of 8. In a 64-bit standard image the strings end at 64 + 29 = 93, so
    // the entries start at 96.
    out.resize((out.size() + 7) / 8 * 8, '\0');
    this->DynamicOffset = out.size();
    std::size_t const stride = this->DynEntSize ? this->DynEntSize : this->DynSize();
    for (auto const& d : this->Dynamic) {
      std::uint64_t const pos = out.size();
      this->Put(out, pos, static_cast<std::uint64_t>(d.first), this->Word());
      this->Put(out, pos + this->Word(), d.second, this->Word());
      // Pads the entry with NULs up to the stride. A stride below the entry's own size would cut
      // its value short here.
      out.resize(pos + stride, '\0');
    }
    this->SectionsOffset = out.size();
    unsigned const shnum = this->WithDynamic ? 3 : 2;
    // The new headers are all zero, and section 0 stays that way, as the null section the format
    // asks for.
    out.resize(out.size() + shnum * this->SectionSize(), '\0');
    // Type 3 is SHT_STRTAB.
    this->SetSection(out, 1, 3, this->StringsOffset, this->Strings.size(), 0, 0);
    if (this->WithDynamic) {
      // Type 6 is SHT_DYNAMIC, and link 1 is the index of the string table its entries refer to.
      // The size counts whole strides, padding included.
      this->SetSection(out, 2, 6, this->DynamicOffset, this->Dynamic.size() * stride, 1, stride);
    }

    this->SetHeader(out, EType, this->Type);
    this->Put(out, 18, 62, 2); // e_machine
    this->Put(out, 20, 1, 4);  // e_version
    this->SetHeader(out, EShOff, this->SectionsOffset);
    this->Put(out, this->Is64 ? 52 : 40, this->HeaderSize(), 2); // e_ehsize
    this->SetHeader(out, EShEntSize, this->SectionSize());
    this->SetHeader(out, EShNum, shnum);
    return out;
  }

  // Overwrites one file header field in a finished image. The type lies before every address-sized
  // field, so its offset is 16 in both classes. The section header offset follows two such words
  // that start at 24, which gives 24 + 2 * 8 = 40 for 64-bit and 24 + 2 * 4 = 32 for 32-bit.
  void SetHeader(std::string& out, HeaderField f, std::uint64_t value) const
  {
    switch (f) {
      case EType:
        this->Put(out, 16, value, 2);
        break;
      case EShOff:
        this->Put(out, this->Is64 ? 40 : 32, value, this->Word());
        break;
      case EShEntSize:
        this->Put(out, this->Is64 ? 58 : 46, value, 2);
        break;
      case EShNum:
        this->Put(out, this->Is64 ? 60 : 48, value, 2);
        break;
    }
  }

  // Overwrites one field of a section header, counting from the SectionsOffset that Build
  // recorded. The size of section 2 in a 64-bit image, for instance, lies at SectionsOffset + 2 *
  // 64 + 32.
  void SetSectionField(std::string& out, unsigned index, SectionField f, std::uint64_t value) const
  {
    std::uint64_t const base = this->SectionsOffset + index * this->SectionSize();
    switch (f) {
      case ShOffset:
        this->Put(out, base + (this->Is64 ? 24 : 16), value, this->Word());
        break;
      case ShSize:
        this->Put(out, base + (this->Is64 ? 32 : 20), value, this->Word());
        break;
      case ShLink:
        // The link is four bytes wide in both classes, unlike its neighbours here, which are
        // address-sized.
        this->Put(out, base + (this->Is64 ? 40 : 24), value, 4);
        break;
      case ShEntSize:
        this->Put(out, base + (this->Is64 ? 56 : 36), value, this->Word());
        break;
    }
  }

  void SetSection(std::string& out,
                  unsigned index,
                  std::uint32_t type,
                  std::uint64_t offset,
                  std::uint64_t size,
                  std::uint32_t link,
                  std::uint64_t entsize) const
  {
    // The type follows the four-byte name index. That index stays zero, since these images have no
    // table of section names.
    this->Put(out, this->SectionsOffset + index * this->SectionSize() + 4, type, 4);
    this->SetSectionField(out, index, ShOffset, offset);
    this->SetSectionField(out, index, ShSize, size);
    this->SetSectionField(out, index, ShLink, link);
    this->SetSectionField(out, index, ShEntSize, entsize);
  }
};

// The string table used by most synthetic images, with its offsets.
const std::string kStrings("\0libfoo.so.1\0/a/b:/c\0\0\0/run", 27);
// Room means the bytes from the start of a string to the start of the next one or the end of the
// table. "/a/b:/c" has 7 characters and 3 NULs, so its room is 10.
const std::uint64_t kSOName = 1;   // "libfoo.so.1", room 12
const std::uint64_t kRPath = 13;   // "/a/b:/c" and three NULs, room 10
const std::uint64_t kRunPath = 23; // "/run" and the two NULs StandardWriter appends, room 6

// Gives an image with one entry of each kind the reader looks up. The cases rely on the order:
// soname at index 1, RPATH at 2, RUNPATH at 3, and five entries in front of the DT_NULL.
ElfWriter StandardWriter(bool is64, bool msb)
{
  ElfWriter w;
  w.Is64 = is64;
  w.MSB = msb;
  w.Strings = kStrings;
  // Brings the table from 27 to 29 bytes, the value the DT_STRSZ entry below states.
  w.Strings += std::string(2, '\0');
  // DT_NEEDED shares its string with DT_SONAME, so the soname is told apart by its tag and index,
  // not by its text.
  w.Dynamic = { { DT_NEEDED_, kSOName },   { DT_SONAME_, kSOName }, { DT_RPATH_, kRPath },
                { DT_RUNPATH_, kRunPath }, { DT_STRSZ_, 29 },       { DT_NULL_, 0 } };
  return w;
}

// Hands the name back so that writing a file can be nested in the call that opens it.
std::string WriteImage(std::string const& name, std::string const& bytes)
{
  WriteFile(name, bytes);
  return name;
}

// Info is the complete line PrintInfo must give. Where IdentEncoding contradicts MSB, the line
// names the declared order, not the one the bytes are written in.
struct ClassOrderCase
{
  bool Is64;
  bool MSB;
  int IdentEncoding;
  std::uint16_t Type;
  const char* Info;
};

TEST(plELFSynthetic, ReadsEveryClassAndByteOrder)
{
  const ClassOrderCase cases[] = {
    { false, false, -1, 3, "ELF 32-bit LSB shared library\n" },
    { false, true, -1, 3, "ELF 32-bit MSB shared library\n" },
    { true, false, -1, 3, "ELF 64-bit LSB shared library\n" },
    { true, true, -1, 3, "ELF 64-bit MSB shared library\n" },
    // The declared encoding is wrong; e_type only makes sense in the other order.
    { true, true, 1, 3, "ELF 64-bit LSB shared library\n" },
    { true, false, 2, 3, "ELF 64-bit MSB shared library\n" },
    { false, true, 1, 3, "ELF 32-bit LSB shared library\n" },
  };
  for (auto const& c : cases) {
    ElfWriter w = StandardWriter(c.Is64, c.MSB);
    // Type 3 read in the wrong byte order is 0x0300, or 768, which is no known file type. This is
    // what reveals a wrong declaration.
    w.IdentEncoding = c.IdentEncoding;
    w.Type = c.Type;
    std::string const file = WriteImage("image", w.Build());
    SCOPED_TRACE(c.Info);

    plELF elf(file.c_str());
    ASSERT_TRUE(elf.Valid()) << elf.GetErrorMessage();
    EXPECT_EQ(elf.GetFileType(), plELF::FileTypeSharedLibrary);
    EXPECT_EQ(elf.GetNumberOfSections(), 3u);
    // Six entries are stored, but the count ends before the DT_NULL.
    EXPECT_EQ(elf.GetDynamicEntryCount(), 5u);
    std::uint64_t const entsize = c.Is64 ? 16 : 8;
    EXPECT_EQ(elf.GetDynamicEntryPosition(0), w.DynamicOffset);
    // Index 5 is the DT_NULL entry. It is not counted, yet it has a position; index 6 lies behind
    // the table and gives 0, as does a negative index.
    EXPECT_EQ(elf.GetDynamicEntryPosition(5), w.DynamicOffset + 5 * entsize);
    EXPECT_EQ(elf.GetDynamicEntryPosition(6), 0u);
    EXPECT_EQ(elf.GetDynamicEntryPosition(-1), 0u);

    struct Expected
    {
      plELF::StringEntry const* Entry;
      const char* Value;
      std::uint64_t Offset;
      std::uint64_t Size;
      int Index;
    };
    const Expected strings[] = {
      { elf.GetSOName(), "libfoo.so.1", kSOName, 12, 1 },
      { elf.GetRPath(), "/a/b:/c", kRPath, 10, 2 },
      { elf.GetRunPath(), "/run", kRunPath, 6, 3 },
    };
    for (auto const& s : strings) {
      ASSERT_NE(s.Entry, nullptr) << s.Value;
      EXPECT_EQ(s.Entry->Value, s.Value);
      // Position counts from the start of the file, not from the start of the string table.
      EXPECT_EQ(s.Entry->Position, w.StringsOffset + s.Offset) << s.Value;
      EXPECT_EQ(s.Entry->Size, s.Size) << s.Value;
      EXPECT_EQ(s.Entry->IndexInSection, s.Index) << s.Value;
    }
    std::ostringstream info;
    elf.PrintInfo(info);
    EXPECT_EQ(info.str(), c.Info);
    EXPECT_EQ(elf.GetErrorMessage(), "");
  }
}

TEST(plELFSynthetic, FileTypesAndWhichStringsTheyOffer)
{
  struct Case
  {
    std::uint16_t Type;
    plELF::FileType Expected;
    const char* Info;
    bool HasSOName;
    bool HasPaths;
  };
  // The images differ in their type alone, so the type decides which strings are offered: a soname
  // for shared libraries, search paths for those and for executables. The two reserved ranges are
  // tried at both ends.
  const Case cases[] = {
    { 1, plELF::FileTypeRelocatableObject, " relocatable object\n", false, false },
    { 2, plELF::FileTypeExecutable, " executable\n", false, true },
    { 3, plELF::FileTypeSharedLibrary, " shared library\n", true, true },
    { 4, plELF::FileTypeCore, " core file\n", false, false },
    { 0xFE00, plELF::FileTypeSpecificOS, " os-specific type\n", false, false },
    { 0xFEFF, plELF::FileTypeSpecificOS, " os-specific type\n", false, false },
    { 0xFF00, plELF::FileTypeSpecificProc, " processor-specific type\n", false, false },
    { 0xFFFF, plELF::FileTypeSpecificProc, " processor-specific type\n", false, false },
  };
  for (bool msb : { false, true }) {
    for (auto const& c : cases) {
      SCOPED_TRACE(std::string(c.Info) + (msb ? " MSB" : " LSB"));
      ElfWriter w = StandardWriter(true, msb);
      w.Type = c.Type;
      plELF elf(WriteImage("image", w.Build()).c_str());
      ASSERT_TRUE(elf.Valid()) << elf.GetErrorMessage();
      EXPECT_EQ(elf.GetFileType(), c.Expected);
      std::ostringstream info;
      elf.PrintInfo(info);
      EXPECT_EQ(info.str(), std::string("ELF 64-bit") + (msb ? " MSB" : " LSB") + c.Info);
      EXPECT_EQ(elf.GetSOName() != nullptr, c.HasSOName);
      // A lookup that finds nothing must leave the caller's string as it was, which this marker
      // makes visible.
      std::string soname = "untouched";
      EXPECT_EQ(elf.GetSOName(soname), c.HasSOName);
      EXPECT_EQ(soname, c.HasSOName ? "libfoo.so.1" : "untouched");
      EXPECT_EQ(elf.GetRPath() != nullptr, c.HasPaths);
      EXPECT_EQ(elf.GetRunPath() != nullptr, c.HasPaths);
      // The DYNAMIC table itself is read whatever the type.
      EXPECT_EQ(elf.GetDynamicEntryCount(), 5u);
    }
  }
}

TEST(plELFSynthetic, StringRoomAndLookupRules)
{
  // Describes a string table with its dynamic entries and the answer expected for RPATH. Count is
  // the number of entries before the first DT_NULL, while RPathIndex counts every stored entry, so
  // it can be larger than Count.
  struct Case
  {
    const char* Name;
    std::string Strings;
    std::vector<std::pair<std::int64_t, std::uint64_t>> Dynamic;
    unsigned Count;
    const char* RPath; // nullptr: none
    std::uint64_t RPathOffset;
    std::uint64_t RPathSize;
    int RPathIndex;
  };
  // In the first case "abcde" starts at 1 and three NULs follow, so "xyz" starts at 9 and the room
  // is 8. At the end of the table the room stops with the table: 7 bytes with two NULs, 5 with no
  // terminator at all. The empty string at 4 has two NULs before the "x" at 6, which makes its
  // room 2.
  const Case cases[] = {
    { "padding up to the next string",
      std::string("\0abcde\0\0\0xyz\0", 13),
      { { DT_RPATH_, 1 }, { DT_NULL_, 0 } },
      1,
      "abcde",
      1,
      8,
      0 },
    { "last string runs to the table end",
      std::string("\0abcde\0\0", 8),
      { { DT_RPATH_, 1 }, { DT_NULL_, 0 } },
      1,
      "abcde",
      1,
      7,
      0 },
    { "unterminated string at the table end",
      std::string("\0abcde", 6),
      { { DT_RPATH_, 1 }, { DT_NULL_, 0 } },
      1,
      "abcde",
      1,
      5,
      0 },
    { "empty string", std::string("\0abc\0\0x", 7), { { DT_RPATH_, 4 } }, 1, "", 4, 2, 0 },
    { "first of two entries wins",
      std::string("\0one\0two\0", 9),
      { { DT_NEEDED_, 1 }, { DT_RPATH_, 5 }, { DT_RPATH_, 1 }, { DT_NULL_, 0 } },
      3,
      "two",
      5,
      4,
      1 },
    { "entries after a DT_NULL are searched",
      std::string("\0one\0", 5),
      { { DT_NEEDED_, 1 }, { DT_NULL_, 0 }, { DT_RPATH_, 1 } },
      1,
      "one",
      1,
      4,
      2 },
    { "trailing DT_NULL entries",
      std::string("\0one\0", 5),
      { { DT_RPATH_, 1 }, { DT_NEEDED_, 1 }, { DT_NULL_, 0 }, { DT_NULL_, 0 }, { DT_NULL_, 0 } },
      2,
      "one",
      1,
      4,
      0 },
    { "no DT_NULL at all",
      std::string("\0one\0", 5),
      { { DT_NEEDED_, 1 }, { DT_RPATH_, 1 } },
      2,
      "one",
      1,
      4,
      1 },
    { "no RPATH entry",
      std::string("\0one\0", 5),
      { { DT_NEEDED_, 1 }, { DT_NULL_, 0 } },
      1,
      nullptr,
      0,
      0,
      -1 },
    { "empty DYNAMIC section", std::string("\0", 1), {}, 0, nullptr, 0, 0, -1 },
  };
  for (bool is64 : { false, true }) {
    for (bool msb : { false, true }) {
      for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + (is64 ? " 64" : " 32") + (msb ? " MSB" : " LSB"));
        ElfWriter w;
        w.Is64 = is64;
        w.MSB = msb;
        w.Strings = c.Strings;
        w.Dynamic = c.Dynamic;
        plELF elf(WriteImage("image", w.Build()).c_str());
        EXPECT_EQ(elf.GetDynamicEntryCount(), c.Count);
        // Asks twice, since a repeated lookup has to give the same answer, also when there is no
        // such entry.
        for (int round = 0; round < 2; ++round) {
          plELF::StringEntry const* rpath = elf.GetRPath();
          if (!c.RPath) {
            EXPECT_EQ(rpath, nullptr);
            continue;
          }
          ASSERT_NE(rpath, nullptr);
          EXPECT_EQ(rpath->Value, c.RPath);
          EXPECT_EQ(rpath->Position, w.StringsOffset + c.RPathOffset);
          EXPECT_EQ(rpath->Size, c.RPathSize);
          EXPECT_EQ(rpath->IndexInSection, c.RPathIndex);
        }
        // These tables hold no RUNPATH. Both calls must say so without recording an error, which
        // the two checks below confirm.
        EXPECT_EQ(elf.GetRunPath(), nullptr);
        EXPECT_EQ(elf.GetRunPath(), nullptr);
        EXPECT_TRUE(elf.Valid());
        EXPECT_EQ(elf.GetErrorMessage(), "");
      }
    }
  }
}

// A table longer than the reader's 64 KiB read buffer, with odd-sized entries; the RPATH entry
// straddles the 64 KiB mark of the table.
TEST(plELFSynthetic, LongPaddedDynamicTable)
{
  struct Case
  {
    bool Is64;
    std::size_t Stride;
    int RPathIndex; // first j with j * Stride + entry size > 65536
  };
  // With 13-byte strides, entry 5040 ends at 65520 + 8 = 65528 and entry 5041 covers 65533 to
  // 65541, across the mark at 65536. With 17-byte strides, entry 3854 ends at 65534 and entry 3855
  // covers 65535 to 65551.
  const Case cases[] = { { false, 13, 5041 }, { true, 17, 3855 } };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.Is64 ? "64" : "32");
    ElfWriter w;
    w.Is64 = c.Is64;
    w.MSB = true;
    w.Strings = std::string("\0lib\0/far/away\0", 15);
    w.DynEntSize = c.Stride;
    // 6000 entries take 78000 bytes at a stride of 13 and 102000 at 17, so both tables are longer
    // than 65536 bytes.
    w.Dynamic.assign(6000, { DT_NEEDED_, 1 });
    w.Dynamic[c.RPathIndex] = { DT_RPATH_, 5 };
    w.Dynamic.push_back({ DT_NULL_, 0 });
    plELF elf(WriteImage("image", w.Build()).c_str());
    EXPECT_EQ(elf.GetDynamicEntryCount(), 6000u);
    EXPECT_EQ(elf.GetDynamicEntryPosition(c.RPathIndex), w.DynamicOffset + c.RPathIndex * c.Stride);
    plELF::StringEntry const* rpath = elf.GetRPath();
    ASSERT_NE(rpath, nullptr) << elf.GetErrorMessage();
    EXPECT_EQ(rpath->Value, "/far/away");
    EXPECT_EQ(rpath->IndexInSection, c.RPathIndex);
    EXPECT_EQ(rpath->Position, w.StringsOffset + 5);
    // Nine characters and the NUL that ends the table.
    EXPECT_EQ(rpath->Size, 10u);
  }
}

TEST(plELFSynthetic, NoDynamicSectionIsNotAnError)
{
  ElfWriter w = StandardWriter(true, false);
  w.WithDynamic = false;
  plELF elf(WriteImage("image", w.Build()).c_str());
  ASSERT_TRUE(elf.Valid()) << elf.GetErrorMessage();
  // The null section and the string table are left.
  EXPECT_EQ(elf.GetNumberOfSections(), 2u);
  EXPECT_EQ(elf.GetDynamicEntryCount(), 0u);
  EXPECT_EQ(elf.GetDynamicEntryPosition(0), 0u);
  EXPECT_EQ(elf.GetSOName(), nullptr);
  EXPECT_EQ(elf.GetRPath(), nullptr);
  EXPECT_EQ(elf.GetRunPath(), nullptr);
  // Asking for strings that do not exist must not turn a readable file into an invalid one.
  EXPECT_TRUE(elf.Valid());
  EXPECT_EQ(elf.GetErrorMessage(), "");
}

TEST(plELFSynthetic, ReadBytesStaysInsideTheFile)
{
  ElfWriter w = StandardWriter(true, false);
  std::string const bytes = w.Build();
  plELF elf(WriteImage("image", bytes).c_str());
  ASSERT_TRUE(elf.Valid());
  char buf[8] = { 0 };
  ASSERT_TRUE(elf.ReadBytes(0, 4, buf));
  // The literal is split because a hex escape takes in every hex digit that follows, and E is one.
  EXPECT_EQ(std::string(buf, 4),
            "\x7f"
            "ELF");
  // A read that ends exactly at the end of the file is allowed; the next one reaches a single byte
  // further and is refused.
  ASSERT_TRUE(elf.ReadBytes(bytes.size() - 2, 2, buf));
  EXPECT_EQ(std::string(buf, 2), bytes.substr(bytes.size() - 2));
  EXPECT_FALSE(elf.ReadBytes(bytes.size() - 1, 2, buf));
  EXPECT_FALSE(elf.ReadBytes(~std::uint64_t(0), 1, buf));
  // 4 plus 2^64 - 1 wraps around to 3, so a bounds check on the plain sum would take this read to
  // lie inside the file. The offset in the line before wraps to 0 in the same way.
  EXPECT_FALSE(elf.ReadBytes(4, ~std::uint64_t(0), buf));
  // A refused read leaves the reader usable.
  ASSERT_TRUE(elf.ReadBytes(1, 3, buf));
  EXPECT_EQ(std::string(buf, 3), "ELF");
  ASSERT_NE(elf.GetRPath(), nullptr);
  EXPECT_EQ(elf.GetRPath()->Value, "/a/b:/c");

  plELF invalid("missing-file");
  // A reader that failed to open its file refuses reads as well.
  EXPECT_FALSE(invalid.ReadBytes(0, 1, buf));
}

// Each case is a broken file and the error text it must give; afterwards every query answers
// empty.
TEST(plELFBroken, GivesTheErrorTextNeverACrash)
{
  using W = ElfWriter;
  struct Case
  {
    const char* Name;
    std::string Bytes;
    const char* Error;
  };
  // Builds an intact LSB image and lets patch damage it. The writer is passed along because it
  // knows the offsets Build recorded. The parameter is a plain function pointer, so the lambdas in
  // the table cannot capture anything.
  auto image = [](bool is64, void (*patch)(W&, std::string&)) {
    W w = StandardWriter(is64, false);
    std::string bytes = w.Build();
    patch(w, bytes);
    return bytes;
  };
  // Pads the identification to 64 bytes, so that the file is long enough to be judged by its
  // content and not by its length.
  auto header = [](std::string const& ident) {
    std::string bytes = ident;
    bytes.resize(64, '\0');
    return bytes;
  };
  // In the patches, section 1 is the string table and section 2 is DYNAMIC. The limits are hit
  // closely: 63 bytes are one short of a 64-bit header, link 3 is one past the last section, and a
  // string table of size 1 ends right where the soname at offset 1 would start. Unknown types
  // appear in decimal, so 0x1234 is reported as 4660.
  std::vector<Case> cases = {
    { "empty file", "", "Error reading ELF identification." },
    { "short file",
      std::string("\x7f"
                  "ELF\x02\x01\x01\0\0\0",
                  10),
      "Error reading ELF identification." },
    { "text file",
      "This is a text file, not a program.\n",
      "File does not have a valid ELF identification." },
    { "bad magic",
      header(std::string("\x7f"
                         "ELG\x02\x01",
                         6)),
      "File does not have a valid ELF identification." },
    { "encoding 0",
      header(std::string("\x7f"
                         "ELF\x02\x00",
                         6)),
      "ELF file is not LSB or MSB encoded." },
    { "encoding 3",
      header(std::string("\x7f"
                         "ELF\x02\x03",
                         6)),
      "ELF file is not LSB or MSB encoded." },
    { "class 0",
      header(std::string("\x7f"
                         "ELF\x00\x01",
                         6)),
      "ELF file class is not 32-bit or 64-bit." },
    { "class 3",
      header(std::string("\x7f"
                         "ELF\x03\x01",
                         6)),
      "ELF file class is not 32-bit or 64-bit." },
    { "truncated 64-bit header",
      image(true, [](W&, std::string& b) { b.resize(63); }),
      "Failed to read main ELF header." },
    { "truncated 32-bit header",
      image(false, [](W&, std::string& b) { b.resize(40); }),
      "Failed to read main ELF header." },
    { "type NONE",
      image(true, [](W& w, std::string& b) { w.SetHeader(b, W::EType, 0); }),
      "ELF file type is NONE." },
    { "type 5",
      image(true, [](W& w, std::string& b) { w.SetHeader(b, W::EType, 5); }),
      "Unknown ELF file type 5" },
    { "type 0x1234",
      image(false, [](W& w, std::string& b) { w.SetHeader(b, W::EType, 0x1234); }),
      "Unknown ELF file type 4660" },
    { "section count beyond the file",
      image(true, [](W& w, std::string& b) { w.SetHeader(b, W::EShNum, 0xFFFF); }),
      "Failed to load section headers." },
    { "section entry size beyond the file",
      image(false, [](W& w, std::string& b) { w.SetHeader(b, W::EShEntSize, 0xFFFF); }),
      "Failed to load section headers." },
    { "section offset beyond the file",
      image(true, [](W& w, std::string& b) { w.SetHeader(b, W::EShOff, b.size()); }),
      "Failed to load section headers." },
    { "section offset wrapping around",
      image(true, [](W& w, std::string& b) { w.SetHeader(b, W::EShOff, ~std::uint64_t(0) - 8); }),
      "Failed to load section headers." },
    { "section headers cut short",
      image(false, [](W&, std::string& b) { b.resize(b.size() - 1); }),
      "Failed to load section headers." },
    { "DYNAMIC offset beyond the file",
      image(true, [](W& w, std::string& b) { w.SetSectionField(b, 2, W::ShOffset, 1ull << 40); }),
      "Error reading entry from DYNAMIC section." },
    { "DYNAMIC offset wrapping around",
      image(
        true,
        [](W& w, std::string& b) { w.SetSectionField(b, 2, W::ShOffset, ~std::uint64_t(0) - 15); }),
      "Error reading entry from DYNAMIC section." },
    { "DYNAMIC size beyond the file",
      image(true, [](W& w, std::string& b) { w.SetSectionField(b, 2, W::ShSize, 1ull << 62); }),
      "Error reading entry from DYNAMIC section." },
    { "DYNAMIC size beyond the file with entry size 1",
      image(false,
            [](W& w, std::string& b) {
              // With an entry size of 1 this size claims 4294967295 entries, far more than the
              // file could hold.
              w.SetSectionField(b, 2, W::ShSize, 0xFFFFFFFF);
              w.SetSectionField(b, 2, W::ShEntSize, 1);
            }),
      "Error reading entry from DYNAMIC section." },
    { "DYNAMIC entries beyond the file with entry size 1",
      image(false,
            [](W& w, std::string& b) {
              // Claims 1048576 entries, a far smaller number than in the case before but still
              // beyond the end of the file.
              w.SetSectionField(b, 2, W::ShSize, 1u << 20);
              w.SetSectionField(b, 2, W::ShEntSize, 1);
            }),
      "Error reading entry from DYNAMIC section." },
    { "DYNAMIC entry size 0",
      image(true, [](W& w, std::string& b) { w.SetSectionField(b, 2, W::ShEntSize, 0); }),
      "Section DYNAMIC has invalid entry size." },
    { "string table index beyond the sections",
      image(true, [](W& w, std::string& b) { w.SetSectionField(b, 2, W::ShLink, 3); }),
      "Section DYNAMIC has invalid string table index." },
    { "string offset beyond the table",
      image(false, [](W& w, std::string& b) { w.SetSectionField(b, 1, W::ShSize, kSOName); }),
      "Section DYNAMIC references string beyond the end of its string section." },
    { "string table beyond the file",
      image(true, [](W& w, std::string& b) { w.SetSectionField(b, 1, W::ShOffset, 1ull << 40); }),
      "Dynamic section specifies unreadable RPATH." },
    { "string table wrapping around",
      image(
        true,
        [](W& w, std::string& b) { w.SetSectionField(b, 1, W::ShOffset, ~std::uint64_t(0) - 4); }),
      "Dynamic section specifies unreadable RPATH." },
    { "string running into the end of the file",
      image(true,
            [](W& w, std::string& b) {
              // The last bytes of the file are NULs: the scan reaches the end of the file
              // before the end of the table.
              w.SetSectionField(b, 1, W::ShOffset, b.size() - 3 - kSOName);
              // The offset set above places the soname three bytes before the end of the file, and
              // this size places the end of the table far behind it.
              w.SetSectionField(b, 1, W::ShSize, 1ull << 40);
            }),
      "Dynamic section specifies unreadable RPATH." },
  };

  for (auto const& c : cases) {
    SCOPED_TRACE(c.Name);
    plELF elf(WriteImage("broken", c.Bytes).c_str());
    // Run every query; the first that meets the fault records it.
    elf.GetNumberOfSections();
    elf.GetDynamicEntryCount();
    elf.GetSOName();
    elf.GetRPath();
    elf.GetRunPath();
    // Checked after several queries, so the message of the first fault must also survive the later
    // calls.
    EXPECT_EQ(elf.GetErrorMessage(), c.Error);
    EXPECT_FALSE(elf.Valid());
    // Once a fault is found, the reader stops answering altogether. The type is invalid even in
    // the cases where the file header was intact and the damage lies in a section.
    EXPECT_EQ(elf.GetFileType(), plELF::FileTypeInvalid);
    EXPECT_EQ(elf.GetNumberOfSections(), 0u);
    EXPECT_EQ(elf.GetDynamicEntryCount(), 0u);
    EXPECT_EQ(elf.GetDynamicEntryPosition(0), 0u);
    EXPECT_EQ(elf.GetSOName(), nullptr);
    EXPECT_EQ(elf.GetRPath(), nullptr);
    EXPECT_EQ(elf.GetRunPath(), nullptr);
    char buf[4];
    EXPECT_FALSE(elf.ReadBytes(0, 4, buf));
    std::ostringstream info;
    elf.PrintInfo(info);
    EXPECT_EQ(info.str(), "Not a valid ELF file.\n");
  }
}

TEST(plELFBroken, FilesThatCannotBeRead)
{
  plELF missing("no-such-file");
  EXPECT_EQ(missing.GetErrorMessage(), "Error opening input file.");
  EXPECT_FALSE(missing.Valid());

  plELF null(nullptr);
  EXPECT_EQ(null.GetErrorMessage(), "Error opening input file.");

  // A directory left by an earlier run will do as well.
  ASSERT_EQ(mkdir("adir", 0755) == 0 || access("adir", F_OK) == 0, true);
  plELF dir("adir");
  // A directory can be opened but not read, so the failure shows up one step later than for a
  // missing file.
  EXPECT_EQ(dir.GetErrorMessage(), "Error reading ELF identification.");
  EXPECT_FALSE(dir.Valid());
}

// The string at file offset 0 would be the ELF header itself; offset 0 stands for "no string".
TEST(plELFBroken, StringTableAtOffsetZeroIsNoString)
{
  ElfWriter w = StandardWriter(true, false);
  std::string bytes = w.Build();
  // The position of a string is the table's offset plus the string's own offset. Both are set to 0
  // here, so the sum is 0.
  w.SetSectionField(bytes, 1, ElfWriter::ShOffset, 0);
  // RPATH is the third entry of the standard image, at index 2, and each 64-bit entry takes 16
  // bytes. Its value follows the 8-byte tag, hence the 8 added below.
  std::uint64_t const rpathEntry = w.DynamicOffset + 2 * 16;
  w.Put(bytes, rpathEntry + 8, 0, 8);
  plELF elf(WriteImage("image", bytes).c_str());
  EXPECT_EQ(elf.GetRPath(), nullptr);
  EXPECT_EQ(elf.GetRPath(), nullptr);
  EXPECT_TRUE(elf.Valid());
}

// Real files from the system's compiler, checked against readelf.
class plELFReal : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    char tmpl[] = "plELFReal.XXXXXX";
    if (!mkdtemp(tmpl)) {
      // Dir stays empty when no directory could be made. MatchesReadelf then fails at its first
      // assertion, and the teardown has nothing to remove.
      return;
    }
    Dir() = tmpl;
    WriteFile(Dir() + "/main.c", "int main(void) { return 0; }\n");
    WriteFile(Dir() + "/lib.c", "int x(void) { return 1; }\n");
  }

  static void TearDownTestSuite()
  {
    if (!Dir().empty()) {
      std::system(("rm -rf '" + Dir() + "'").c_str());
    }
  }

  // Holds the scratch directory shared by the suite. A static inside a function needs no separate
  // definition outside the class.
  static std::string& Dir()
  {
    static std::string dir;
    return dir;
  }

  // Runs the command inside the scratch directory, so that the cases can use bare file names. The
  // command's output is dropped and its exit status decides.
  static bool Compile(std::string const& cmd)
  {
    return std::system(("cd '" + Dir() + "' && " + cmd + " >/dev/null 2>&1").c_str()) == 0;
  }
};

// What readelf says about the DYNAMIC section. Present tells a file without such a section from
// one whose entries could not be parsed.
struct ReadelfDynamic
{
  bool Present = false;
  std::uint64_t Offset = 0;
  std::vector<std::pair<std::string, std::string>> Entries; // type name, bracket text
};

// Reads the output line by line: the heading gives the section's file offset, and each line that
// starts with a hex tag gives an entry. NULL entries are kept as well, so an index into Entries
// can be compared with IndexInSection.
ReadelfDynamic ParseReadelfDynamic(std::string const& file)
{
  ReadelfDynamic r;
  std::istringstream in(Capture("readelf -d -W '" + file + "'"));
  std::string const head = "Dynamic section at offset 0x";
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, head.size(), head) == 0) {
      r.Present = true;
      // The conversion stops at the first character that is no hex digit, so the rest of the
      // heading does no harm.
      r.Offset = std::stoull(line.substr(head.size()), nullptr, 16);
      continue;
    }
    // " 0x000000000000000f (RPATH)              Library rpath: [/some/where]"
    std::size_t const tag = line.find_first_not_of(' ');
    std::size_t const open = line.find(" (");
    std::size_t const close = line.find(')', open);
    // Skips lines that are no entries, such as the column titles. When there is no opening
    // parenthesis, the search for the closing one starts at npos and fails too.
    if (tag == std::string::npos || line.compare(tag, 2, "0x") != 0 || open == std::string::npos ||
        close == std::string::npos) {
      continue;
    }
    std::string value = line.substr(close + 1);
    std::size_t const vopen = value.find('[');
    std::size_t const vclose = value.rfind(']');
    // Takes the text between the first and the last bracket, "/some/where" in the line above.
    // Values without brackets stay as they are.
    if (vopen != std::string::npos && vclose != std::string::npos && vclose > vopen) {
      value = value.substr(vopen + 1, vclose - vopen - 1);
    }
    r.Entries.emplace_back(line.substr(open + 2, close - open - 2), value);
  }
  return r;
}

// Returns the first word after the colon, so a type given as "DYN (Shared object file)" yields
// DYN. The field has to appear before the colon, which keeps words in a value from matching; a
// failed find gives npos, which is not below the colon either. Without a match the result is
// empty.
std::string ReadelfHeaderField(std::string const& file, std::string const& field)
{
  std::istringstream in(Capture("readelf -h -W '" + file + "'"));
  std::string line;
  while (std::getline(in, line)) {
    std::size_t const colon = line.find(':');
    if (colon != std::string::npos && line.find(field) < colon) {
      std::istringstream value(line.substr(colon + 1));
      std::string word;
      value >> word;
      return word;
    }
  }
  return "";
}

// Offset and size of the named section.
bool ReadelfSection(std::string const& file,
                    std::string const& name,
                    std::uint64_t& offset,
                    std::uint64_t& size)
{
  std::istringstream in(Capture("readelf -S -W '" + file + "'"));
  std::string line;
  while (std::getline(in, line)) {
    std::size_t const bracket = line.find(']');
    if (bracket == std::string::npos) {
      continue;
    }
    // Starts behind the bracket because the section number may be padded with a blank, as in "[
    // 1]", which would shift the fields.
    std::istringstream fields(line.substr(bracket + 1));
    std::string sname, type, addr, off, sz;
    if (fields >> sname >> type >> addr >> off >> sz && sname == name) {
      // readelf prints both columns in hex without a prefix, hence the explicit base.
      offset = std::stoull(off, nullptr, 16);
      size = std::stoull(sz, nullptr, 16);
      return true;
    }
  }
  return false;
}

TEST_F(plELFReal, MatchesReadelf)
{
  ASSERT_FALSE(Dir().empty());
  struct Case
  {
    const char* Name;
    const char* Command;
    const char* File;
    plELF::FileType Type;
    const char* SOName; // nullptr: none
    const char* RPath;
    const char* RunPath;
  };
  // Position-independent programs have the ELF type DYN, so they count as shared libraries here;
  // the executables come from -no-pie and -static. Passing --disable-new-dtags makes the linker
  // write RPATH in place of RUNPATH, so both kinds are covered.
  const Case cases[] = {
    // Debian's linker writes RUNPATH unless told otherwise.
    { "runpath",
      "gcc -fPIE -pie -o prog main.c -Wl,-rpath,/some/where",
      "prog",
      plELF::FileTypeSharedLibrary,
      nullptr,
      nullptr,
      "/some/where" },
    { "rpath",
      "gcc -fPIE -pie -o prog2 main.c -Wl,-rpath,/some/where -Wl,--disable-new-dtags",
      "prog2",
      plELF::FileTypeSharedLibrary,
      nullptr,
      "/some/where",
      nullptr },
    { "non-PIE executable",
      "gcc -no-pie -o prog3 main.c -Wl,-rpath,/x/y:/z -Wl,--disable-new-dtags",
      "prog3",
      plELF::FileTypeExecutable,
      nullptr,
      "/x/y:/z",
      nullptr },
    { "executable without path",
      "gcc -no-pie -o prog4 main.c",
      "prog4",
      plELF::FileTypeExecutable,
      nullptr,
      nullptr,
      nullptr },
    { "shared library",
      "gcc -shared -fPIC -o libx.so lib.c -Wl,-soname,libx.so.1",
      "libx.so",
      plELF::FileTypeSharedLibrary,
      "libx.so.1",
      nullptr,
      nullptr },
    { "shared library with runpath",
      "gcc -shared -fPIC -o liby.so lib.c -Wl,-soname,liby.so.2 -Wl,-rpath,/opt/a:/opt/b "
      "-Wl,--enable-new-dtags",
      "liby.so",
      plELF::FileTypeSharedLibrary,
      "liby.so.2",
      nullptr,
      "/opt/a:/opt/b" },
    { "object file",
      "gcc -c -o lib.o lib.c",
      "lib.o",
      plELF::FileTypeRelocatableObject,
      nullptr,
      nullptr,
      nullptr },
    { "static executable",
      "gcc -static -o prog5 main.c",
      "prog5",
      plELF::FileTypeExecutable,
      nullptr,
      nullptr,
      nullptr },
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(Compile(c.Command)) << c.Command;
    std::string const file = Dir() + "/" + c.File;
    // The raw bytes let the checks below look at the strings without going through the reader
    // under test.
    std::string const bytes = ReadFile(file);
    plELF elf(file.c_str());
    ASSERT_TRUE(elf.Valid()) << elf.GetErrorMessage();

    std::string const type = ReadelfHeaderField(file, "Type");
    // Indexed by plELF::FileType, so the order of these names has to match the values of that
    // enum.
    const char* const typeNames[] = { "", "REL", "EXEC", "DYN", "CORE" };
    EXPECT_EQ(type, typeNames[c.Type]);
    EXPECT_EQ(elf.GetFileType(), c.Type);
    EXPECT_EQ(std::to_string(elf.GetNumberOfSections()),
              ReadelfHeaderField(file, "Number of section headers"));

    ReadelfDynamic const dyn = ParseReadelfDynamic(file);
    if (!dyn.Present) {
      EXPECT_EQ(elf.GetDynamicEntryCount(), 0u);
      EXPECT_EQ(elf.GetDynamicEntryPosition(0), 0u);
    } else {
      unsigned live = 0;
      // Counts up to the first NULL entry, as the reader does. A linker may leave several of them
      // at the end, and readelf lists each one.
      while (live < dyn.Entries.size() && dyn.Entries[live].first != "NULL") {
        ++live;
      }
      EXPECT_EQ(elf.GetDynamicEntryCount(), live);
      EXPECT_EQ(elf.GetDynamicEntryPosition(0), dyn.Offset);
    }

    std::uint64_t strOffset = 0, strSize = 0;
    // Asserted further down, where a string is expected, because a file without dynamic strings
    // need not have this section.
    bool const haveDynstr = ReadelfSection(file, ".dynstr", strOffset, strSize);
    struct Lookup
    {
      const char* ReadelfName;
      std::int64_t Tag;
      plELF::StringEntry const* Entry;
      const char* Expected;
    };
    // Pairs each lookup with the name readelf uses for the entry, the numeric tag and the text the
    // compile command should have produced.
    const Lookup lookups[] = {
      { "SONAME", DT_SONAME_, elf.GetSOName(), c.SOName },
      { "RPATH", DT_RPATH_, elf.GetRPath(), c.RPath },
      { "RUNPATH", DT_RUNPATH_, elf.GetRunPath(), c.RunPath },
    };
    for (auto const& l : lookups) {
      SCOPED_TRACE(l.ReadelfName);
      int index = -1;
      // Stops at the first match, since the reader also returns the first entry with a given tag.
      for (std::size_t i = 0; i < dyn.Entries.size() && index < 0; ++i) {
        if (dyn.Entries[i].first == l.ReadelfName) {
          index = static_cast<int>(i);
        }
      }
      if (!l.Expected) {
        EXPECT_EQ(l.Entry, nullptr);
        // readelf must agree that the entry is absent, which rules out a reader that merely missed
        // it.
        EXPECT_EQ(index, -1);
        continue;
      }
      ASSERT_NE(l.Entry, nullptr);
      ASSERT_GE(index, 0);
      EXPECT_EQ(l.Entry->Value, l.Expected);
      EXPECT_EQ(l.Entry->Value, dyn.Entries[index].second);
      EXPECT_EQ(l.Entry->IndexInSection, index);

      // The entry that names the string lies where the reader says.
      char tag[8];
      ASSERT_TRUE(elf.ReadBytes(elf.GetDynamicEntryPosition(index), 8, tag));
      std::int64_t tagValue = 0;
      // The bytes are put together from the last to the first, because the compiled files are
      // little-endian with 8-byte tags. A tag stored as 0f followed by seven zero bytes becomes
      // 15, which is DT_RPATH.
      for (int i = 7; i >= 0; --i) {
        tagValue = (tagValue << 8) | static_cast<unsigned char>(tag[i]);
      }
      EXPECT_EQ(tagValue, l.Tag);

      // The string and its room lie inside .dynstr: the text, then NULs up to the next
      // string or the table's end.
      ASSERT_TRUE(haveDynstr);
      std::uint64_t const pos = l.Entry->Position;
      std::uint64_t const end = pos + l.Entry->Size;
      ASSERT_GE(pos, strOffset);
      ASSERT_LE(end, strOffset + strSize);
      // Strictly greater, because the room includes at least the terminating NUL.
      ASSERT_GT(l.Entry->Size, l.Entry->Value.size());
      EXPECT_EQ(bytes.substr(pos, l.Entry->Value.size()), l.Entry->Value);
      EXPECT_EQ(bytes.substr(pos + l.Entry->Value.size(), l.Entry->Size - l.Entry->Value.size()),
                std::string(l.Entry->Size - l.Entry->Value.size(), '\0'));
      // If the table goes on, the byte behind the room must belong to the next string. Another NUL
      // there would mean the room was reported too small.
      if (end < strOffset + strSize) {
        EXPECT_NE(bytes[end], '\0');
      }
    }
    EXPECT_EQ(elf.GetErrorMessage(), "");
  }
}

TEST_F(plELFReal, PrintInfoOfALibrary)
{
  ASSERT_TRUE(Compile("gcc -shared -fPIC -o libz1.so lib.c"));
  plELF elf((Dir() + "/libz1.so").c_str());
  std::ostringstream info;
  elf.PrintInfo(info);
  // Expects a gcc that builds for a 64-bit little-endian target by default.
  EXPECT_EQ(info.str(), "ELF 64-bit LSB shared library\n");
  // No DT_SONAME: none, and the string is untouched.
  std::string soname = "keep";
  EXPECT_FALSE(elf.GetSOName(soname));
  EXPECT_EQ(soname, "keep");
}

} // namespace
