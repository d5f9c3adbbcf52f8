#include "plCacheManager.h"

#include "plSystemTools.h"
#include "plTestSupport.h"
#include "plVersion.h"
#include "plon.h"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using plTesting::ReadFile;
using plTesting::WriteFile;

namespace {

typedef plCacheManager CM;

// Opens the file-format helpers for the tests.
class ExposedCacheManager : public plCacheManager
{
public:
  ExposedCacheManager()
    : plCacheManager(nullptr)
  {
  }
  using plCacheManager::OutputHelpString;
  using plCacheManager::OutputKey;
  using plCacheManager::OutputValue;
};

std::vector<std::string>* g_Messages = nullptr;

void CollectMessage(const char* message, const char*, bool&, void*)
{
  if (g_Messages) {
    g_Messages->push_back(message);
  }
}

// Every test runs in its own directory and collects the error messages of the manager.
class CacheTest : public plTesting::ScratchDirTest
{
protected:
  CacheTest()
    : plTesting::ScratchDirTest("plCacheManagerTest")
  {
  }
  void SetUp() override
  {
    plTesting::ScratchDirTest::SetUp();
    g_Messages = &this->Messages;
    plSystemTools::SetErrorCallback(CollectMessage);
    plSystemTools::ResetErrorOccuredFlag();
  }
  void TearDown() override
  {
    plSystemTools::SetErrorCallback(nullptr);
    g_Messages = nullptr;
    plSystemTools::ResetErrorOccuredFlag();
    plTesting::ScratchDirTest::TearDown();
  }
  std::string AllMessages() const
  {
    std::string all;
    for (std::string const& m : this->Messages) {
      all += m + "\n";
    }
    return all;
  }

  std::vector<std::string> Messages;
};

const char* Help(CM& cm, const char* key)
{
  CM::CacheEntry* e = cm.GetCacheEntry(key);
  return e ? e->GetProperty("HELPSTRING") : nullptr;
}

std::string Str(const char* s)
{
  return s ? s : "<null>";
}

// The names in the directory that start with "PlonCache.txt.tmp": temporary files left behind.
std::vector<std::string> TemporaryFiles(const std::string& dir)
{
  std::vector<std::string> found;
  if (DIR* d = opendir(dir.c_str())) {
    while (struct dirent* e = readdir(d)) {
      if (std::string(e->d_name).compare(0, 17, "PlonCache.txt.tmp") == 0) {
        found.push_back(e->d_name);
      }
    }
    closedir(d);
  }
  return found;
}

// ---- Types and entry lines --------------------------------------------------------------

TEST(CacheTypes, NamesAndWords)
{
  const char* names[] = { "BOOL",     "PATH",   "FILEPATH",     "STRING",
                          "INTERNAL", "STATIC", "UNINITIALIZED" };
  for (int i = 0; i < 7; ++i) {
    EXPECT_STREQ(names[i], CM::TypeToString(static_cast<CM::CacheEntryType>(i)));
    EXPECT_EQ(i, CM::StringToType(names[i]));
    EXPECT_TRUE(CM::IsType(names[i]));
  }
  EXPECT_STREQ("UNINITIALIZED", CM::TypeToString(static_cast<CM::CacheEntryType>(7)));
  EXPECT_STREQ("UNINITIALIZED", CM::TypeToString(static_cast<CM::CacheEntryType>(-1)));
  for (const char* word : { "bool", "BOGUS", "", "STRING ", " BOOL" }) {
    EXPECT_EQ(CM::STRING, CM::StringToType(word)) << word;
    EXPECT_FALSE(CM::IsType(word)) << word;
  }
}

TEST(CacheParseEntry, AllFormsAndValueRules)
{
  struct Case
  {
    const char* line;
    bool ok;
    const char* name;
    const char* value;
    CM::CacheEntryType type; // STATIC stands for "left unchanged"
  };
  const Case cases[] = {
    { "FOO:BOOL=ON", true, "FOO", "ON", CM::BOOL },
    { "FOO:BOGUS=1", true, "FOO", "1", CM::STRING },
    { "FOO:=1", true, "FOO", "1", CM::STRING },
    { "FOO=1", true, "FOO", "1", CM::STATIC },
    { "FOO:BOOL='x'", true, "FOO", "x", CM::BOOL },
    { "FOO:STRING=''", true, "FOO", "", CM::STRING },
    { "FOO:STRING='", true, "FOO", "'", CM::STRING },
    { "FOO:STRING='a", true, "FOO", "'a", CM::STRING },
    { "FOO:STRING='a b'  ", true, "FOO", "a b", CM::STRING },
    { "FOO:STRING=a \t\r", true, "FOO", "a", CM::STRING },
    { "FOO:STRING=   ", true, "FOO", "   ", CM::STRING },
    { "FOO:STRING=  lead", true, "FOO", "  lead", CM::STRING },
    { "FOO:STRING=a=b:c", true, "FOO", "a=b:c", CM::STRING },
    { "FOO:STRING=", true, "FOO", "", CM::STRING },
    { "\"A:B\":PATH=/x", true, "A:B", "/x", CM::PATH },
    { "\"A=B\":STRING=v", true, "A=B", "v", CM::STRING },
    // The typed form is tried before the quoted untyped one.
    { "\"A:B\"=v", true, "\"A", "v", CM::STRING },
    { "\"A=B\"=v", true, "A=B", "v", CM::STATIC },
    { "\"\"=v", true, "", "v", CM::STATIC },
    { "A=b:c", true, "A", "b:c", CM::STATIC },
    { "A=b:c=d", true, "A=b", "d", CM::STRING },
    { ":STRING=v", true, "", "v", CM::STRING },
    { "\"unclosed:STRING=v", true, "\"unclosed", "v", CM::STRING },
    { " SP:STRING=v", true, " SP", "v", CM::STRING },
    { "no equals here", false, "", "", CM::STATIC },
    { "A:B", false, "", "", CM::STATIC },
    { "", false, "", "", CM::STATIC },
  };
  for (Case const& c : cases) {
    std::string name;
    std::string value;
    CM::CacheEntryType type = CM::STATIC;
    EXPECT_EQ(c.ok, CM::ParseEntry(c.line, name, value, type)) << c.line;
    if (c.ok) {
      EXPECT_EQ(c.name, name) << c.line;
      EXPECT_EQ(c.value, value) << c.line;
      EXPECT_EQ(c.type, type) << c.line;
    }
  }
  std::string name;
  std::string value;
  EXPECT_TRUE(CM::ParseEntryWithoutType("A:B=v", name, value));
  EXPECT_EQ("A:B", name);
  EXPECT_EQ("v", value);
}

// ---- Writer pieces ----------------------------------------------------------------------

TEST(CacheWriter, HelpStringWrapping)
{
  const std::string a59(59, 'a');
  const std::string a60(60, 'a');
  const std::string a100(100, 'a');
  struct Case
  {
    std::string help;
    std::string written;
  };
  const Case cases[] = {
    { "", "" },
    { "Build X", "//Build X\n" },
    { "a\nb", "//a\n//\\nb\n" },
    { "\nx", "//\n//\\nx\n" },
    { "a\n", "//a\n//\\n\n" },
    { "a\n\nb", "//a\n//\\n\n//\\nb\n" },
    { a59 + " bbb ccc", "//" + a59 + " bbb\n// ccc\n" },
    { a60 + " b", "//" + a60 + "\n// b\n" },
    { a100, "//" + a100 + "\n" },
    { a60 + "\n" + a60 + " x", "//" + a60 + "\n//\\n" + a60 + "\n// x\n" },
  };
  for (Case const& c : cases) {
    std::ostringstream os;
    ExposedCacheManager::OutputHelpString(os, c.help);
    EXPECT_EQ(c.written, os.str()) << c.help;
  }
}

TEST(CacheWriter, KeyAndValueQuoting)
{
  struct Case
  {
    const char* text;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
    { "PLAIN", "PLAIN", "PLAIN" },
    { "", "", "" },
    { "a:b", "\"a:b\"", "a:b" },
    { "//c", "\"//c\"", "//c" },
    { "/c", "/c", "/c" },
    { "#h", "\"#h\"", "#h" },
    { " sp", "\" sp\"", " sp" },
    { "\ttab", "\"\ttab\"", "\ttab" },
    { "trail ", "trail ", "'trail '" },
    { "tab\t", "tab\t", "'tab\t'" },
    { "'q'", "'q'", "''q''" },
    { "''", "''", "''''" },
    { "'", "'", "'" },
    { "'x", "'x", "'x" },
    { "a=b", "a=b", "a=b" },
  };
  for (Case const& c : cases) {
    std::ostringstream key;
    ExposedCacheManager::OutputKey(key, c.text);
    EXPECT_EQ(c.key, key.str()) << c.text;
    std::ostringstream value;
    ExposedCacheManager::OutputValue(value, c.text);
    EXPECT_EQ(c.value, value.str()) << c.text;
  }
}

// ---- The file ---------------------------------------------------------------------------

TEST_F(CacheTest, SaveWritesTheExactFile)
{
  CM cm(nullptr);
  cm.AddCacheEntry("X", "ON", "Build X", CM::BOOL);
  cm.GetCacheIterator("X").SetProperty("ADVANCED", "1");
  cm.AddCacheEntry("A:B", "trail ", "Two\nlines", CM::STRING);
  cm.AddCacheEntry("EMPTYHELP", "x", "", CM::STRING);
  cm.AddCacheEntry("NOHELP", "'q'", "gone", CM::STRING);
  cm.GetCacheIterator("NOHELP").SetProperty("HELPSTRING", static_cast<const char*>(nullptr));
  cm.AddCacheEntry("UNSET", nullptr, "never saved", CM::STRING);
  cm.AddCacheEntry("INT", "v", "Internal help", CM::INTERNAL);
  cm.GetCacheIterator("INT").SetProperty("STRINGS", "a;b");
  cm.AddCacheEntry("PLON_COMMAND", "/bin/plon", "Path to plon", CM::INTERNAL);
  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));

  std::string expected = "# This is the PlonCache file.\n"
                         "# For build in directory: " +
    this->Work +
    "\n"
    "# It was generated by Plon: /bin/plon\n"
    "# You can edit this file to change values found and used by plon.\n"
    "# If you do not want to change any of the values, simply exit the editor.\n"
    "# If you do want to change a value, simply edit, save, and exit the editor.\n"
    "# The syntax for the file is as follows:\n"
    "# KEY:TYPE=VALUE\n"
    "# KEY is the name of a variable in the cache.\n"
    "# TYPE is a hint to GUI's for the type of VALUE, DO NOT EDIT TYPE!.\n"
    "# VALUE is the current value for the KEY.\n"
    "\n"
    "########################\n"
    "# EXTERNAL cache entries\n"
    "########################\n"
    "\n"
    "//Two\n"
    "//\\nlines\n"
    "\"A:B\":STRING='trail '\n"
    "\n"
    "EMPTYHELP:STRING=x\n"
    "\n"
    "//Missing description\n"
    "NOHELP:STRING=''q''\n"
    "\n"
    "//Build X\n"
    "X:BOOL=ON\n"
    "\n"
    "\n"
    "########################\n"
    "# INTERNAL cache entries\n"
    "########################\n"
    "\n"
    "//STRINGS property for variable: INT\n"
    "INT-STRINGS:INTERNAL=a;b\n"
    "//Internal help\n"
    "INT:INTERNAL=v\n"
    "//This is the directory where this PlonCache.txt was created\n"
    "PLON_CACHEFILE_DIR:INTERNAL=" +
    this->Work +
    "\n"
    "//Major version of plon used to create the current loaded cache\n"
    "PLON_CACHE_MAJOR_VERSION:INTERNAL=" +
    std::to_string(plVersion::GetMajorVersion()) +
    "\n"
    "//Minor version of plon used to create the current loaded cache\n"
    "PLON_CACHE_MINOR_VERSION:INTERNAL=" +
    std::to_string(plVersion::GetMinorVersion()) +
    "\n"
    "//Patch version of plon used to create the current loaded cache\n"
    "PLON_CACHE_PATCH_VERSION:INTERNAL=" +
    std::to_string(plVersion::GetPatchVersion()) +
    "\n"
    "//Path to plon\n"
    "PLON_COMMAND:INTERNAL=/bin/plon\n"
    "//ADVANCED property for variable: X\n"
    "X-ADVANCED:INTERNAL=1\n"
    "\n";
  EXPECT_EQ(expected, ReadFile("PlonCache.txt"));
  EXPECT_EQ("# This file is generated by plon for dependency checking of the PlonCache.txt "
            "file\n",
            ReadFile("PlonFiles/plon.check_cache"));
  EXPECT_FALSE(plTesting::Exists("PlonCache.txt.tmp"));
  EXPECT_EQ("", this->AllMessages());
  // Saving puts the bookkeeping entries into the cache in memory as well.
  EXPECT_EQ(this->Work, Str(cm.GetCacheValue("PLON_CACHEFILE_DIR")));
}

TEST_F(CacheTest, HeaderWithoutCommandEntry)
{
  CM cm(nullptr);
  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));
  std::string text = ReadFile("PlonCache.txt");
  EXPECT_EQ(std::string::npos, text.find("# It was generated by Plon"));
  EXPECT_EQ(0u,
            text.find("# This is the PlonCache file.\n# For build in directory: " + this->Work +
                      "\n# You can edit"));
  // An uninitialized PLON_COMMAND still names the program in the header.
  cm.AddCacheEntry("PLON_COMMAND", nullptr, nullptr, CM::INTERNAL);
  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));
  text = ReadFile("PlonCache.txt");
  EXPECT_NE(std::string::npos, text.find("\n# It was generated by Plon: \n"));
  EXPECT_EQ(std::string::npos, text.find("PLON_COMMAND:"));
}

TEST_F(CacheTest, ReaderTakesEveryLineKind)
{
  WriteFile("PlonCache.txt",
            "# comment\n"
            "   # indented comment\n"
            "\n"
            "  \t\n"
            "//Help one\n"
            "//\\nline two\n"
            "TYPED:BOOL=ON\n"
            "\"Q:N\":STRING=quoted name\n"
            "\"QU\"=untyped quoted\n"
            "PLAIN=untyped\n"
            "  LEAD:STRING=  keep lead  \n"
            "BOGUS:NOTATYPE=1\n"
            "SQ:STRING='x'\n"
            "BLANKS:STRING=   \n"
            "CRLF:STRING=v\r\n"
            "//crlf help\r\n"
            "CRLF2:PATH=/p\r\n"
            "X-ADVANCED:INTERNAL=1\n"
            "TYPED-MODIFIED:INTERNAL=ON\n"
            "Y-STRINGS:STRING=not a property line\n"
            "-ADVANCED:INTERNAL=short\n"
            "this line is broken\n"
            "AFTER:STRING=still read");
  CM cm(nullptr);
  ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));

  struct Expect
  {
    const char* name;
    const char* value;
    CM::CacheEntryType type;
    const char* help;
  };
  const Expect expects[] = {
    { "TYPED", "ON", CM::BOOL, "Help one\nline two" },
    { "Q:N", "quoted name", CM::STRING, "" },
    { "QU", "untyped quoted", CM::UNINITIALIZED, "" },
    { "PLAIN", "untyped", CM::UNINITIALIZED, "" },
    { "LEAD", "  keep lead", CM::STRING, "" },
    { "BOGUS", "1", CM::STRING, "" },
    { "SQ", "x", CM::STRING, "" },
    { "BLANKS", "   ", CM::STRING, "" },
    { "CRLF", "v", CM::STRING, "" },
    { "CRLF2", "/p", CM::PATH, "crlf help" },
    { "Y-STRINGS", "not a property line", CM::STRING, "" },
    { "-ADVANCED", "short", CM::INTERNAL, "" },
    { "AFTER", "still read", CM::STRING, "" },
  };
  for (Expect const& e : expects) {
    CM::CacheEntry* ce = cm.GetCacheEntry(e.name);
    ASSERT_NE(nullptr, ce) << e.name;
    EXPECT_EQ(e.value, ce->Value) << e.name;
    EXPECT_EQ(e.type, ce->Type) << e.name;
    EXPECT_TRUE(ce->Initialized) << e.name;
    EXPECT_EQ(e.help, Str(Help(cm, e.name))) << e.name;
  }
  EXPECT_EQ("ON", Str(cm.GetCacheIterator("TYPED").GetProperty("MODIFIED")));

  // A property line for an absent entry leaves a placeholder that is neither a value nor saved.
  CM::CacheEntry* x = cm.GetCacheEntry("X");
  ASSERT_NE(nullptr, x);
  EXPECT_FALSE(x->Initialized);
  EXPECT_EQ(CM::UNINITIALIZED, x->Type);
  EXPECT_EQ(nullptr, cm.GetCacheValue("X"));
  EXPECT_EQ("1", Str(x->GetProperty("ADVANCED")));
  EXPECT_EQ(nullptr, cm.GetCacheEntry("X-ADVANCED"));

  ASSERT_EQ(2u, this->Messages.size()) << this->AllMessages();
  EXPECT_EQ("Plon Error: Parse error in cache file " + this->Work +
              "/PlonCache.txt:22. Offending entry: this line is broken",
            this->Messages[0]);
  EXPECT_EQ("Plon Error: Cache file " + this->Work +
              "/PlonCache.txt is left as it is until the lines above are corrected or removed.",
            this->Messages[1]);

  // The file itself is not saved over (see DamagedFileIsReportedAndNeverSavedOver).
  ASSERT_EQ(0, mkdir("out", 0755));
  ASSERT_TRUE(cm.SaveCache((this->Work + "/out").c_str()));
  std::string saved = ReadFile("out/PlonCache.txt");
  EXPECT_EQ(std::string::npos, saved.find("\nX:"));
  EXPECT_EQ(std::string::npos, saved.find("X-ADVANCED"));
  // Without help lines on reading, none on writing either.
  EXPECT_NE(std::string::npos, saved.find("\n\nBOGUS:STRING=1\n\n"));
}

TEST_F(CacheTest, BlankLinesAfterHelpAreNotAnError)
{
  WriteFile("PlonCache.txt",
            "//Edited by hand\n"
            "\n"
            "   \n"
            "FOO:STRING=1\n"
            "//second\n"
            "//\\npart\n"
            "\t\n"
            "BAR:BOOL=OFF\n"
            "//help with nothing after it\n"
            "\n");
  CM cm(nullptr);
  ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));
  EXPECT_EQ("", this->AllMessages());
  EXPECT_EQ("1", Str(cm.GetCacheValue("FOO")));
  EXPECT_EQ("Edited by hand", Str(Help(cm, "FOO")));
  EXPECT_EQ("OFF", Str(cm.GetCacheValue("BAR")));
  EXPECT_EQ("second\npart", Str(Help(cm, "BAR")));
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

// ---- Round trips ------------------------------------------------------------------------

TEST_F(CacheTest, HostileNamesValuesAndHelpSurviveSaveAndLoad)
{
  struct Entry
  {
    std::string name;
    std::string value;
    CM::CacheEntryType type;
    std::string help;
  };
  const std::vector<Entry> entries = {
    { "#hash", "v", CM::STRING, "name like a comment" },
    { "#internal", "v", CM::INTERNAL, "" },
    { " lead", "v", CM::STRING, "" },
    { "\ttab", "v", CM::BOOL, "" },
    { "a:b", "c:d", CM::FILEPATH, "" },
    { "//slashes", "v", CM::STRING, "" },
    { "//int:x", "v", CM::INTERNAL, "x" },
    { "a=b", "=", CM::STRING, "" },
    { "a\"b", "\"dq\"", CM::STRING, "" },
    { "semi;colon", "a;b;;c", CM::STRING, "" },
    { "X-ADVANCED", "external, not a property", CM::STRING, "" },
    { "", "empty name", CM::STRING, "" },
    { "quoted", "'q'", CM::STRING, "" },
    { "quoted-blank", "' '", CM::STRING, "" },
    { "one-quote", "'", CM::STRING, "" },
    { "two-quotes", "''", CM::STRING, "" },
    { "four-quotes", "''''", CM::INTERNAL, "" },
    { "half-quote1", "x'", CM::STRING, "" },
    { "half-quote2", "'y", CM::STRING, "" },
    { "trail", "trail ", CM::STRING, "" },
    { "tab-trail", "tab\t", CM::STRING, "" },
    { "blanks", "   ", CM::STRING, "" },
    { "empty", "", CM::STRING, "" },
    { "lead-blanks", "  lead", CM::STRING, "" },
    { "eq-colon", "a=b:c", CM::STRING, "" },
    { "unicode",
      "\xc3\xbc"
      "n\xc3\xaf"
      "code",
      CM::STRING,
      "" },
    { "backslash", "back\\slash", CM::STRING, "" },
    { "ref", "${X}@Y@$ENV{Z}", CM::STRING, "" },
    { "help1", "v", CM::STRING, "multi\nline\n\nhelp" },
    { "help2", "v", CM::STRING, "\nleading break" },
    { "help3", "v", CM::STRING, "trailing break\n" },
    { "help4",
      "v",
      CM::STRING,
      "A long help text that goes well beyond sixty characters so that it must be cut "
      "at a blank, and then once more at another blank because it is longer still." },
    { "help5", "v", CM::INTERNAL, "internal\nhelp  with  blanks " },
  };
  CM out(nullptr);
  for (Entry const& e : entries) {
    out.AddCacheEntry(e.name.c_str(), e.value.c_str(), e.help.c_str(), e.type);
  }
  out.GetCacheIterator("#internal").SetProperty("ADVANCED", "1");
  out.GetCacheIterator("#internal").SetProperty("MODIFIED", "ON");
  out.GetCacheIterator("four-quotes").SetProperty("STRINGS", "'a';b ");
  out.GetCacheIterator("a:b").SetProperty("ADVANCED", true);
  ASSERT_TRUE(out.SaveCache(this->Work.c_str()));
  ASSERT_EQ("", this->AllMessages());

  CM in(nullptr);
  ASSERT_TRUE(in.LoadCache(this->Work.c_str()));
  EXPECT_EQ("", this->AllMessages());
  for (Entry const& e : entries) {
    CM::CacheEntry* ce = in.GetCacheEntry(e.name.c_str());
    ASSERT_NE(nullptr, ce) << "[" << e.name << "]";
    EXPECT_EQ(e.value, ce->Value) << "[" << e.name << "]";
    EXPECT_EQ(e.type, ce->Type) << "[" << e.name << "]";
    EXPECT_TRUE(ce->Initialized) << "[" << e.name << "]";
    EXPECT_EQ(e.help, Str(ce->GetProperty("HELPSTRING"))) << "[" << e.name << "]";
  }
  // Properties of internal entries are written before the entry itself.
  EXPECT_EQ("1", Str(in.GetCacheIterator("#internal").GetProperty("ADVANCED")));
  EXPECT_EQ("ON", Str(in.GetCacheIterator("#internal").GetProperty("MODIFIED")));
  EXPECT_EQ("'a';b ", Str(in.GetCacheIterator("four-quotes").GetProperty("STRINGS")));
  EXPECT_EQ("ON", Str(in.GetCacheIterator("a:b").GetProperty("ADVANCED")));
  EXPECT_EQ(out.GetSize(), in.GetSize());

  // What was read back writes the same file again.
  std::string first = ReadFile("PlonCache.txt");
  ASSERT_TRUE(in.SaveCache(this->Work.c_str()));
  EXPECT_EQ(first, ReadFile("PlonCache.txt"));
}

TEST_F(CacheTest, LineBreaksAndUnrepresentableNamesAreRefused)
{
  CM cm(nullptr);
  cm.AddCacheEntry("KEEP", "old", "h", CM::STRING);
  struct Case
  {
    const char* name;
    const char* value;
    CM::CacheEntryType type;
    const char* why;
  };
  const Case cases[] = {
    { "A\nB", "v", CM::STRING, "its name holds a line break" },
    { "A\rB", "v", CM::STRING, "its name holds a line break" },
    { "NEW", "a\nb", CM::STRING, "its value holds a line break" },
    { "NEW", "trailing\r", CM::STRING, "its value holds a line break" },
    { "KEEP", "new\nline", CM::STRING, "its value holds a line break" },
    { "a\":b",
      "v",
      CM::STRING,
      "its name holds a double quote that PlonCache.txt cannot represent" },
    { "\"lead",
      "v",
      CM::STRING,
      "its name holds a double quote that PlonCache.txt cannot represent" },
    { "#\"", "v", CM::STRING, "its name holds a double quote that PlonCache.txt cannot represent" },
    // Saved once, these would come back as properties of another entry.
    { "X-ADVANCED",
      "1",
      CM::INTERNAL,
      "an INTERNAL entry whose name ends in \"-ADVANCED\" is read back as the ADVANCED property "
      "of \"X\"" },
    { "KEEP-MODIFIED",
      "ON",
      CM::INTERNAL,
      "an INTERNAL entry whose name ends in \"-MODIFIED\" is read back as the MODIFIED property "
      "of \"KEEP\"" },
    { "a b-STRINGS",
      "x;y",
      CM::INTERNAL,
      "an INTERNAL entry whose name ends in \"-STRINGS\" is read back as the STRINGS property "
      "of \"a b\"" },
  };
  for (Case const& c : cases) {
    this->Messages.clear();
    cm.AddCacheEntry(c.name, c.value, "h", c.type);
    ASSERT_EQ(1u, this->Messages.size()) << c.name;
    EXPECT_EQ(std::string("Plon Error: Cache entry \"") + c.name + "\" refused: " + c.why,
              this->Messages[0]);
  }
  EXPECT_EQ(nullptr, cm.GetCacheEntry("A\nB"));
  EXPECT_EQ(nullptr, cm.GetCacheEntry("NEW"));
  EXPECT_EQ(nullptr, cm.GetCacheEntry("X-ADVANCED"));
  EXPECT_EQ(nullptr, cm.GetCacheEntry("KEEP-MODIFIED"));
  EXPECT_EQ("old", Str(cm.GetCacheValue("KEEP")));
  EXPECT_EQ(nullptr, cm.GetCacheIterator("KEEP").GetProperty("MODIFIED"));
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());

  // Names only near a property line are ordinary entries and read back as such.
  this->Messages.clear();
  const struct
  {
    const char* name;
    CM::CacheEntryType type;
  } near[] = {
    { "Y-ADVANCED", CM::STRING },     { "-ADVANCED", CM::INTERNAL },
    { "Y-ADVANCEDX", CM::INTERNAL },  { "Y-advanced", CM::INTERNAL },
    { "Y-HELPSTRING", CM::INTERNAL }, { "YSTRINGS", CM::INTERNAL },
  };
  for (auto const& n : near) {
    cm.AddCacheEntry(n.name, "near", "h", n.type);
  }
  EXPECT_EQ("", this->AllMessages());

  // The other ways of setting a value refuse as well.
  this->Messages.clear();
  CM::CacheIterator it = cm.GetCacheIterator("KEEP");
  it.SetValue("x\ny");
  it.SetProperty("VALUE", "x\ny");
  it.AppendProperty("VALUE", "x\ny");
  EXPECT_EQ(3u, this->Messages.size()) << this->AllMessages();
  EXPECT_EQ("old", Str(cm.GetCacheValue("KEEP")));

  // Nothing raw reaches the file: it reads back without a parse error.
  this->Messages.clear();
  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));
  CM in(nullptr);
  ASSERT_TRUE(in.LoadCache(this->Work.c_str()));
  EXPECT_EQ("", this->AllMessages());
  EXPECT_EQ("old", Str(in.GetCacheValue("KEEP")));
  for (auto const& n : near) {
    EXPECT_EQ("near", Str(in.GetCacheValue(n.name))) << n.name;
  }
  EXPECT_EQ(nullptr, in.GetCacheEntry("Y"));
}

TEST_F(CacheTest, SaveLeavesOutWhatWasSetBehindItsBack)
{
  CM cm(nullptr);
  cm.AddCacheEntry("RAW", "ok", "h", CM::STRING);
  cm.AddCacheEntry("GOOD", "fine", "h", CM::STRING);
  cm.AddCacheEntry("GOOD-ADVANCED", "v", "h", CM::STRING);
  cm.GetCacheEntry("RAW")->Value = "two\nlines";
  cm.GetCacheIterator("GOOD").SetProperty("STRINGS", "a\nb");
  CM::CacheIterator turned = cm.GetCacheIterator("GOOD-ADVANCED");
  turned.SetProperty("TYPE", "INTERNAL");
  EXPECT_FALSE(cm.SaveCache(this->Work.c_str()));
  ASSERT_EQ(3u, this->Messages.size()) << this->AllMessages();
  EXPECT_EQ("Plon Error: Cache entry \"GOOD-ADVANCED\" not saved: an INTERNAL entry whose name "
            "ends in \"-ADVANCED\" is read back as the ADVANCED property of \"GOOD\"",
            this->Messages[0]);
  EXPECT_EQ("Plon Error: Cache entry \"RAW\" not saved: its value holds a line break",
            this->Messages[1]);
  EXPECT_EQ("Plon Error: Cache entry \"GOOD\" property STRINGS not saved: its value holds a "
            "line break",
            this->Messages[2]);
  std::string text = ReadFile("PlonCache.txt");
  EXPECT_EQ(std::string::npos, text.find("two"));
  EXPECT_EQ(std::string::npos, text.find("GOOD-STRINGS"));
  EXPECT_EQ(std::string::npos, text.find("GOOD-ADVANCED"));
  // A new value for it is refused as well.
  this->Messages.clear();
  turned.SetValue("w");
  ASSERT_EQ(1u, this->Messages.size()) << this->AllMessages();
  EXPECT_EQ(0u, this->Messages[0].find("Plon Error: Cache entry \"GOOD-ADVANCED\" refused: "));
  EXPECT_STREQ("v", turned.GetValue());

  this->Messages.clear();
  CM in(nullptr);
  ASSERT_TRUE(in.LoadCache(this->Work.c_str()));
  EXPECT_EQ("", this->AllMessages());
  EXPECT_EQ(nullptr, in.GetCacheEntry("RAW"));
  EXPECT_EQ("fine", Str(in.GetCacheValue("GOOD")));
  EXPECT_EQ(nullptr, in.GetCacheIterator("GOOD").GetProperty("ADVANCED"));
}

// ---- Loading ----------------------------------------------------------------------------

TEST_F(CacheTest, MissingFileEmptiesCacheAndRemovesStaleCheckFiles)
{
  ASSERT_EQ(0, mkdir("PlonFiles", 0755));
  ASSERT_EQ(0, mkdir("PlonFiles/sub.plon", 0755));
  WriteFile("PlonFiles/Makefile.plon", "x");
  WriteFile("PlonFiles/keep.txt", "x");
  WriteFile("PlonFiles/sub.plon/inner.plon", "x");
  CM cm(nullptr);
  cm.AddCacheEntry("OLD", "1", "h", CM::STRING);
  EXPECT_FALSE(cm.LoadCache(this->Work.c_str()));
  EXPECT_EQ(0u, cm.GetSize());
  EXPECT_FALSE(plTesting::Exists("PlonFiles/Makefile.plon"));
  EXPECT_TRUE(plTesting::Exists("PlonFiles/keep.txt"));
  EXPECT_TRUE(plTesting::Exists("PlonFiles/sub.plon/inner.plon"));
  EXPECT_EQ("", this->AllMessages());
}

TEST_F(CacheTest, WildcardsInTheBuildDirectoryTouchNoOtherTree)
{
  ASSERT_EQ(0, mkdir("b1", 0755));
  ASSERT_EQ(0, mkdir("b1/PlonFiles", 0755));
  WriteFile("b1/PlonFiles/Makefile.plon", "x");
  ASSERT_EQ(0, mkdir("b*", 0755));
  CM cm(nullptr);
  EXPECT_FALSE(cm.LoadCache((this->Work + "/b*").c_str()));
  EXPECT_TRUE(plTesting::Exists("b1/PlonFiles/Makefile.plon"));
}

TEST_F(CacheTest, UnreadableFileFailsWithoutMessage)
{
  WriteFile("PlonCache.txt", "A:STRING=1\n");
  ASSERT_EQ(0, chmod("PlonCache.txt", 0));
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!plTesting::BecomeNobody()) {
      _exit(2);
    }
    CM cm(nullptr);
    cm.AddCacheEntry("OLD", "1", "h", CM::STRING);
    bool loaded = cm.LoadCache(this->Work.c_str());
    _exit(!loaded && cm.GetSize() == 0 && this->Messages.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(pid, waitpid(pid, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "2: could not become nobody; 1: wrong outcome";
}

TEST_F(CacheTest, LoadReplacesEntriesAndKeepsVersionsApart)
{
  WriteFile("PlonCache.txt",
            "//first\n"
            "A:STRING=1\n"
            "A-ADVANCED:INTERNAL=1\n"
            "//second\n"
            "A:BOOL=ON\n");
  CM cm(nullptr);
  ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));
  CM::CacheIterator a = cm.GetCacheIterator("A");
  EXPECT_STREQ("ON", a.GetValue());
  EXPECT_EQ(CM::BOOL, a.GetType());
  EXPECT_EQ("second", Str(a.GetProperty("HELPSTRING")));
  // The later line replaces the earlier entry completely.
  EXPECT_FALSE(a.PropertyExists("ADVANCED"));

  // No version entries: both versions 0, the entries are added, nothing needs compatibility.
  EXPECT_EQ(0u, cm.GetCacheMajorVersion());
  EXPECT_EQ(0u, cm.GetCacheMinorVersion());
  EXPECT_EQ("0", Str(cm.GetCacheValue("PLON_CACHE_MAJOR_VERSION")));
  EXPECT_EQ("0", Str(cm.GetCacheValue("PLON_CACHE_MINOR_VERSION")));
  EXPECT_EQ(CM::INTERNAL, cm.GetCacheEntry("PLON_CACHE_MINOR_VERSION")->Type);
  EXPECT_EQ("Major version of plon used to create the current loaded cache",
            Str(Help(cm, "PLON_CACHE_MAJOR_VERSION")));
  EXPECT_FALSE(cm.NeedCacheCompatibility(0, 0));
  EXPECT_FALSE(cm.NeedCacheCompatibility(99, 99));
}

TEST_F(CacheTest, VersionsAndCompatibility)
{
  struct Case
  {
    const char* major;
    const char* minor;
    unsigned int gotMajor;
    unsigned int gotMinor;
  };
  const Case cases[] = {
    { "2", "8", 2, 8 },
    { "3", "junk", 3, 0 },
    { "junk", "4", 0, 4 },
    { "7", nullptr, 7, 0 },
  };
  for (Case const& c : cases) {
    std::string text = std::string("PLON_CACHE_MAJOR_VERSION:INTERNAL=") + c.major + "\n";
    if (c.minor) {
      text += std::string("PLON_CACHE_MINOR_VERSION:INTERNAL=") + c.minor + "\n";
    }
    WriteFile("PlonCache.txt", text);
    CM cm(nullptr);
    ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));
    EXPECT_EQ(c.gotMajor, cm.GetCacheMajorVersion()) << c.major;
    EXPECT_EQ(c.gotMinor, cm.GetCacheMinorVersion()) << c.major;
  }

  WriteFile("PlonCache.txt",
            "PLON_CACHE_MAJOR_VERSION:INTERNAL=2\n"
            "PLON_CACHE_MINOR_VERSION:INTERNAL=8\n");
  CM cm(nullptr);
  ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));
  EXPECT_TRUE(cm.NeedCacheCompatibility(2, 8));
  EXPECT_TRUE(cm.NeedCacheCompatibility(3, 0));
  EXPECT_FALSE(cm.NeedCacheCompatibility(2, 6));
  EXPECT_FALSE(cm.NeedCacheCompatibility(1, 99));
}

TEST_F(CacheTest, CacheWrittenElsewhereIsReportedButLoaded)
{
  WriteFile("PlonCache.txt",
            "PLON_CACHEFILE_DIR:INTERNAL=/some/where/else\n"
            "A:STRING=1\n");
  CM cm(nullptr);
  ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));
  ASSERT_EQ(1u, this->Messages.size());
  EXPECT_EQ("Plon Error: The current PlonCache.txt directory " + this->Work +
              "/PlonCache.txt is different than the directory /some/where/else where "
              "PlonCache.txt was created. This may result in binaries being created in the "
              "wrong place. If you are not sure, reedit the PlonCache.txt",
            this->Messages[0]);
  EXPECT_EQ("1", Str(cm.GetCacheValue("A")));

  // The same directory under another spelling is no mismatch.
  this->Messages.clear();
  WriteFile("PlonCache.txt", "PLON_CACHEFILE_DIR:INTERNAL=" + this->Work + "/.\n");
  ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));
  EXPECT_EQ("", this->AllMessages());
}

TEST_F(CacheTest, LoadingAnotherTreeMergesItsExternalEntries)
{
  ASSERT_EQ(0, mkdir("other", 0755));
  WriteFile("other/PlonCache.txt",
            "//help there\n"
            "EXT:BOOL=ON\n"
            "SKIPPED:STRING=x\n"
            "INT:INTERNAL=i\n"
            "WANTED:INTERNAL=w\n"
            "PLON_CACHEFILE_DIR:INTERNAL=/not/here\n");
  CM cm(nullptr);
  cm.AddCacheEntry("MINE", "m", "h", CM::STRING);
  cm.AddCacheEntry("EXT", "old", "h", CM::STRING);
  std::set<std::string> excludes = { "SKIPPED" };
  std::set<std::string> includes = { "WANTED" };
  std::string other = this->Work + "/other";
  ASSERT_TRUE(cm.LoadCache(other.c_str(), false, excludes, includes));
  EXPECT_EQ("", this->AllMessages());
  EXPECT_EQ("m", Str(cm.GetCacheValue("MINE")));
  EXPECT_EQ("ON", Str(cm.GetCacheValue("EXT")));
  EXPECT_EQ(CM::INTERNAL, cm.GetCacheEntry("EXT")->Type);
  EXPECT_EQ("DO NOT EDIT, EXT loaded from external file.  To change this value edit this "
            "file: " +
              other + "/PlonCache.txt",
            Str(Help(cm, "EXT")));
  EXPECT_EQ(nullptr, cm.GetCacheEntry("SKIPPED"));
  EXPECT_EQ(nullptr, cm.GetCacheEntry("INT"));
  EXPECT_EQ("w", Str(cm.GetCacheValue("WANTED")));
  EXPECT_EQ(nullptr, cm.GetCacheEntry("PLON_CACHEFILE_DIR"));
}

// ---- Saving -----------------------------------------------------------------------------

TEST_F(CacheTest, UnchangedSaveKeepsTheFileTime)
{
  CM cm(nullptr);
  cm.AddCacheEntry("A", "1", "h", CM::STRING);
  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));
  plTesting::SetTimes("PlonCache.txt", 1000000000, 0, 1000000000, 0);
  plTesting::SetTimes("PlonFiles/plon.check_cache", 1000000000, 0, 1000000000, 0);
  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));
  EXPECT_EQ(1000000000, plTesting::StatOf("PlonCache.txt").st_mtime);
  EXPECT_NE(1000000000, plTesting::StatOf("PlonFiles/plon.check_cache").st_mtime);
  cm.AddCacheEntry("A", "2", "h", CM::STRING);
  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));
  EXPECT_NE(1000000000, plTesting::StatOf("PlonCache.txt").st_mtime);
}

TEST_F(CacheTest, SaveIntoMissingDirectoryFails)
{
  CM cm(nullptr);
  std::string dir = this->Work + "/missing";
  EXPECT_FALSE(cm.SaveCache(dir.c_str()));
  ASSERT_EQ(2u, this->Messages.size()) << this->AllMessages();
  EXPECT_EQ("Plon Error: Unable to open cache file for save. " + dir + "/PlonCache.txt",
            this->Messages[0]);
  EXPECT_EQ(0u, this->Messages[1].find("Plon Error: " + dir + "/PlonCache.txt: System Error: "));
  // Nothing changed, not even the bookkeeping entries in memory.
  EXPECT_EQ(0u, cm.GetSize());
}

TEST_F(CacheTest, UnwritableCheckFileFailsAfterSaving)
{
  ASSERT_EQ(0, mkdir("PlonFiles", 0755));
  ASSERT_EQ(0, mkdir("PlonFiles/plon.check_cache", 0755));
  CM cm(nullptr);
  cm.AddCacheEntry("A", "1", "h", CM::STRING);
  EXPECT_FALSE(cm.SaveCache(this->Work.c_str()));
  ASSERT_EQ(1u, this->Messages.size());
  EXPECT_EQ("Plon Error: Unable to open check cache file for write. " + this->Work +
              "/PlonFiles/plon.check_cache",
            this->Messages[0]);
  EXPECT_NE(std::string::npos, ReadFile("PlonCache.txt").find("A:STRING=1"));
}

// A file with lines that are no entries, or with NUL bytes (as a crash may leave it): every such
// line is reported with its number, the rest is read, and the file is not saved over.
TEST_F(CacheTest, DamagedFileIsReportedAndNeverSavedOver)
{
  const std::string file = this->Work + "/PlonCache.txt";
  const struct
  {
    const char* what;
    std::string text;
    std::vector<std::string> errors;
  } cases[] = {
    { "line that is no entry",
      "A:STRING=1\n\nnot an entry\nC:STRING=3\n",
      { ":3. Offending entry: not an entry" } },
    { "NUL in a value",
      std::string("A:STRING=1\nB:STRING=x\0y\nC:STRING=3\n", 35),
      { ":2. Offending entry has a NUL byte at column 11: B:STRING=x" } },
    { "NUL in a help line",
      std::string("A:STRING=1\n//he\0lp\n\nC:STRING=3\n", 31),
      { ":2. Offending entry has a NUL byte at column 5: //he" } },
    { "zeros where the end was",
      "A:STRING=1\nC:STRING=3\n" + std::string(3000, '\0'),
      { ":3. Offending entry has a NUL byte at column 1: " } },
    { "both",
      std::string("A:STRING=1\nbroken\n\0\nC:STRING=3\n", 31),
      { ":2. Offending entry: broken", ":3. Offending entry has a NUL byte at column 1: " } },
  };
  for (auto const& c : cases) {
    this->Messages.clear();
    WriteFile("PlonCache.txt", c.text);
    CM cm(nullptr);
    ASSERT_TRUE(cm.LoadCache(this->Work.c_str())) << c.what;
    std::string expected;
    for (std::string const& e : c.errors) {
      expected += "Plon Error: Parse error in cache file " + file + e + "\n";
    }
    expected += "Plon Error: Cache file " + file +
      " is left as it is until the lines above are corrected or removed.\n";
    EXPECT_EQ(expected, this->AllMessages()) << c.what;
    EXPECT_EQ("1", Str(cm.GetCacheValue("A"))) << c.what;
    EXPECT_EQ("3", Str(cm.GetCacheValue("C"))) << c.what;
    EXPECT_EQ(file, cm.GetDamagedCacheFile()) << c.what;

    this->Messages.clear();
    EXPECT_FALSE(cm.SaveCache(this->Work.c_str())) << c.what;
    EXPECT_EQ("Plon Error: Cache file " + file +
                " not saved: it holds lines that could not be read when it was loaded, and "
                "they would be lost.\n",
              this->AllMessages())
      << c.what;
    EXPECT_EQ(c.text, ReadFile("PlonCache.txt")) << c.what;
    EXPECT_EQ(std::vector<std::string>(), TemporaryFiles(this->Work)) << c.what;
  }

  // Once the file is mended, or removed, it is saved again.
  CM cm(nullptr);
  ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));
  cm.DeleteCache(this->Work.c_str());
  EXPECT_EQ("", cm.GetDamagedCacheFile());
  EXPECT_TRUE(cm.SaveCache(this->Work.c_str()));
  WriteFile("PlonCache.txt", "broken\n");
  ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));
  WriteFile("PlonCache.txt", "A:STRING=1\n");
  ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));
  EXPECT_EQ("", cm.GetDamagedCacheFile());
  this->Messages.clear();
  EXPECT_TRUE(cm.SaveCache(this->Work.c_str()));
  EXPECT_EQ("", this->AllMessages());

  // Another tree's damage is that tree's: it is reported, but this tree's cache still saves.
  ASSERT_EQ(0, mkdir("other", 0755));
  WriteFile("other/PlonCache.txt", "E:STRING=e\nbroken\n");
  std::set<std::string> none;
  ASSERT_TRUE(cm.LoadCache((this->Work + "/other").c_str(), false, none, none));
  EXPECT_EQ("Plon Error: Parse error in cache file " + this->Work +
              "/other/PlonCache.txt:2. Offending entry: broken\n",
            this->AllMessages());
  EXPECT_EQ("", cm.GetDamagedCacheFile());
  EXPECT_TRUE(cm.SaveCache(this->Work.c_str()));
}

// The save writes a temporary file of its own and renames it over the cache, so that nothing
// lying at a fixed temporary name is written through or removed, and nothing that is not a
// plain file is written into.
TEST_F(CacheTest, SaveGoesThroughATemporaryFileOfItsOwn)
{
  WriteFile("victim", "precious");
  ASSERT_EQ(0, symlink((this->Work + "/victim").c_str(), "PlonCache.txt.tmp"));
  CM cm(nullptr);
  cm.AddCacheEntry("A", "1", "h", CM::STRING);
  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));
  EXPECT_EQ("", this->AllMessages());
  EXPECT_EQ("precious", ReadFile("victim"));
  char target[4096] = { 0 };
  ASSERT_GT(readlink("PlonCache.txt.tmp", target, sizeof(target) - 1), 0);
  EXPECT_EQ(this->Work + "/victim", target);
  EXPECT_NE(std::string::npos, ReadFile("PlonCache.txt").find("\nA:STRING=1\n"));
  EXPECT_EQ(std::vector<std::string>{ "PlonCache.txt.tmp" }, TemporaryFiles(this->Work));
  // The file is made like any other, with the permissions the umask leaves.
  mode_t mask = umask(022);
  umask(mask);
  EXPECT_EQ(0666 & ~mask, plTesting::StatOf("PlonCache.txt").st_mode & 0777);
  ASSERT_EQ(0, unlink("PlonCache.txt.tmp"));

  // A link at the cache's own name is replaced, not written through.
  ASSERT_EQ(0, unlink("PlonCache.txt"));
  ASSERT_EQ(0, symlink((this->Work + "/victim").c_str(), "PlonCache.txt"));
  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));
  EXPECT_EQ("precious", ReadFile("victim"));
  struct stat st;
  ASSERT_EQ(0, lstat("PlonCache.txt", &st));
  EXPECT_TRUE(S_ISREG(st.st_mode));

  // What cannot hold the cache fails the save before anything is written or added.
  ASSERT_EQ(0, unlink("PlonCache.txt"));
  ASSERT_EQ(0, mkdir("PlonCache.txt", 0755));
  const struct
  {
    std::string dir;
    std::string reason;
  } cases[] = {
    { this->Work, "Is a directory" },
    { this->Work + "/victim", "Not a directory" },
    { this->Work + "/missing", "No such file or directory" },
  };
  for (auto const& c : cases) {
    this->Messages.clear();
    CM fresh(nullptr);
    EXPECT_FALSE(fresh.SaveCache(c.dir.c_str())) << c.dir;
    EXPECT_EQ("Plon Error: Unable to open cache file for save. " + c.dir +
                "/PlonCache.txt\nPlon Error: " + c.dir +
                "/PlonCache.txt: System Error: " + c.reason + "\n",
              this->AllMessages());
    EXPECT_EQ(0u, fresh.GetSize()) << c.dir;
  }
  EXPECT_FALSE(plTesting::Exists("missing"));
  DIR* inside = opendir("PlonCache.txt");
  ASSERT_NE(nullptr, inside);
  int entries = 0;
  while (readdir(inside)) {
    ++entries;
  }
  closedir(inside);
  EXPECT_EQ(2, entries) << "written into the directory";
  EXPECT_EQ(std::vector<std::string>(), TemporaryFiles(this->Work));
}

// A write that fails (here at the file-size limit, as on a full disk) is reported and leaves
// the old cache whole and no temporary file behind.
TEST_F(CacheTest, AFailedWriteKeepsTheOldCache)
{
  CM cm(nullptr);
  cm.AddCacheEntry("A", "old", "h", CM::STRING);
  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));
  std::string old = ReadFile("PlonCache.txt");
  fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = { 8192, 8192 };
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) {
      _exit(2);
    }
    this->Messages.clear();
    cm.AddCacheEntry("A", std::string(20000, 'x').c_str(), "h", CM::STRING);
    bool saved = cm.SaveCache(this->Work.c_str());
    std::string temporary = "Plon Error: Cannot write file: " + this->Work + "/PlonCache.txt.tmp.";
    bool reported = this->Messages.size() == 2 &&
      this->Messages[0].compare(0, temporary.size(), temporary) == 0 &&
      this->Messages[1] ==
        "Plon Error: Unable to write cache file for save. " + this->Work + "/PlonCache.txt";
    _exit(!saved && reported ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(pid, waitpid(pid, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "2: no file-size limit; 1: wrong outcome";
  EXPECT_EQ(old, ReadFile("PlonCache.txt"));
  EXPECT_EQ(std::vector<std::string>(), TemporaryFiles(this->Work));
}

TEST_F(CacheTest, DeleteCacheKeepsSubdirectories)
{
  ASSERT_EQ(0, mkdir("PlonFiles", 0755));
  ASSERT_EQ(0, mkdir("PlonFiles/sub", 0755));
  WriteFile("PlonCache.txt", "A=1\n");
  WriteFile("PlonFiles/a.txt", "x");
  WriteFile("PlonFiles/Makefile.plon", "x");
  WriteFile("PlonFiles/sub/b.txt", "x");
  ASSERT_EQ(0, symlink("sub", "PlonFiles/link"));
  CM cm(nullptr);
  EXPECT_TRUE(cm.DeleteCache(this->Work.c_str()));
  EXPECT_FALSE(plTesting::Exists("PlonCache.txt"));
  EXPECT_FALSE(plTesting::Exists("PlonFiles/a.txt"));
  EXPECT_FALSE(plTesting::Exists("PlonFiles/Makefile.plon"));
  EXPECT_TRUE(plTesting::Exists("PlonFiles/sub/b.txt"));
  EXPECT_TRUE(cm.DeleteCache((this->Work + "/nothing").c_str()));
}

// ---- Entries ----------------------------------------------------------------------------

TEST_F(CacheTest, AddCacheEntryRules)
{
  CM cm(nullptr);
  struct Case
  {
    const char* value;
    CM::CacheEntryType type;
    const char* stored;
  };
  const Case cases[] = {
    { "a;;b", CM::PATH, "a;b" },
    { "c:\\dir\\sub", CM::PATH, "c:/dir/sub" },
    { "x\\y;;z\\w;", CM::FILEPATH, "x/y;z/w" },
    { "/a//b", CM::FILEPATH, "/a/b" },
    { "x\\y;;z", CM::STRING, "x\\y;;z" },
  };
  for (Case const& c : cases) {
    cm.AddCacheEntry("P", c.value, "h", c.type);
    EXPECT_EQ(c.stored, Str(cm.GetCacheValue("P"))) << c.value;
  }

  // A null value keeps the entry uninitialized: seen by GetCacheEntry and PrintCache only.
  cm.AddCacheEntry("U", nullptr, nullptr, CM::STRING);
  ASSERT_NE(nullptr, cm.GetCacheEntry("U"));
  EXPECT_EQ(nullptr, cm.GetCacheValue("U"));
  EXPECT_EQ("(This variable does not exist and should not be used)", Str(Help(cm, "U")));
  // A later null value empties an initialized entry but leaves it initialized; properties stay.
  cm.GetCacheIterator("P").SetProperty("ADVANCED", "1");
  cm.AddCacheEntry("P", nullptr, "new help", CM::BOOL);
  EXPECT_EQ("", Str(cm.GetCacheValue("P")));
  EXPECT_EQ(CM::BOOL, cm.GetCacheEntry("P")->Type);
  EXPECT_EQ("new help", Str(Help(cm, "P")));
  EXPECT_EQ("1", Str(cm.GetCacheIterator("P").GetProperty("ADVANCED")));

  cm.AddCacheEntry("I", "i", "h", CM::INTERNAL);
  std::ostringstream os;
  cm.PrintCache(os);
  EXPECT_EQ("=================================================\n"
            "PlonCache Contents:\n"
            "P = \n"
            "U = \n"
            "\n"
            "\n"
            "To change values in the PlonCache, \n"
            "edit PlonCache.txt in your output directory.\n"
            "=================================================\n",
            os.str());

  ASSERT_TRUE(cm.SaveCache(this->Work.c_str()));
  EXPECT_EQ(std::string::npos, ReadFile("PlonCache.txt").find("\nU:"));

  cm.RemoveCacheEntry("P");
  cm.RemoveCacheEntry("P");
  cm.RemoveCacheEntry(nullptr);
  EXPECT_EQ(nullptr, cm.GetCacheEntry("P"));
  EXPECT_EQ(nullptr, cm.GetCacheEntry(nullptr));
  EXPECT_EQ(nullptr, cm.GetCacheValue(nullptr));
}

TEST(CacheEntryProperties, TypeAndValueAreViews)
{
  CM cm(nullptr);
  cm.AddCacheEntry("E", "v", "h", CM::BOOL);
  CM::CacheEntry* e = cm.GetCacheEntry("E");
  EXPECT_STREQ("BOOL", e->GetProperty("TYPE"));
  EXPECT_STREQ("v", e->GetProperty("VALUE"));
  EXPECT_EQ(nullptr, e->GetProperty("NOPE"));

  struct Case
  {
    bool append;
    const char* name;
    const char* value;
    const char* type;
    const char* stored; // VALUE, or the property
  };
  const Case cases[] = {
    { false, "TYPE", "PATH", "PATH", "v" },    { false, "TYPE", nullptr, "STRING", "v" },
    { true, "TYPE", "bogus", "STRING", "v" },  { true, "VALUE", "w", "STRING", "v;w" },
    { true, "VALUE", "", "STRING", "v;w" },    { true, "VALUE", nullptr, "STRING", "v;w" },
    { false, "VALUE", nullptr, "STRING", "" }, { true, "VALUE", "x", "STRING", "x" },
    { false, "VALUE", "y", "STRING", "y" },
  };
  for (Case const& c : cases) {
    if (c.append) {
      e->AppendProperty(c.name, c.value);
    } else {
      e->SetProperty(c.name, c.value);
    }
    EXPECT_STREQ(c.type, e->GetProperty("TYPE")) << c.name << " " << Str(c.value);
    EXPECT_EQ(c.stored, e->Value) << c.name << " " << Str(c.value);
  }
  // VALUE does not make an entry initialized.
  cm.AddCacheEntry("U", nullptr, "h", CM::STRING);
  cm.GetCacheEntry("U")->SetProperty("VALUE", "set");
  EXPECT_EQ(nullptr, cm.GetCacheValue("U"));
  EXPECT_STREQ("set", cm.GetCacheEntry("U")->GetProperty("VALUE"));

  e->AppendProperty("STRINGS", "a");
  e->AppendProperty("STRINGS", "");
  e->AppendProperty("STRINGS", nullptr);
  e->AppendProperty("STRINGS", "b");
  EXPECT_STREQ("a;b", e->GetProperty("STRINGS"));
  e->SetProperty("STRINGS", nullptr);
  EXPECT_EQ(nullptr, e->GetProperty("STRINGS"));
}

TEST(CacheIterator, WalksInNameOrder)
{
  CM cm(nullptr);
  for (const char* name : { "b", "B", "a", "_", "aa", "A" }) {
    cm.AddCacheEntry(name, name, "h", CM::STRING);
  }
  std::string order;
  for (CM::CacheIterator it = cm.GetCacheIterator(); !it.IsAtEnd(); it.Next()) {
    order += std::string(it.GetName()) + ",";
  }
  EXPECT_EQ("A,B,_,a,aa,b,", order);

  CM::CacheIterator it = cm.GetCacheIterator("aa");
  ASSERT_FALSE(it.IsAtEnd());
  EXPECT_STREQ("aa", it.GetValue());
  // Adding entries keeps the cursor where it stands.
  cm.AddCacheEntry("ab", "x", "h", CM::STRING);
  it.Next();
  EXPECT_STREQ("ab", it.GetName());
  EXPECT_FALSE(it.Find("zz"));
  EXPECT_TRUE(it.IsAtEnd());
  it.Next();
  EXPECT_TRUE(it.IsAtEnd());
  // At the end every change is ignored and every property is absent.
  it.SetValue("v");
  it.SetProperty("ADVANCED", "1");
  it.AppendProperty("STRINGS", "1");
  EXPECT_EQ(nullptr, it.GetProperty("TYPE"));
  EXPECT_FALSE(it.PropertyExists("TYPE"));
  EXPECT_FALSE(it.GetPropertyAsBool("ADVANCED"));
  EXPECT_TRUE(cm.GetCacheIterator("missing").IsAtEnd());

  ASSERT_TRUE(it.Find("a"));
  it.SetProperty("ADVANCED", true);
  EXPECT_TRUE(it.GetPropertyAsBool("ADVANCED"));
  EXPECT_STREQ("ON", it.GetProperty("ADVANCED"));
  it.SetProperty("ADVANCED", false);
  EXPECT_STREQ("OFF", it.GetProperty("ADVANCED"));
  EXPECT_FALSE(it.GetPropertyAsBool("ADVANCED"));
  EXPECT_TRUE(it.PropertyExists("ADVANCED"));
  it.SetValue("yes");
  EXPECT_TRUE(it.GetValueAsBool());
  it.SetValue(nullptr);
  EXPECT_STREQ("", it.GetValue());
  EXPECT_FALSE(it.GetValueAsBool());

  cm.AddCacheEntry("u", nullptr, "h", CM::STRING);
  ASSERT_TRUE(it.Find("u"));
  it.SetValue("now");
  EXPECT_STREQ("now", cm.GetCacheValue("u"));
}

TEST_F(CacheTest, LookupsFollowRemovalsAndReloads)
{
  CM cm(nullptr);
  cm.AddCacheEntry("A", "1", "h", CM::STRING);
  cm.AddCacheEntry("B", "2", "h", CM::STRING);
  cm.RemoveCacheEntry("A");
  cm.RemoveCacheEntry("never");
  EXPECT_EQ(nullptr, cm.GetCacheValue("A"));
  EXPECT_EQ(nullptr, cm.GetCacheEntry("A"));
  EXPECT_TRUE(cm.GetCacheIterator("A").IsAtEnd());
  EXPECT_EQ(1u, cm.GetSize());
  cm.AddCacheEntry("A", "3", "h", CM::STRING);
  EXPECT_STREQ("3", cm.GetCacheValue("A"));
  EXPECT_EQ(2u, cm.GetSize());

  // A load starts from nothing: what the file lacks is gone, and an entry whose property line
  // comes first is found with its property.
  WriteFile("PlonCache.txt",
            "C-ADVANCED:INTERNAL=1\n"
            "C:STRING=c\n"
            "D:STRING=d\n");
  ASSERT_TRUE(cm.LoadCache(this->Work.c_str()));
  struct Case
  {
    const char* Name;
    const char* Value;
  };
  const Case cases[] = { { "A", nullptr }, { "B", nullptr }, { "C", "c" }, { "D", "d" } };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Str(c.Value), Str(cm.GetCacheValue(c.Name)));
    EXPECT_EQ(c.Value == nullptr, cm.GetCacheIterator(c.Name).IsAtEnd());
  }
  EXPECT_TRUE(cm.GetCacheIterator("C").GetPropertyAsBool("ADVANCED"));
  cm.RemoveCacheEntry("C");
  EXPECT_EQ(nullptr, cm.GetCacheEntry("C"));
  cm.AddCacheEntry("C", "again", "h", CM::STRING);
  EXPECT_STREQ("again", cm.GetCacheValue("C"));
  EXPECT_FALSE(cm.GetCacheIterator("C").PropertyExists("ADVANCED"));
}

TEST(CacheScale, TensOfThousandsOfEntries)
{
  CM cm(nullptr);
  const int n = 40000;
  for (int i = n - 1; i >= 0; --i) {
    std::string name = "VAR_" + std::to_string(i);
    cm.AddCacheEntry(name.c_str(), "v", "h", CM::STRING);
  }
  EXPECT_EQ(static_cast<std::size_t>(n), cm.GetSize());
  for (int i = 0; i < n; i += 997) {
    std::string name = "VAR_" + std::to_string(i);
    EXPECT_STREQ("v", cm.GetCacheValue(name.c_str()));
  }
}

// ---- Stamp checks -----------------------------------------------------------------------

// Standard output while the object lives.
class CaptureCout
{
public:
  CaptureCout()
    : Old(std::cout.rdbuf(this->Buffer.rdbuf()))
  {
  }
  ~CaptureCout() { std::cout.rdbuf(this->Old); }
  std::string Text() const { return this->Buffer.str(); }

private:
  std::ostringstream Buffer;
  std::streambuf* Old;
};

typedef CacheTest StampTest;

TEST_F(StampTest, StampFile)
{
  const char* stampLine = "# Plon generation timestamp file this directory.\n";
  {
    CaptureCout out;
    EXPECT_FALSE(plonCheckStampFile("s1"));
    EXPECT_EQ("Plon is re-running because s1 dependency file is missing.\n", out.Text());
  }

  // Only comments and empty lines: up to date, and the stamp is (re)written.
  WriteFile("s1.depend", "# comment\n\n#x\r\n");
  {
    CaptureCout out;
    EXPECT_TRUE(plonCheckStampFile("s1"));
    EXPECT_EQ("Plon does not need to re-run because s1 is up-to-date.\n", out.Text());
  }
  EXPECT_EQ(stampLine, ReadFile("s1"));

  WriteFile("in.txt", "x");
  WriteFile("s2", "old");
  WriteFile("s2.depend", "in.txt\r\n");
  struct Case
  {
    long dependTime;
    bool upToDate;
  };
  for (Case c : { Case{ 2000, true }, Case{ 1000, true }, Case{ 999, false } }) {
    plTesting::SetTimes("in.txt", 1000, 0, 1000, 0);
    plTesting::SetTimes("s2.depend", c.dependTime, 0, c.dependTime, 0);
    WriteFile("s2", "old");
    CaptureCout out;
    EXPECT_EQ(c.upToDate, plonCheckStampFile("s2")) << c.dependTime;
    if (c.upToDate) {
      EXPECT_EQ(stampLine, ReadFile("s2"));
    } else {
      EXPECT_EQ("old", ReadFile("s2"));
      EXPECT_EQ("Plon is re-running because s2 is out-of-date.\n"
                "  the file 'in.txt'\n"
                "  is newer than 's2.depend'\n"
                "  result='-1'\n",
                out.Text());
    }
  }

  WriteFile("s3.depend", "# inputs\nin.txt\nmissing.txt\n");
  plTesting::SetTimes("s3.depend", 5000, 0, 5000, 0);
  {
    CaptureCout out;
    EXPECT_FALSE(plonCheckStampFile("s3"));
    EXPECT_EQ("Plon is re-running because s3 is out-of-date.\n"
              "  the file 'missing.txt'\n"
              "  is newer than 's3.depend'\n"
              "  result='0'\n",
              out.Text());
  }
  EXPECT_FALSE(plTesting::Exists("s3"));
  EXPECT_EQ("", this->AllMessages());

  // A stamp that cannot be written is the one error of the checks.
  ASSERT_EQ(0, mkdir("s4", 0755));
  WriteFile("s4.depend", "");
  {
    CaptureCout out;
    EXPECT_FALSE(plonCheckStampFile("s4"));
    EXPECT_EQ("", out.Text());
  }
  ASSERT_EQ(1u, this->Messages.size());
  EXPECT_EQ("Plon Error: Cannot restore timestamp s4", this->Messages[0]);
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(StampTest, StampList)
{
  {
    CaptureCout out;
    EXPECT_FALSE(plonCheckStampList("generate.stamp.list"));
    EXPECT_EQ("Plon is re-running because generate.stamp.list is missing.\n", out.Text());
  }

  WriteFile("in.txt", "x");
  plTesting::SetTimes("in.txt", 1000, 0, 1000, 0);
  for (const char* s : { "a", "b", "c" }) {
    WriteFile(std::string(s) + ".depend", "in.txt\n");
    plTesting::SetTimes(std::string(s) + ".depend", 2000, 0, 2000, 0);
  }
  plTesting::SetTimes("b.depend", 500, 0, 500, 0);
  WriteFile("list", "a\nc\n");
  {
    CaptureCout out;
    EXPECT_TRUE(plonCheckStampList("list"));
    EXPECT_EQ("Plon does not need to re-run because a is up-to-date.\n"
              "Plon does not need to re-run because c is up-to-date.\n",
              out.Text());
  }
  // The first stamp out of date ends the walk: later stamps are not rewritten.
  WriteFile("list", "a\nb\nc\n");
  WriteFile("c", "old");
  {
    CaptureCout out;
    EXPECT_FALSE(plonCheckStampList("list"));
  }
  EXPECT_EQ("old", ReadFile("c"));
  // An empty line names the stamp "" whose dependency file is ".depend".
  WriteFile("list", "a\n\nc\n");
  {
    CaptureCout out;
    EXPECT_FALSE(plonCheckStampList("list"));
    EXPECT_NE(std::string::npos,
              out.Text().find("Plon is re-running because  dependency file is missing.\n"));
  }
  EXPECT_EQ("", this->AllMessages());
}

} // namespace
