// Editing RPATH and RUNPATH in place on programs and libraries built here with gcc (checked with
// readelf and by running them) and on small hand-made ELF files for the table layouts gcc does
// not produce; SONAME guessing, retried directory removal and version comparison.
#include "plSystemTools.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <signal.h>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using plTesting::Cwd;
using plTesting::ReadFile;
using plTesting::WriteFile;

// ---- Small helpers ----------------------------------------------------------------------

std::string Quote(std::string const& s)
{
  // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
  // escaped quote and opens it again: a'b becomes 'a'\''b'.
  std::string q = "'";
  for (char c : s) {
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return q + "'";
}

// Runs a shell command; its standard output and error, and its exit status.
std::pair<int, std::string> Shell(std::string const& cmd)
{
  std::string out;
  // Stays -1 when popen fails. That value does not count as a normal exit, so the caller gets -1
  // just as for a command ended by a signal.
  int status = -1;
  if (FILE* p = popen((cmd + " 2>&1").c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
      out.append(buf, n);
    }
    status = pclose(p);
  }
  return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, out };
}

bool Gcc(std::string const& args)
{
  std::pair<int, std::string> const r = Shell("gcc " + args);
  // Reports the compiler's output on failure; the returned bool lets callers wrap the call in
  // ASSERT_TRUE and stop before they use a file that was not built.
  EXPECT_EQ(0, r.first) << args << "\n" << r.second;
  return r.first == 0;
}

// The RPATH and RUNPATH lines of readelf -d, as "RPATH=[...]" texts in table order.
std::vector<std::string> ReadelfPaths(std::string const& file)
{
  std::vector<std::string> paths;
  std::istringstream lines(Shell("readelf -d " + Quote(file)).second);
  std::string line;
  while (std::getline(lines, line)) {
    for (const char* kind : { "RPATH", "RUNPATH" }) {
      // The parentheses tie the match to the tag column, so a path that merely contains the word
      // RPATH is not taken for an entry.
      if (line.find(std::string("(") + kind + ")") != std::string::npos) {
        std::string::size_type const open = line.find('[');
        // Searching from the right keeps a path that itself contains a closing bracket whole.
        std::string::size_type const close = line.rfind(']');
        if (open != std::string::npos && close != std::string::npos) {
          paths.push_back(std::string(kind) + "=" + line.substr(open, close - open + 1));
        }
      }
    }
  }
  return paths;
}

std::vector<std::string> ReadelfNeeded(std::string const& file)
{
  std::vector<std::string> needed;
  std::istringstream lines(Shell("readelf -d " + Quote(file)).second);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("(NEEDED)") != std::string::npos) {
      // Keeps the brackets, so an entry compares as "[libc.so.6]".
      needed.push_back(line.substr(line.find('[')));
    }
  }
  return needed;
}

// ---- An independent look at the DYNAMIC table of a 64-bit little-endian file -------------

struct DynamicView
{
  // Tag and value pairs in table order. They cover the whole section, including entries behind the
  // first DT_NULL, because the removal tests compare those as well.
  std::vector<std::pair<std::int64_t, std::uint64_t>> Entries;
  std::uint64_t StrtabOffset = 0;
  std::uint64_t StrtabSize = 0;
  std::uint64_t DynamicOffset = 0;
  std::uint64_t DynamicSize = 0;

  // File offset and room (the text, its NUL and the NULs after it) of the string of a tag.
  std::pair<std::uint64_t, std::uint64_t> StringPlace(std::string const& bytes,
                                                      std::int64_t tag) const
  {
    // The first entry with the tag wins. The text "/old/a:/x" has 9 bytes and its NUL makes a room
    // of 10; further NULs up to the next string or the end of the table would count too.
    for (auto const& e : this->Entries) {
      if (e.first == tag) {
        std::uint64_t const pos = this->StrtabOffset + e.second;
        std::uint64_t end = pos;
        while (end < this->StrtabOffset + this->StrtabSize && bytes[end] != 0) {
          ++end;
        }
        while (end < this->StrtabOffset + this->StrtabSize && bytes[end] == 0) {
          ++end;
        }
        return { pos, end - pos };
      }
    }
    // Offset 0 is where the ELF header lies, so it can stand for "no such tag"; callers test the
    // first member for it.
    return { 0, 0 };
  }
};

// Finds the table through the section headers and does not go through plSystemTools, so a mistake
// there cannot hide itself in the expected values. The input has to be a well-formed 64-bit file
// in the byte order of the machine running the tests, since the structures are copied as they are.
DynamicView ReadDynamic(std::string const& bytes)
{
  DynamicView view;
  Elf64_Ehdr eh;
  std::memcpy(&eh, bytes.data(), sizeof(eh));
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  for (unsigned i = 0; i < eh.e_shnum; ++i) {
    std::memcpy(&sections[i], bytes.data() + eh.e_shoff + i * eh.e_shentsize, sizeof(Elf64_Shdr));
  }
  for (Elf64_Shdr const& sec : sections) {
    if (sec.sh_type != SHT_DYNAMIC) {
      continue;
    }
    view.DynamicOffset = sec.sh_offset;
    view.DynamicSize = sec.sh_size;
    // For a dynamic section, sh_link is the index of the section that holds its strings; tag
    // values such as DT_RPATH are offsets into that section.
    view.StrtabOffset = sections[sec.sh_link].sh_offset;
    view.StrtabSize = sections[sec.sh_link].sh_size;
    // Goes by section size and does not stop at DT_NULL; an incomplete entry at the end is left
    // out.
    for (std::uint64_t off = 0; off + sizeof(Elf64_Dyn) <= sec.sh_size; off += sizeof(Elf64_Dyn)) {
      Elf64_Dyn d;
      std::memcpy(&d, bytes.data() + sec.sh_offset + off, sizeof(d));
      view.Entries.emplace_back(d.d_tag, d.d_un.d_val);
    }
  }
  return view;
}

// Takes just the tags, in order, for comparison with TagsAfterRemoval; the values are dropped.
std::vector<std::int64_t> Tags(std::string const& file)
{
  std::vector<std::int64_t> tags;
  for (auto const& e : ReadDynamic(ReadFile(file)).Entries) {
    tags.push_back(e.first);
  }
  return tags;
}

// The tags a removal leaves: the live entries without the removed ones, one DT_NULL per removed
// entry, then the entries that stood after the first DT_NULL.
std::vector<std::int64_t> TagsAfterRemoval(std::vector<std::int64_t> const& tags)
{
  std::vector<std::int64_t> kept;
  std::size_t live = 0;
  // Counts the entries before the first DT_NULL while collecting those that stay. For NEEDED,
  // RPATH, SONAME, NULL, DEBUG live ends at 3 and kept holds NEEDED, SONAME.
  for (; live < tags.size() && tags[live] != DT_NULL; ++live) {
    if (tags[live] != DT_RPATH && tags[live] != DT_RUNPATH) {
      kept.push_back(tags[live]);
    }
  }
  // Fills the freed places with DT_NULL: in that example kept grows from 2 to 3. The old NULL and
  // DEBUG then follow, giving NEEDED, SONAME, NULL, NULL, DEBUG, as many entries as before.
  kept.resize(live, DT_NULL);
  kept.insert(kept.end(), tags.begin() + static_cast<std::ptrdiff_t>(live), tags.end());
  return kept;
}

// ---- Hand-made ELF files ----------------------------------------------------------------

struct Dyn
{
  std::int64_t Tag;
  std::string Text; // for string tags
  // Used for tags that name no string; for string tags MakeElf replaces it with the offset of
  // Text.
  std::uint64_t Value = 0;
};

bool IsStringTag(std::int64_t tag)
{
  // Decides whether MakeElf stores Text in .dynstr. A new string tag in a test table has to be
  // added here, or its text is silently left out.
  return tag == DT_NEEDED || tag == DT_SONAME || tag == DT_RPATH || tag == DT_RUNPATH;
}

// A 64-bit little-endian shared library with sections null, .dynstr, .dynamic, .shstrtab.
// Equal texts share one string.  stringsLast puts .dynstr behind .dynamic.
std::string MakeElf(std::vector<Dyn> const& entries, bool stringsLast = false)
{
  // The leading NUL makes offset 0 the empty string, as ELF string tables require, so the first
  // text starts at offset 1.
  std::string strtab(1, '\0');
  std::map<std::string, std::uint64_t> offsets;
  std::vector<Elf64_Dyn> dyn;
  for (Dyn const& e : entries) {
    Elf64_Dyn d;
    d.d_tag = e.Tag;
    d.d_un.d_val = e.Value;
    if (IsStringTag(e.Tag)) {
      auto const known = offsets.find(e.Text);
      if (known != offsets.end()) {
        // Reusing the offset is what lets an RPATH and a RUNPATH with equal text name a single
        // string.
        d.d_un.d_val = known->second;
      } else {
        // The offset is the size before the text is appended. After "libc.so.6" at 1 and its NUL
        // at 10, the next text starts at 11.
        d.d_un.d_val = offsets[e.Text] = strtab.size();
        strtab += e.Text + '\0';
      }
    }
    dyn.push_back(d);
  }
  std::string const shstrtab = std::string("\0.dynstr\0.dynamic\0.shstrtab\0", 27);
  std::string dynBytes(reinterpret_cast<const char*>(dyn.data()), dyn.size() * sizeof(Elf64_Dyn));

  // Pads to a multiple of 8, the alignment that the 64-bit section headers and dynamic entries
  // need.
  auto align = [](std::string& s) {
    while (s.size() % 8) {
      s += '\0';
    }
  };
  // Reserves room for the header, which is filled in last because the offset of the section
  // headers is not known yet.
  std::string image(sizeof(Elf64_Ehdr), '\0');
  std::uint64_t strOff;
  std::uint64_t dynOff;
  // The order decides which write hits a file-size limit first, which the test for write failures
  // uses to let the table through and stop the string.
  if (stringsLast) {
    dynOff = image.size();
    image += dynBytes;
    align(image);
    strOff = image.size();
    image += strtab;
  } else {
    strOff = image.size();
    image += strtab;
    align(image);
    dynOff = image.size();
    image += dynBytes;
  }
  align(image);
  std::uint64_t const shstrOff = image.size();
  image += shstrtab;
  align(image);
  std::uint64_t const shOff = image.size();

  Elf64_Shdr sh[4];
  // Zeroing everything also makes entry 0 the null section that ELF requires at that index.
  std::memset(sh, 0, sizeof(sh));
  // The sh_name values are offsets into shstrtab: .dynstr starts at 1, .dynamic at 9 and .shstrtab
  // at 18. Changing the name text means recomputing them.
  sh[1].sh_name = 1;
  sh[1].sh_type = SHT_STRTAB;
  sh[1].sh_offset = strOff;
  sh[1].sh_size = strtab.size();
  sh[2].sh_name = 9;
  sh[2].sh_type = SHT_DYNAMIC;
  sh[2].sh_offset = dynOff;
  sh[2].sh_size = dynBytes.size();
  // Index of .dynstr in this array; a reader follows it to find the strings of the table.
  sh[2].sh_link = 1;
  sh[2].sh_entsize = sizeof(Elf64_Dyn);
  sh[3].sh_name = 18;
  sh[3].sh_type = SHT_STRTAB;
  sh[3].sh_offset = shstrOff;
  sh[3].sh_size = shstrtab.size();
  image.append(reinterpret_cast<const char*>(sh), sizeof(sh));

  Elf64_Ehdr eh;
  // The program header fields stay zero, so these files suit readers that go by sections but
  // cannot be loaded or run.
  std::memset(&eh, 0, sizeof(eh));
  std::memcpy(eh.e_ident, ELFMAG, SELFMAG);
  eh.e_ident[EI_CLASS] = ELFCLASS64;
  eh.e_ident[EI_DATA] = ELFDATA2LSB;
  eh.e_ident[EI_VERSION] = EV_CURRENT;
  eh.e_type = ET_DYN;
  eh.e_machine = EM_X86_64;
  eh.e_version = EV_CURRENT;
  eh.e_ehsize = sizeof(Elf64_Ehdr);
  eh.e_shoff = shOff;
  eh.e_shentsize = sizeof(Elf64_Shdr);
  eh.e_shnum = 4;
  // Index of .shstrtab, the section that holds the section names.
  eh.e_shstrndx = 3;
  std::memcpy(&image[0], &eh, sizeof(eh));
  return image;
}

// ---- Running a step in a child (dropped privileges, a file-size limit) --------------------

// Runs fn in a forked child after setup and returns the text fn produced.
std::string InChild(std::function<void()> const& setup, std::function<std::string()> const& fn)
{
  // The child sends its text back through this pipe. Limits and identity set by setup end with the
  // child, and so do gtest failures recorded there, which is why the checks have to be made on the
  // returned text.
  int p[2];
  if (pipe(p) != 0) {
    return "pipe failed";
  }
  pid_t const pid = fork();
  if (pid == 0) {
    close(p[0]);
    setup();
    std::string const text = fn();
    ssize_t ignored = write(p[1], text.data(), text.size());
    (void)ignored;
    // _exit skips static destructors and the flushing of stdio buffers copied from the parent,
    // which would otherwise print pending test output twice.
    _exit(0);
  }
  // The parent must close its copy of the write end, or read would never see the end of the data
  // and the loop would hang.
  close(p[1]);
  std::string text;
  char buf[1024];
  ssize_t n;
  // Reading comes before waitpid: a child whose text overfills the pipe blocks until someone
  // reads, and waiting first would block both.
  while ((n = read(p[0], buf, sizeof(buf))) > 0) {
    text.append(buf, static_cast<std::size_t>(n));
  }
  close(p[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A setup that gives up with its own exit status, as DropPrivileges does with 3, becomes a test
  // failure here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return text;
}

void DropPrivileges()
{
  // Root is not held back by file modes, so the permission tests would not fail as they expect. A
  // run by an ordinary user needs no change.
  if (geteuid() == 0) {
    if (!plTesting::BecomeNobody()) {
      // Leaves the child at once, so the step never runs with root's rights.
      _exit(3);
    }
  }
}

std::function<void()> FileSizeLimit(std::uint64_t bytes)
{
  // Captures by value, since the function runs in the child after FileSizeLimit has returned.
  return [bytes]() {
    // Going over the limit raises SIGXFSZ, which by default ends the process; ignored, the write
    // fails with an error that the code under test can report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit rl;
    rl.rlim_cur = bytes;
    rl.rlim_max = bytes;
    setrlimit(RLIMIT_FSIZE, &rl);
  };
}

std::string ChangeResult(std::string const& file,
                         std::string const& oldPath,
                         std::string const& newPath)
{
  std::string emsg;
  // Starts as true, so a call that writes nothing must clear it itself; otherwise " changed" shows
  // up in the result.
  bool changed = true;
  bool const ok = plSystemTools::ChangeRPath(file, oldPath, newPath, &emsg, &changed);
  // Folds the return value, the flag and the message into one text: "true changed: " for an edit,
  // "true: " when nothing was written, "false: " plus the message on failure.
  return std::string(ok ? "true" : "false") + (changed ? " changed" : "") + ": " + emsg;
}

std::string RemoveResult(std::string const& file)
{
  std::string emsg;
  // Starts as true for the same reason as in ChangeResult: a removal that finds nothing has to
  // clear it.
  bool removed = true;
  bool const ok = plSystemTools::RemoveRPath(file, &emsg, &removed);
  return std::string(ok ? "true" : "false") + (removed ? " removed" : "") + ": " + emsg;
}

// A directory below /tmp that an unprivileged child can reach; removed at the end.
class OpenDirectory
{
public:
  OpenDirectory()
  {
    char tmpl[] = "/tmp/plrpathXXXXXX";
    // On failure Path stays empty; the tests assert on that, and the destructor then removes
    // nothing.
    if (mkdtemp(tmpl)) {
      this->Path = tmpl;
      // mkdtemp creates the directory for its owner alone; this lets the child under another user
      // enter it.
      chmod(tmpl, 0755);
    }
  }
  ~OpenDirectory()
  {
    if (!this->Path.empty()) {
      // Tests take write permission away inside the directory, and an owner other than root could
      // not delete the contents without getting it back.
      Shell("chmod -R u+w " + Quote(this->Path) + "; rm -rf " + Quote(this->Path));
    }
  }
  std::string Path;
};

// ---- Fixture with sources to build ------------------------------------------------------

class RPathTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Absolute, because the run-time paths written into programs must not depend on the directory
    // they are started from.
    this->Dir = Cwd();
    WriteFile("greet.c", "const char* greet(void) { return \"hello from greet\"; }\n");
    // Together with main_outer.c this builds a chain of program, libouter and libgreet, where the
    // path in the library and not the one in the program has to find libgreet.
    WriteFile("outer.c", "const char* greet(void);\nconst char* outer(void) { return greet(); }\n");
    WriteFile("main.c",
              "#include <stdio.h>\nconst char* greet(void);\n"
              "int main(void) { puts(greet()); return 0; }\n");
    WriteFile("main_outer.c",
              "#include <stdio.h>\nconst char* outer(void);\n"
              "int main(void) { puts(outer()); return 0; }\n");
    WriteFile("plain.c", "int main(void) { return 0; }\n");
  }

  std::string Dir;
};

// Makes the linker write DT_RPATH; the other flag makes it write DT_RUNPATH. Some tests compare
// these pointers to choose the tag, so their loops must use the constants and not a copied text.
const char* const RPathFlag = "-Wl,--disable-new-dtags";
const char* const RunPathFlag = "-Wl,--enable-new-dtags";

// ---- ChangeRPath ------------------------------------------------------------------------

TEST_F(RPathTest, ChangeRewritesTheStringInPlace)
{
  // The four rows pair both tags with a program and a shared library; Kind names the tag as
  // readelf prints it.
  struct Case
  {
    const char* Kind;
    const char* DTags;
    bool Shared;
  };
  std::vector<Case> const cases = {
    { "RPATH", RPathFlag, false },
    { "RUNPATH", RunPathFlag, false },
    { "RPATH", RPathFlag, true },
    { "RUNPATH", RunPathFlag, true },
  };
  for (Case const& c : cases) {
    std::string const file = std::string(c.Kind) + (c.Shared ? ".so" : ".exe");
    SCOPED_TRACE(file);
    ASSERT_TRUE(Gcc(std::string(c.Shared ? "-shared -fPIC greet.c" : "plain.c") + " -o " + file +
                    " -Wl,-rpath,/old/long/build/path:/usr/lib " + c.DTags));
    ASSERT_EQ(std::vector<std::string>{ std::string(c.Kind) + "=[/old/long/build/path:/usr/lib]" },
              ReadelfPaths(file));
    // Taken before the edit, as both the position and the room of the string are needed to build
    // the expected bytes afterwards.
    std::string const before = ReadFile(file);
    std::pair<std::uint64_t, std::uint64_t> const place = ReadDynamic(before).StringPlace(
      before, std::string(c.Kind) == "RPATH" ? DT_RPATH : DT_RUNPATH);
    ASSERT_NE(0u, place.first);

    EXPECT_EQ("true changed: ", ChangeResult(file, "/old/long/build/path", "/opt/lib"));
    EXPECT_EQ(std::vector<std::string>{ std::string(c.Kind) + "=[/opt/lib:/usr/lib]" },
              ReadelfPaths(file));

    // Only the string's room changed: the new text, then NUL bytes up to the old room.
    std::string const after = ReadFile(file);
    ASSERT_EQ(before.size(), after.size());
    std::string expected = before;
    std::string room = "/opt/lib:/usr/lib";
    // The old text has 29 bytes, so the room is at least 30. The new one has 17, and the remaining
    // bytes, 13 or more, must be NUL.
    room.resize(place.second, '\0');
    expected.replace(place.first, place.second, room);
    // Compares inside EXPECT_TRUE so that a mismatch does not print two whole binaries.
    EXPECT_TRUE(expected == after);

    // The new path is already there: nothing to write.
    EXPECT_EQ("true: ", ChangeResult(file, "/old/long/build/path", "/opt/lib"));
    EXPECT_TRUE(after == ReadFile(file));

    EXPECT_TRUE(plSystemTools::CheckRPath(file, "/opt/lib"));
    EXPECT_TRUE(plSystemTools::CheckRPath(file, "/usr/lib"));
    EXPECT_TRUE(plSystemTools::CheckRPath(file, "/opt/lib:/usr/lib"));
    // CheckRPath matches whole items between colons, so the prefix "/opt" does not count. The
    // empty path in the last check asks for a file without any entry and fails here.
    EXPECT_FALSE(plSystemTools::CheckRPath(file, "/opt"));
    EXPECT_FALSE(plSystemTools::CheckRPath(file, "/old/long/build/path"));
    EXPECT_FALSE(plSystemTools::CheckRPath(file, ""));
  }
}

TEST_F(RPathTest, ChangedProgramsAndLibrariesStillLoad)
{
  struct Case
  {
    const char* DTags;
    bool ThroughLibrary; // the edited file is a library the program loads
  };
  std::vector<Case> const cases = {
    { RPathFlag, false },
    { RunPathFlag, false },
    { RPathFlag, true },
    { RunPathFlag, true },
  };
  int n = 0;
  for (Case const& c : cases) {
    std::string const base = this->Dir + "/case" + std::to_string(n++);
    SCOPED_TRACE(base + " " + c.DTags + (c.ThroughLibrary ? " library" : " program"));
    // Deliberately longer than newDir, since an edited path has to fit into the room of the old
    // one.
    std::string const oldDir = base + "/old/long/build/path/lib";
    std::string const newDir = base + "/new";
    std::string const outerDir = base + "/outer";
    ASSERT_EQ(0, Shell("mkdir -p " + Quote(oldDir) + " " + Quote(outerDir)).first);
    ASSERT_TRUE(Gcc("-shared -fPIC greet.c -o " + Quote(oldDir + "/libgreet.so")));

    std::string edited;
    std::string const program = base + "/main";
    if (c.ThroughLibrary) {
      edited = outerDir + "/libouter.so";
      ASSERT_TRUE(Gcc("-shared -fPIC outer.c -o " + Quote(edited) + " -L" + Quote(oldDir) +
                      " -lgreet -Wl,-rpath," + oldDir + " " + c.DTags));
      // -rpath-link helps the linker find libgreet while linking and is not stored in the program,
      // so at run time only the library's own path can lead to it.
      ASSERT_TRUE(Gcc("main_outer.c -o " + Quote(program) + " -L" + Quote(outerDir) +
                      " -louter -Wl,-rpath-link," + oldDir + " -Wl,-rpath," + outerDir + " " +
                      c.DTags));
    } else {
      edited = program;
      ASSERT_TRUE(Gcc("main.c -o " + Quote(program) + " -L" + Quote(oldDir) +
                      " -lgreet -Wl,-rpath," + oldDir + " " + c.DTags));
    }
    // A library path inherited from the environment could find libgreet by itself and hide a wrong
    // run-time path.
    std::string const run = "env -u LD_LIBRARY_PATH " + Quote(program);
    ASSERT_EQ(std::make_pair(0, std::string("hello from greet\n")), Shell(run));

    // Installed elsewhere, the old path no longer finds the library ...
    ASSERT_EQ(0, rename(oldDir.c_str(), newDir.c_str()));
    EXPECT_NE(0, Shell(run).first);

    // ... until the path is edited.
    EXPECT_EQ("true changed: ", ChangeResult(edited, oldDir, newDir));
    EXPECT_EQ(std::make_pair(0, std::string("hello from greet\n")), Shell(run));
    std::vector<std::string> const paths = ReadelfPaths(edited);
    ASSERT_EQ(1u, paths.size());
    // The opening "=[" and closing "]" make sure that newDir is the entire entry.
    EXPECT_NE(std::string::npos, paths[0].find("=[" + newDir + "]"));
    EXPECT_TRUE(plSystemTools::CheckRPath(edited, newDir));
  }
}

TEST_F(RPathTest, ChangeFailsWithoutTouchingTheFile)
{
  struct Case
  {
    const char* DTags;
    std::string RPath;
    std::string OldPath;
    std::string NewPath;
    std::string Result;
  };
  // "/build/lib2" starts with the wanted "/build/lib" but is a different item, so the change must
  // be refused, with the current path in the message.
  std::string const notFound = "false: The current RPATH is:\n  /build/lib2:/usr/lib\n"
                               "which does not contain:\n  /build/lib\nas was expected.";
  // The last two rows are one byte too long: "/old/long/build/path" has 20 characters, and its
  // replacement with a final slash has 21 plus a NUL.
  std::vector<Case> const cases = {
    { RPathFlag, "/build/lib2:/usr/lib", "/build/lib", "/opt/lib", notFound },
    { RunPathFlag,
      "/x/build/lib",
      "/build/lib",
      "/opt/lib",
      "false: The current RUNPATH is:\n  /x/build/lib\nwhich does not contain:\n  /build/lib\n"
      "as was expected." },
    // The room is the old text and one NUL: one byte more does not fit.
    { RPathFlag,
      "/old/long/build/path",
      "/old/long/build/path",
      "/old/long/build/path/",
      "false: The replacement path is too long for the RPATH entry." },
    { RunPathFlag,
      "/a:/old/long/build/path",
      "/old/long/build/path",
      "/new/long/build/path2",
      "false: The replacement path is too long for the RUNPATH entry." },
  };
  int n = 0;
  for (Case const& c : cases) {
    std::string const file = "fail" + std::to_string(n++);
    SCOPED_TRACE(file + " " + c.RPath + " -> " + c.NewPath);
    ASSERT_TRUE(Gcc("plain.c -o " + file + " -Wl,-rpath," + c.RPath + " " + c.DTags));
    std::string const before = ReadFile(file);
    EXPECT_EQ(c.Result, ChangeResult(file, c.OldPath, c.NewPath));
    // Every refusal has to leave the file byte for byte as it was, so the checks on path and
    // length must precede any write.
    EXPECT_TRUE(before == ReadFile(file));
  }
}

TEST_F(RPathTest, ChangeFillsTheRoomExactly)
{
  for (const char* dtags : { RPathFlag, RunPathFlag }) {
    SCOPED_TRACE(dtags);
    ASSERT_TRUE(Gcc(std::string("plain.c -o exact -Wl,-rpath,/old/long/build/path ") + dtags));
    std::string const before = ReadFile("exact");
    DynamicView const view = ReadDynamic(before);
    // Compares pointers, not text; it works because the loop takes its values from the two
    // constants themselves.
    std::int64_t const tag = dtags == RPathFlag ? DT_RPATH : DT_RUNPATH;
    std::pair<std::uint64_t, std::uint64_t> const place = view.StringPlace(before, tag);
    ASSERT_GE(place.second, std::strlen("/old/long/build/path") + 1);

    // One slash and room minus 2 letters give room minus 1 characters, which leaves exactly one
    // byte for the NUL. A room of 21 yields 20 characters.
    std::string const longest = "/" + std::string(place.second - 2, 'n');
    EXPECT_EQ("true changed: ", ChangeResult("exact", "/old/long/build/path", longest));
    EXPECT_EQ(std::vector<std::string>{ std::string(dtags == RPathFlag ? "RPATH" : "RUNPATH") +
                                        "=[" + longest + "]" },
              ReadelfPaths("exact"));
    std::string const after = ReadFile("exact");
    // The last byte of the room must stay NUL, or the path would run into the string behind it;
    // the next check shows that nothing after the room moved.
    EXPECT_EQ('\0', after[place.first + place.second - 1]);
    EXPECT_TRUE(before.substr(place.first + place.second) ==
                after.substr(place.first + place.second));
  }
}

TEST_F(RPathTest, FilesWithoutARunTimePath)
{
  ASSERT_TRUE(Gcc("plain.c -o norpath"));
  ASSERT_TRUE(ReadelfPaths("norpath").empty());
  WriteFile("text.so", "not an ELF file\n");

  struct Case
  {
    const char* File;
    // The reason appended to ChangeRPath's message; it is empty for a valid ELF file that merely
    // has no entry.
    const char* ReaderError;
  };
  std::vector<Case> const cases = {
    { "norpath", "" },
    { "text.so", "File does not have a valid ELF identification." },
    { "missing.so", "Error opening input file." },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.File);
    std::string const before = ReadFile(c.File);
    // Asking for a new path fails when there is no entry to hold it. An empty new path and a
    // removal succeed instead, since the file already has no run-time path, even if it is not ELF
    // or does not exist.
    EXPECT_EQ(std::string("false: No valid ELF RPATH or RUNPATH entry exists in the file; ") +
                c.ReaderError,
              ChangeResult(c.File, "/old", "/new"));
    EXPECT_EQ("true: ", ChangeResult(c.File, "/old", ""));
    EXPECT_EQ("true: ", RemoveResult(c.File));
    EXPECT_TRUE(plSystemTools::CheckRPath(c.File, ""));
    EXPECT_FALSE(plSystemTools::CheckRPath(c.File, "/old"));
    EXPECT_TRUE(before == ReadFile(c.File));
  }
  // The out-arguments are optional.
  EXPECT_FALSE(plSystemTools::ChangeRPath("norpath", "/old", "/new"));
  EXPECT_TRUE(plSystemTools::RemoveRPath("norpath"));
}

TEST_F(RPathTest, BothEntriesNamingOneString)
{
  // A real program whose DT_DEBUG is turned into an RPATH beside its RUNPATH, naming the same
  // string; the loader then ignores the RPATH, so the program still runs.
  std::string const oldDir = this->Dir + "/old/long/build/path/lib";
  std::string const newDir = this->Dir + "/newlib";
  ASSERT_EQ(0, Shell("mkdir -p " + Quote(oldDir)).first);
  ASSERT_TRUE(Gcc("-shared -fPIC greet.c -o " + Quote(oldDir + "/libgreet.so")));
  ASSERT_TRUE(
    Gcc("main.c -o both -L" + Quote(oldDir) + " -lgreet -Wl,-rpath," + oldDir + " " + RunPathFlag));
  std::string bytes = ReadFile("both");
  DynamicView const view = ReadDynamic(bytes);
  std::uint64_t runpath = 0;
  // Fetches the string offset stored in the RUNPATH entry, so that the added RPATH entry can point
  // at the same bytes.
  for (auto const& e : view.Entries) {
    if (e.first == DT_RUNPATH) {
      runpath = e.second;
    }
  }
  bool patched = false;
  for (std::size_t i = 0; i < view.Entries.size() && !patched; ++i) {
    if (view.Entries[i].first == DT_DEBUG) {
      Elf64_Dyn d;
      d.d_tag = DT_RPATH;
      d.d_un.d_val = runpath;
      // Overwrites entry i where it stands, so the table keeps its size and nothing else in the
      // file moves.
      std::memcpy(&bytes[view.DynamicOffset + i * sizeof(Elf64_Dyn)], &d, sizeof(d));
      patched = true;
    }
  }
  // Without a DT_DEBUG entry to convert, the checks below would run on a program with a single
  // path.
  ASSERT_TRUE(patched);
  WriteFile("both", bytes);
  chmod("both", 0755);
  // The order follows the table: the converted entry stands behind RUNPATH.
  std::vector<std::string> const oldPaths = { "RUNPATH=[" + oldDir + "]",
                                              "RPATH=[" + oldDir + "]" };
  ASSERT_EQ(oldPaths, ReadelfPaths("both"));

  ASSERT_EQ(0, rename(oldDir.c_str(), newDir.c_str()));
  // Both entries read one string, so a single edit has to show in both and must not be applied or
  // refused a second time.
  EXPECT_EQ("true changed: ", ChangeResult("both", oldDir, newDir));
  std::vector<std::string> const newPaths = { "RUNPATH=[" + newDir + "]",
                                              "RPATH=[" + newDir + "]" };
  EXPECT_EQ(newPaths, ReadelfPaths("both"));
  EXPECT_EQ(std::make_pair(0, std::string("hello from greet\n")),
            Shell("env -u LD_LIBRARY_PATH ./both"));

  // Read before the removal, because TagsAfterRemoval works out the expected table from the old
  // one.
  std::vector<std::int64_t> const tags = Tags("both");
  EXPECT_EQ("true removed: ", RemoveResult("both"));
  EXPECT_TRUE(ReadelfPaths("both").empty());
  EXPECT_EQ(TagsAfterRemoval(tags), Tags("both"));
  EXPECT_EQ((std::vector<std::string>{ "[libgreet.so]", "[libc.so.6]" }), ReadelfNeeded("both"));
  // With both entries gone the loader has no path to libgreet. The run with LD_LIBRARY_PATH then
  // shows that the program itself is still intact.
  EXPECT_NE(0, Shell("env -u LD_LIBRARY_PATH ./both").first);
  EXPECT_EQ(std::make_pair(0, std::string("hello from greet\n")),
            Shell("LD_LIBRARY_PATH=" + Quote(newDir) + " ./both"));
}

TEST(ChangeRPathHandMade, TwoDifferentStrings)
{
  std::vector<Dyn> const table = {
    { DT_NEEDED, "libc.so.6" },
    { DT_RPATH, "/old/a:/x" },
    { DT_RUNPATH, "/y:/old/a" },
    { DT_NULL, "" },
  };
  WriteFile("two.so", MakeElf(table));
  EXPECT_EQ("true changed: ", ChangeResult("two.so", "/old/a", "/new"));
  std::string const bytes = ReadFile("two.so");
  DynamicView const view = ReadDynamic(bytes);
  std::pair<std::uint64_t, std::uint64_t> const rpath = view.StringPlace(bytes, DT_RPATH);
  std::pair<std::uint64_t, std::uint64_t> const runpath = view.StringPlace(bytes, DT_RUNPATH);
  // "/old/a:/x" and its NUL take 10 bytes; "/new:/x" has 7, so three NULs follow. The RUNPATH
  // string has the same lengths with the item at the end.
  EXPECT_EQ(std::string("/new:/x\0\0\0", 10), bytes.substr(rpath.first, rpath.second));
  EXPECT_EQ(std::string("/y:/new\0\0\0", 10), bytes.substr(runpath.first, runpath.second));
  EXPECT_TRUE(plSystemTools::CheckRPath("two.so", "/x"));
  // The RPATH is asked first; the RUNPATH is not looked at.
  EXPECT_FALSE(plSystemTools::CheckRPath("two.so", "/y"));

  // One of them holding neither path: nothing is written, not even the other one.
  WriteFile("half.so",
            MakeElf({ { DT_RPATH, "/old/a" }, { DT_RUNPATH, "/other" }, { DT_NULL, "" } }));
  // The RPATH could be changed and the RUNPATH could not. The file must stay untouched, so both
  // entries have to be checked before the first write.
  std::string const before = ReadFile("half.so");
  EXPECT_EQ("false: The current RUNPATH is:\n  /other\nwhich does not contain:\n  /old/a\n"
            "as was expected.",
            ChangeResult("half.so", "/old/a", "/new"));
  EXPECT_TRUE(before == ReadFile("half.so"));
}

TEST(ChangeRPathHandMade, WholeItemsOnly)
{
  struct Case
  {
    std::string RPath;
    std::string Old;
    std::string Result; // the new RPATH text, or empty for a failure
  };
  // Only the first matching item is replaced: "/build/lib:/build/lib" becomes "/new:/build/lib".
  // An old path may span items, as "/a:/b" does, and characters such as $, +, . and * are taken
  // literally, so "/p/a+b" does not match "/p/aab".
  std::vector<Case> const cases = {
    { "/build/lib:/usr/lib", "/build/lib", "/new:/usr/lib" },
    { "/usr/lib:/build/lib", "/build/lib", "/usr/lib:/new" },
    { "/x:/build/lib:/y", "/build/lib", "/x:/new:/y" },
    { "/build/lib:/build/lib", "/build/lib", "/new:/build/lib" },
    { "/build/lib2:/build/lib", "/build/lib", "/build/lib2:/new" },
    { "/a:/b:/c", "/a:/b", "/new:/c" },
    { "$ORIGIN/../lib:/z", "$ORIGIN/../lib", "/new:/z" },
    { "/p/a+b:/q", "/p/a+b", "/new:/q" },
    { "/build/lib2", "/build/lib", "" },
    { "/x/build/lib", "/build/lib", "" },
    { "/p/aab", "/p/a+b", "" },
    { "/p/a.b", "/p/a*b", "" },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.RPath + " / " + c.Old);
    WriteFile("items.so", MakeElf({ { DT_RPATH, c.RPath }, { DT_NULL, "" } }));
    std::string const result = ChangeResult("items.so", c.Old, "/new");
    // An empty Result marks a row that has to be refused; the start of the message is enough here,
    // as the full text is compared in other tests.
    if (c.Result.empty()) {
      EXPECT_EQ(0u, result.find("false: The current RPATH is:\n")) << result;
      EXPECT_FALSE(plSystemTools::CheckRPath("items.so", c.Old));
    } else {
      EXPECT_EQ("true changed: ", result);
      std::string const bytes = ReadFile("items.so");
      std::pair<std::uint64_t, std::uint64_t> const place =
        ReadDynamic(bytes).StringPlace(bytes, DT_RPATH);
      // c_str() plus the offset reads up to the first NUL, which leaves out the padding behind the
      // shorter text.
      EXPECT_EQ(c.Result, std::string(bytes.c_str() + place.first));
      EXPECT_TRUE(plSystemTools::CheckRPath("items.so", "/new"));
    }
  }
}

// ---- RemoveRPath ------------------------------------------------------------------------

TEST_F(RPathTest, RemoveFromRealFiles)
{
  for (const char* dtags : { RPathFlag, RunPathFlag }) {
    SCOPED_TRACE(dtags);
    std::string const libDir = this->Dir + "/lib" + (dtags == RPathFlag ? "R" : "N");
    ASSERT_EQ(0, Shell("mkdir -p " + Quote(libDir)).first);
    ASSERT_TRUE(Gcc("-shared -fPIC greet.c -o " + Quote(libDir + "/libgreet.so") +
                    " -Wl,-rpath,/old/long/build/path " + dtags));
    ASSERT_TRUE(
      Gcc("main.c -o rm_main -L" + Quote(libDir) + " -lgreet -Wl,-rpath," + libDir + " " + dtags));
    std::string const run = "env -u LD_LIBRARY_PATH ./rm_main";
    // Shows that the program finds its library through the stored path, so that the failure after
    // the removal means something.
    ASSERT_EQ(0, Shell(run).first);

    // The library's path leads nowhere and is not needed for loading; it is there so that removal
    // is tried on a shared library as well as on a program.
    for (std::string const& file : { libDir + "/libgreet.so", std::string("rm_main") }) {
      SCOPED_TRACE(file);
      std::string const before = ReadFile(file);
      DynamicView const view = ReadDynamic(before);
      std::int64_t const tag = dtags == RPathFlag ? DT_RPATH : DT_RUNPATH;
      std::pair<std::uint64_t, std::uint64_t> const place = view.StringPlace(before, tag);
      std::vector<std::int64_t> const tags = Tags(file);

      EXPECT_EQ("true removed: ", RemoveResult(file));
      EXPECT_TRUE(ReadelfPaths(file).empty());
      EXPECT_TRUE(plSystemTools::CheckRPath(file, ""));
      std::string const after = ReadFile(file);
      ASSERT_EQ(before.size(), after.size());
      // The old text must be cleared, not just left without an entry that names it.
      EXPECT_EQ(std::string(place.second, '\0'), after.substr(place.first, place.second));
      EXPECT_EQ(TagsAfterRemoval(tags), Tags(file));

      // A second removal finds nothing, and that is a success without the " removed" mark.
      EXPECT_EQ("true: ", RemoveResult(file));
    }
    // The library still loads: the program finds it through LD_LIBRARY_PATH only now.
    EXPECT_NE(0, Shell(run).first);
    EXPECT_EQ(std::make_pair(0, std::string("hello from greet\n")),
              Shell("LD_LIBRARY_PATH=" + Quote(libDir) + " ./rm_main"));
  }
}

// Compares values as well as tags, so an entry that moves up must take its value along. The string
// values are .dynstr offsets: "libc.so.6" at 1 ends at 10, "/build/lib" at 11 ends at 21, and
// "libx.so" is at 22. The DT_DEBUG entry behind the first DT_NULL must keep its place.
TEST(RemoveRPathHandMade, TableLayouts)
{
  using Tags = std::vector<std::pair<std::int64_t, std::uint64_t>>;
  struct Case
  {
    const char* Name;
    std::vector<Dyn> Table;
    bool StringsLast;
    Tags Expected;
  };
  std::vector<Case> const cases = {
    { "rpath between",
      { { DT_NEEDED, "libc.so.6" },
        { DT_RPATH, "/build/lib" },
        { DT_SONAME, "libx.so" },
        { DT_NULL, "" },
        { DT_DEBUG, "", 7 } },
      false,
      { { DT_NEEDED, 1 }, { DT_SONAME, 22 }, { DT_NULL, 0 }, { DT_NULL, 0 }, { DT_DEBUG, 7 } } },
    { "both, runpath first, strings last",
      { { DT_NEEDED, "libc.so.6" },
        { DT_RUNPATH, "/r" },
        { DT_SONAME, "libx.so" },
        { DT_RPATH, "/p" },
        { DT_STRSZ, "", 40 },
        { DT_NULL, "" } },
      true,
      { { DT_NEEDED, 1 },
        { DT_SONAME, 14 },
        { DT_STRSZ, 40 },
        { DT_NULL, 0 },
        { DT_NULL, 0 },
        { DT_NULL, 0 } } },
    { "rpath first and last",
      { { DT_RPATH, "/only" }, { DT_NULL, "" } },
      false,
      { { DT_NULL, 0 }, { DT_NULL, 0 } } },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFile("table.so", MakeElf(c.Table, c.StringsLast));
    std::string const before = ReadFile("table.so");
    DynamicView const view = ReadDynamic(before);
    // Looked up before the removal, because afterwards the entries that lead to the strings are
    // gone.
    std::pair<std::uint64_t, std::uint64_t> const rpath = view.StringPlace(before, DT_RPATH);
    std::pair<std::uint64_t, std::uint64_t> const runpath = view.StringPlace(before, DT_RUNPATH);

    EXPECT_EQ("true removed: ", RemoveResult("table.so"));
    std::string const after = ReadFile("table.so");
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(c.Expected, ReadDynamic(after).Entries);
    for (auto const& place : { rpath, runpath }) {
      // A layout without this tag gives offset 0 and has nothing to clear.
      if (place.first) {
        EXPECT_EQ(std::string(place.second, '\0'), after.substr(place.first, place.second));
      }
    }
    // Nothing outside the table and the cleared strings moved.
    std::string expected = before;
    // Takes the table from the new file, as its entries were compared above. Any other difference
    // apart from the cleared strings then fails the final comparison.
    expected.replace(
      view.DynamicOffset, view.DynamicSize, after.substr(view.DynamicOffset, view.DynamicSize));
    for (auto const& place : { rpath, runpath }) {
      if (place.first) {
        expected.replace(place.first, place.second, std::string(place.second, '\0'));
      }
    }
    EXPECT_TRUE(expected == after);
  }
}

// A removal moves later entries up and fills with DT_NULL, so it needs a live RPATH entry with a
// DT_NULL somewhere behind it. Each table breaks that rule in one way, and the file must stay
// unchanged.
TEST(RemoveRPathHandMade, TablesItRefuses)
{
  struct Case
  {
    const char* Name;
    std::vector<Dyn> Table;
    std::string Result;
  };
  std::vector<Case> const cases = {
    { "DT_NULL first",
      { { DT_NULL, "" }, { DT_RPATH, "/build/lib" }, { DT_NULL, "" } },
      "false: DYNAMIC section contains a DT_NULL before the end." },
    { "no DT_NULL",
      { { DT_NEEDED, "libc.so.6" }, { DT_RPATH, "/build/lib" } },
      "false: DYNAMIC section has no DT_NULL entry after its RPATH entry." },
    { "rpath after the end",
      { { DT_NEEDED, "libc.so.6" }, { DT_NULL, "" }, { DT_RPATH, "/build/lib" }, { DT_NULL, "" } },
      "false: DYNAMIC section holds its RPATH entry after the first DT_NULL." },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFile("bad.so", MakeElf(c.Table));
    std::string const before = ReadFile("bad.so");
    EXPECT_EQ(c.Result, RemoveResult("bad.so"));
    EXPECT_TRUE(before == ReadFile("bad.so"));
  }
}

// ---- Failures while writing ---------------------------------------------------------------

TEST_F(RPathTest, ReadOnlyFileCannotBeUpdated)
{
  // The test's own directory may be closed to the user the child switches to, so the file lives in
  // one that is open to others.
  OpenDirectory open;
  ASSERT_FALSE(open.Path.empty());
  std::string const file = open.Path + "/ro";
  ASSERT_TRUE(Gcc("plain.c -o " + Quote(file) + " -Wl,-rpath,/old/long/build/path " + RPathFlag));
  // Done after linking, since gcc has to write the file first.
  ASSERT_EQ(0, chmod(file.c_str(), 0444));
  std::string const before = ReadFile(file);

  EXPECT_EQ("false: Error opening file for update.", InChild(DropPrivileges, [&]() {
              return ChangeResult(file, "/old/long/build/path", "/new");
            }));
  EXPECT_EQ("false: Error opening file for update.",
            InChild(DropPrivileges, [&]() { return RemoveResult(file); }));
  // Reading is enough to check.
  EXPECT_EQ("true", InChild(DropPrivileges, [&]() {
              return std::string(plSystemTools::CheckRPath(file, "/old/long/build/path") ? "true"
                                                                                         : "false");
            }));
  EXPECT_TRUE(before == ReadFile(file));
}

TEST_F(RPathTest, WriteFailuresNameTheFailingStep)
{
  ASSERT_TRUE(Gcc(std::string("plain.c -o wr -Wl,-rpath,/old/long/build/path ") + RPathFlag));
  std::string const bytes = ReadFile("wr");
  DynamicView const view = ReadDynamic(bytes);
  std::uint64_t const stringPos = view.StringPlace(bytes, DT_RPATH).first;
  // The limits below work only while the string lies before the table: a limit at the table then
  // still allows writes to the string.
  ASSERT_LT(stringPos, view.DynamicOffset);

  // Writes at or beyond the limit fail.
  EXPECT_EQ("false: Error writing the new RPATH string to the file.",
            InChild(FileSizeLimit(stringPos),
                    [&]() { return ChangeResult("wr", "/old/long/build/path", "/new"); }));
  EXPECT_EQ("false: Error replacing DYNAMIC table header.",
            InChild(FileSizeLimit(view.DynamicOffset), [&]() { return RemoveResult("wr"); }));
  // In the removal the string was within the limit and is nevertheless unchanged, which shows that
  // the table is written first and a failure there stops the rest.
  EXPECT_TRUE(bytes == ReadFile("wr"));

  // With the strings behind the table the table is written and the string is not.
  WriteFile(
    "late.so",
    MakeElf({ { DT_NEEDED, "libc.so.6" }, { DT_RPATH, "/build/lib" }, { DT_NULL, "" } }, true));
  std::string const late = ReadFile("late.so");
  DynamicView const lateView = ReadDynamic(late);
  // The header takes 64 bytes and three entries of 16 follow, so the limit is 112. The table ends
  // just there and can be written, while the path's string at 123 cannot.
  EXPECT_EQ("false: Error writing the empty rpath string to the file.",
            InChild(FileSizeLimit(lateView.DynamicOffset + lateView.DynamicSize),
                    [&]() { return RemoveResult("late.so"); }));
  // The table is already updated although the call reports failure: a removal that fails at the
  // string leaves the file without its entry.
  EXPECT_EQ((std::vector<std::int64_t>{ DT_NEEDED, DT_NULL, DT_NULL }), Tags("late.so"));
}

// ---- GuessLibrarySOName -----------------------------------------------------------------

TEST_F(RPathTest, GuessLibrarySOName)
{
  // Three kinds of ELF file: one with a SONAME that differs from its file name, one library
  // without a SONAME and a plain program.
  ASSERT_TRUE(Gcc("-shared -fPIC greet.c -o libq.so.1.2 -Wl,-soname,libq.so.1"));
  ASSERT_TRUE(Gcc("-shared -fPIC greet.c -o libnos.so.2"));
  ASSERT_TRUE(Gcc("plain.c -o prog"));
  WriteFile("libbar.so.2", "not ELF\n");
  WriteFile("libtext.so", "not ELF\n");
  ASSERT_EQ(0, symlink("libq.so.1.2", "libq.so"));
  ASSERT_EQ(0, symlink("libnos.so.2", "libnos.so"));
  ASSERT_EQ(0, mkdir("links", 0755));
  // The target is missing from links/, so a correct answer there can come only from the text of
  // the link.
  ASSERT_EQ(0, symlink("libbar.so.2", "links/libbar.so"));
  ASSERT_EQ(0, symlink("libbar.so.2", "libbar.so"));
  ASSERT_EQ(0, mkdir("rel", 0755));
  ASSERT_EQ(0, symlink("../lib/libbar.so.2", "rel/libbar.so"));
  ASSERT_EQ(0, mkdir("other", 0755));
  ASSERT_EQ(0, symlink("libbaz.so.2", "other/libbar.so"));
  ASSERT_EQ(0, mkdir("same", 0755));
  ASSERT_EQ(0, symlink("libbar.so", "same/libbar.so"));

  struct Case
  {
    std::string Path;
    bool Result;
    std::string SOName;
  };
  // A SONAME in the file wins, also through a link. libnos.so shows that a readable ELF file
  // without one gives no answer even if its link looks right. For files that are not ELF the link
  // text counts, if it has no directory, starts with the link's own name and is longer than it;
  // "libbaz.so.2" and "libbar.so" fail that for libbar.so.
  std::vector<Case> const cases = {
    { "libq.so.1.2", true, "libq.so.1" },
    { "libq.so", true, "libq.so.1" },
    { "libnos.so.2", false, "" },
    { "libnos.so", false, "" },
    { "prog", false, "" },
    { "libbar.so", true, "libbar.so.2" },
    { "links/libbar.so", true, "libbar.so.2" },
    { "rel/libbar.so", false, "" },
    { "other/libbar.so", false, "" },
    { "same/libbar.so", false, "" },
    { "libtext.so", false, "" },
    { "missing.so", false, "" },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Path);
    std::string soname;
    EXPECT_EQ(c.Result, plSystemTools::GuessLibrarySOName(this->Dir + "/" + c.Path, soname));
    // The output text is compared only on success; what it holds after a failure is not part of
    // the check.
    if (c.Result) {
      EXPECT_EQ(c.SOName, soname);
    }
  }
}

// ---- RepeatedRemoveDirectory -------------------------------------------------------------

TEST(RepeatedRemoveDirectory, RemovesATree)
{
  ASSERT_EQ(0, mkdir("tree", 0755));
  ASSERT_EQ(0, mkdir("tree/sub", 0755));
  WriteFile("tree/sub/file", "x");
  EXPECT_TRUE(plSystemTools::RepeatedRemoveDirectory("tree"));
  // access reports failure once the directory itself is gone, not merely emptied.
  EXPECT_NE(0, access("tree", F_OK));
}

TEST(RepeatedRemoveDirectory, GivesUpAfterTenTries)
{
  OpenDirectory open;
  ASSERT_FALSE(open.Path.empty());
  // Neither the unprivileged child nor a non-root owner can empty or unlink it: the file belongs
  // to someone else, or the parent is read-only.
  std::string const parent = open.Path + "/parent";
  std::string const locked = parent + "/locked";
  ASSERT_EQ(0, mkdir(parent.c_str(), 0755));
  ASSERT_EQ(0, mkdir(locked.c_str(), 0755));
  WriteFile(locked + "/file", "x");
  // Comes last, because the directory and the file inside could not be created under a read-only
  // parent.
  ASSERT_EQ(0, chmod(parent.c_str(), 0555));

  std::string const result = InChild(DropPrivileges, [&]() {
    // The number of tries cannot be seen from outside, so the elapsed time stands in for it. The
    // steady clock keeps changes of the system time out of the measurement.
    auto const start = std::chrono::steady_clock::now();
    bool const ok = plSystemTools::RepeatedRemoveDirectory(locked.c_str());
    double const seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower bound catches a call that gives up at once; the wide upper bound leaves room for a
    // slow machine.
    return std::string(ok ? "true" : "false") + (seconds >= 0.95 && seconds < 8 ? " ~1s" : "");
  });
  EXPECT_EQ("false ~1s", result);
  EXPECT_EQ(0, access(locked.c_str(), F_OK));
}

// ---- VersionCompare -----------------------------------------------------------------------

TEST(VersionCompare, Table)
{
  struct Case
  {
    const char* Left;
    const char* Right;
    plSystemTools::CompareOp Relation; // the one that holds
  };
  std::vector<Case> const cases = {
    { "1.6", "1.6.0.0", plSystemTools::CompareEqual },
    { "1.10", "1.9", plSystemTools::CompareGreater },
    { "1.9", "1.10", plSystemTools::CompareLess },
    { "2.8.4-rc1", "2.8.4", plSystemTools::CompareEqual },
    { "2.8.4", "2.8.5", plSystemTools::CompareLess },
    { "1.2a.3", "1.2", plSystemTools::CompareEqual },
    { "1.2.3.4.5", "1.2.3.4", plSystemTools::CompareEqual },
    { "1.2.3.5", "1.2.3.4", plSystemTools::CompareGreater },
    { "v1.2", "0", plSystemTools::CompareEqual },
    { "", "0.0.0.0", plSystemTools::CompareEqual },
    { "x", "0.0.1", plSystemTools::CompareLess },
    { "10", "9.99.99.99", plSystemTools::CompareGreater },
    { "4294967295", "4294967294", plSystemTools::CompareGreater },
  };
  plSystemTools::CompareOp const all[] = { plSystemTools::CompareLess,
                                           plSystemTools::CompareGreater,
                                           plSystemTools::CompareEqual };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.Left) + " vs " + c.Right);
    for (plSystemTools::CompareOp op : all) {
      // Each pair is asked all three questions and exactly one may be true, so an operator that
      // accepts too much fails as well.
      EXPECT_EQ(op == c.Relation, plSystemTools::VersionCompare(op, c.Left, c.Right)) << op;
    }
  }
  // Pins the numeric values, so that reordering the enumerators is noticed by code that relies on
  // the numbers.
  EXPECT_EQ(0, plSystemTools::CompareLess);
  EXPECT_EQ(1, plSystemTools::CompareGreater);
  EXPECT_EQ(2, plSystemTools::CompareEqual);
}

} // namespace
