// Editing the run-time search path of ELF files in place, guessing SONAMEs, retried directory
// removal and dotted version comparison.
#include "plSystemTools.h"

#include "plELF.h"

#include "hosys/RegularExpression.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads the RPATH and RUNPATH entries of an ELF file through plELF and edits them without changing
// the file's size. ChangeRPath and RemoveRPath both work in two phases: they collect and check the
// whole edit while the file is only read, then apply it through FileUpdater, so a refused edit
// leaves the file untouched. A failure during the second phase can leave it partly written.
// Matching is by whole items of the colon-separated list, shared by the change and check
// functions. The SONAME, directory and version helpers stand apart from this.
struct plSystemToolsRPathInfo
{
  // Byte offset in the file, handed to FileUpdater::Seek.
  std::uint64_t Position;
  // Bytes the string may occupy, terminating NUL included: 10 leaves room for 9 characters.
  std::uint64_t Size;
  std::string Name;
  std::string Value;
};

// Unlike isalnum, this does not depend on the locale and accepts negative char values.
bool IsAsciiAlnum(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Where want stands in have as a run of whole ":"-separated items.
std::string::size_type plSystemToolsFindRPath(std::string const& have, std::string const& want)
{
  // Cheap way out: without a plain match there can be no match of whole items.
  if (have.find(want) == std::string::npos) {
    return std::string::npos;
  }
  // In "/opt/lib64:/lib" a plain search for "/lib" stops at 4, inside the first item. The anchors
  // on both sides reject that and give 11.
  std::string pattern = "(^|:)(";
  for (char c : want) {
    // Characters such as "." and "+" must stand for themselves. Letters and digits are left bare,
    // since a backslash could give them a special meaning.
    if (!IsAsciiAlnum(c)) {
      pattern += '\\';
    }
    pattern += c;
  }
  pattern += ")(:|$)";
  plsys::RegularExpression regex;
  if (regex.compile(pattern.c_str()) && regex.find(have)) {
    // The first group may have taken a colon, so the item itself starts at the second.
    return regex.group_start(2);
  }
  return std::string::npos;
}

// Returns false in every case, so that a caller can report and fail in one statement. emsg may be
// null.
bool SetError(std::string* emsg, std::string const& text)
{
  if (emsg) {
    *emsg = text;
  }
  return false;
}

// Writes bytes at offsets of a file that keeps its size.  Unbuffered, so that each failure is
// reported by the step that caused it.
class FileUpdater
{
public:
  // Neither created nor truncated: the file must exist, and bytes that are not written over stay
  // as they are.
  explicit FileUpdater(std::string const& file)
    : FD(open(file.c_str(), O_RDWR | O_CLOEXEC))
  {
  }
  // Covers the early returns; a failure to close goes unnoticed here, so a successful edit has to
  // end with Close.
  ~FileUpdater()
  {
    if (this->FD >= 0) {
      close(this->FD);
    }
  }
  // A copy would close the same descriptor a second time.
  FileUpdater(const FileUpdater&) = delete;
  FileUpdater& operator=(const FileUpdater&) = delete;

  bool IsOpen() const { return this->FD >= 0; }
  bool Seek(std::uint64_t pos)
  {
    // off_t is signed, so a larger position would turn negative in the cast.
    return pos <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) &&
      lseek(this->FD, static_cast<off_t>(pos), SEEK_SET) >= 0;
  }
  // write may take only part of the data or be interrupted by a signal; the loop carries on with
  // the rest.
  bool Write(const char* data, std::size_t size)
  {
    while (size > 0) {
      ssize_t const n = write(this->FD, data, size);
      if (n < 0) {
        if (errno == EINTR) {
          continue;
        }
        return false;
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }
  bool Close()
  {
    int const fd = this->FD;
    // Cleared before closing so that the destructor does not close the number again, even when
    // close fails.
    this->FD = -1;
    return close(fd) == 0;
  }

private:
  int FD;
};

} // namespace

bool plSystemTools::ChangeRPath(std::string const& file,
                                std::string const& oldRPath,
                                std::string const& newRPath,
                                std::string* emsg,
                                bool* changed)
{
  // Set at the start so that each return before the last one, failures included, reports no
  // change.
  if (changed) {
    *changed = false;
  }
  std::vector<plSystemToolsRPathInfo> pending;
  {
    // The entries below point into this object, so what the writing phase needs is copied to
    // pending before the block ends.
    plELF elf(file.c_str());

    struct Entry
    {
      plELF::StringEntry const* String;
      const char* Name;
    };
    std::vector<Entry> entries;
    if (plELF::StringEntry const* se = elf.GetRPath()) {
      entries.push_back({ se, "RPATH" });
    }
    if (plELF::StringEntry const* se = elf.GetRunPath()) {
      entries.push_back({ se, "RUNPATH" });
    }

    if (entries.empty()) {
      // Having no entry already amounts to an empty path.
      if (newRPath.empty()) {
        return true;
      }
      return SetError(
        emsg, "No valid ELF RPATH or RUNPATH entry exists in the file; " + elf.GetErrorMessage());
    }

    for (Entry const& entry : entries) {
      plELF::StringEntry const& se = *entry.String;
      // RPATH and RUNPATH naming one string: edit it once.
      if (!pending.empty() && se.Position == pending.front().Position) {
        continue;
      }
      std::string value;
      if (!ChangedRPath(se.Value, oldRPath, newRPath, value)) {
        return SetError(emsg,
                        std::string("The current ") + entry.Name + " is:\n" + "  " + se.Value +
                          "\n" + "which does not contain:\n" + "  " + oldRPath + "\n" +
                          "as was expected.");
      }
      // ChangedRPath also succeeds when the new path is already there; nothing needs writing then.
      if (value == se.Value) {
        continue;
      }
      // The string keeps its terminating NUL.
      if (se.Size < value.size() + 1) {
        return SetError(
          emsg, std::string("The replacement path is too long for the ") + entry.Name + " entry.");
      }
      pending.push_back({ se.Position, se.Size, entry.Name, std::move(value) });
    }
  }

  if (pending.empty()) {
    return true;
  }

  FileUpdater f(file);
  if (!f.IsOpen()) {
    return SetError(emsg, "Error opening file for update.");
  }
  for (plSystemToolsRPathInfo const& info : pending) {
    if (!f.Seek(info.Position)) {
      return SetError(emsg, "Error seeking to " + info.Name + " position.");
    }
    // The whole space is written, not just the new text, so no tail of the old string remains.
    // With a Size of 10, "/lib" is followed by 6 NULs.
    std::vector<char> bytes(static_cast<std::size_t>(info.Size), '\0');
    std::copy(info.Value.begin(), info.Value.end(), bytes.begin());
    if (!f.Write(bytes.data(), bytes.size())) {
      return SetError(emsg, "Error writing the new " + info.Name + " string to the file.");
    }
  }
  // Some write errors only show up on closing, so changed is set after this.
  if (!f.Close()) {
    return SetError(emsg, "Error writing the new " + pending.back().Name + " string to the file.");
  }
  if (changed) {
    *changed = true;
  }
  return true;
}

bool plSystemTools::RemoveRPath(std::string const& file, std::string* emsg, bool* removed)
{
  if (removed) {
    *removed = false;
  }

  struct Removal
  {
    std::uint64_t StringPosition;
    std::uint64_t StringSize;
    // Place of the entry in the dynamic table, counted in entries.
    int Index;
  };
  std::vector<Removal> removals;
  // New contents of the table from the first removed entry up to, but not including, the DT_NULL.
  std::vector<char> table;
  std::uint64_t tableStart = 0;
  {
    plELF elf(file.c_str());
    if (plELF::StringEntry const* se = elf.GetRPath()) {
      removals.push_back({ se->Position, se->Size, se->IndexInSection });
    }
    if (plELF::StringEntry const* se = elf.GetRunPath()) {
      removals.push_back({ se->Position, se->Size, se->IndexInSection });
    }
    // Nothing to remove is a success, with removed left false.
    if (removals.empty()) {
      return true;
    }
    // The copying below walks the table forwards, and the range check relies on the last element
    // having the highest index.
    std::sort(removals.begin(), removals.end(), [](Removal const& l, Removal const& r) {
      return l.Index < r.Index;
    });

    unsigned int const count = elf.GetDynamicEntryCount();
    if (count == 0) {
      return SetError(emsg, "DYNAMIC section contains a DT_NULL before the end.");
    }
    // Rewriting the live part of the table only works when the entries stand inside it and a
    // DT_NULL ends it.
    std::uint64_t const tableEnd = elf.GetDynamicEntryPosition(static_cast<int>(count));
    if (tableEnd == 0) {
      return SetError(emsg, "DYNAMIC section has no DT_NULL entry after its RPATH entry.");
    }
    if (removals.back().Index < 0 || static_cast<unsigned int>(removals.back().Index) >= count) {
      return SetError(emsg, "DYNAMIC section holds its RPATH entry after the first DT_NULL.");
    }

    // The entries after each removed one move up; the freed slots at the end become DT_NULL.
    tableStart = elf.GetDynamicEntryPosition(removals.front().Index);
    // DT_NULL has tag 0, so slots left as zeros read as the end of the table.
    table.assign(static_cast<std::size_t>(tableEnd - tableStart), '\0');
    std::size_t filled = 0;
    // Each round copies the kept entries between one removed entry and the next. With 6 entries
    // and 2 and 4 removed, the table has 4 slots: entry 3 goes to the first, entry 5 to the
    // second, and two stay zero.
    for (std::size_t k = 0; k < removals.size(); ++k) {
      std::uint64_t const from = elf.GetDynamicEntryPosition(removals[k].Index + 1);
      std::uint64_t const to =
        k + 1 < removals.size() ? elf.GetDynamicEntryPosition(removals[k + 1].Index) : tableEnd;
      std::uint64_t const size = to - from;
      // The size is 0 when two removed entries are neighbours or the last one stands right before
      // the DT_NULL.
      if (size > 0 && !elf.ReadBytes(from, size, table.data() + filled)) {
        return SetError(emsg, "Failed to read DYNAMIC section header.");
      }
      filled += static_cast<std::size_t>(size);
    }
  }

  FileUpdater f(file);
  if (!f.IsOpen()) {
    return SetError(emsg, "Error opening file for update.");
  }
  if (!f.Seek(tableStart)) {
    return SetError(emsg, "Error seeking to DYNAMIC table header for RPATH.");
  }
  // The table goes first, so that the removed entries no longer refer to the strings when these
  // are blanked.
  if (!f.Write(table.data(), table.size())) {
    return SetError(emsg, "Error replacing DYNAMIC table header.");
  }
  for (Removal const& r : removals) {
    if (!f.Seek(r.StringPosition)) {
      return SetError(emsg, "Error seeking to RPATH position.");
    }
    std::vector<char> const zeros(static_cast<std::size_t>(r.StringSize), '\0');
    if (!f.Write(zeros.data(), zeros.size())) {
      return SetError(emsg, "Error writing the empty rpath string to the file.");
    }
  }
  if (!f.Close()) {
    return SetError(emsg, "Error writing the empty rpath string to the file.");
  }
  if (removed) {
    *removed = true;
  }
  return true;
}

bool plSystemTools::ChangedRPath(std::string const& value,
                                 std::string const& oldRPath,
                                 std::string const& newRPath,
                                 std::string& result)
{
  // An empty value holds nothing to replace, so it is only acceptable when no path is wanted.
  if (value.empty()) {
    result.clear();
    return newRPath.empty();
  }
  std::string::size_type const pos = plSystemToolsFindRPath(value, oldRPath);
  if (pos == std::string::npos) {
    result = value;
    // Finding the new path in place of the old one counts as success, so that repeating an edit
    // does no harm.
    return plSystemToolsFindRPath(value, newRPath) != std::string::npos;
  }
  // Only the matched items are replaced: "/a:/b:/c" with "/b" changed to "/x" has pos 3 and gives
  // "/a:/x:/c".
  result = value.substr(0, pos) + newRPath + value.substr(pos + oldRPath.size());
  return true;
}

std::string plSystemTools::GetRPath(std::string const& file)
{
  plELF elf(file.c_str());
  plELF::StringEntry const* se = elf.GetRPath();
  // RPATH wins when both entries exist. An empty result can mean no entry or an empty one.
  if (!se) {
    se = elf.GetRunPath();
  }
  return se ? se->Value : std::string();
}

bool plSystemTools::CheckRPath(std::string const& file, std::string const& newRPath)
{
  plELF elf(file.c_str());
  plELF::StringEntry const* se = elf.GetRPath();
  if (!se) {
    se = elf.GetRunPath();
  }
  if (newRPath.empty()) {
    // An entry that exists but holds an empty string still fails this check.
    return se == nullptr;
  }
  return se && plSystemToolsFindRPath(se->Value, newRPath) != std::string::npos;
}

bool plSystemTools::GuessLibrarySOName(std::string const& fullPath, std::string& soname)
{
  {
    plELF elf(fullPath.c_str());
    if (elf.Valid()) {
      // A valid ELF file decides alone: if it has no SONAME, the link name is not tried.
      return elf.GetSOName(soname);
    }
  }
  // A versioned link such as libfoo.so -> libfoo.so.1 names the SONAME by convention.
  if (plsys::SystemTools::FileIsSymlink(fullPath.c_str()) &&
      plsys::SystemTools::ReadSymlink(fullPath.c_str(), soname) &&
      plsys::SystemTools::GetFilenamePath(soname).empty()) {
    std::string const name = plsys::SystemTools::GetFilenameName(fullPath);
    // The target must extend the link's own name, as "libfoo.so.1" does "libfoo.so". On false,
    // soname may still hold the link's target.
    return soname.size() > name.size() && soname.compare(0, name.size(), name) == 0;
  }
  return false;
}

bool plSystemTools::RepeatedRemoveDirectory(const char* dir)
{
  // A process that is just ending may still hold files of the tree for a moment.
  for (int i = 0; i < 10; ++i) {
    if (plsys::SystemTools::RemoveADirectory(dir)) {
      return true;
    }
    // Follows each failed try, the tenth included.
    plsys::SystemTools::Delay(100);
  }
  return false;
}

bool plSystemTools::VersionCompare(plSystemTools::CompareOp op, const char* lhs, const char* rhs)
{
  unsigned int lv[4] = { 0, 0, 0, 0 };
  unsigned int rv[4] = { 0, 0, 0, 0 };
  if (lhs) {
    std::sscanf(lhs, "%u.%u.%u.%u", &lv[0], &lv[1], &lv[2], &lv[3]);
  }
  if (rhs) {
    std::sscanf(rhs, "%u.%u.%u.%u", &rv[0], &rv[1], &rv[2], &rv[3]);
  }
  CompareOp result = CompareEqual;
  for (int i = 0; i < 4; ++i) {
    // Parts are compared as numbers and the first difference decides, so "1.10" is greater than
    // "1.9".
    if (lv[i] != rv[i]) {
      result = lv[i] < rv[i] ? CompareLess : CompareGreater;
      break;
    }
  }
  return result == op;
}
