/*
 * Checks where plSystemTools sends messages, errors and plain output, and which error flags it
 * leaves behind. Callbacks, flags and the disable switch are static, so the fixture clears them
 * before and after each test. With a callback set, RecordMessage or RecordOutput stores what
 * arrives through the client-data pointer; without one, CaptureFd diverts the standard descriptor
 * into a file that is read back. The last tests cover text helpers: registry references, quote
 * escaping and the comspec name.
 */
#include "plSystemTools.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Everything written to one standard descriptor while the object lives, through a file.
class CaptureFd
{
public:
  CaptureFd(int fd, FILE* stream)
    : Fd(fd)
    , Stream(stream)
  {
    // Text buffered before the capture must go to the old target; without this flush it would land
    // in the file.
    std::fflush(this->Stream);
    // Keeps a second descriptor for the old target, since dup2 below closes what fd refers to.
    this->Saved = dup(fd);
    int out = open("captured.txt", O_RDWR | O_CREAT | O_TRUNC, 0600);
    dup2(out, fd);
    close(out);
  }
  ~CaptureFd() { this->Restore(); }

  std::string Text()
  {
    // Ends the capture first, which also flushes the stream into the file. Output written after
    // this call is no longer captured; a second call reads the same file again.
    this->Restore();
    std::string text;
    FILE* f = std::fopen("captured.txt", "rb");
    if (!f) {
      return "<no capture>";
    }
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
      // Appending by count keeps NUL bytes, which the Stdout tests depend on.
      text.append(buf, n);
    }
    std::fclose(f);
    return text;
  }

private:
  void Restore()
  {
    // Saved doubles as the "still capturing" mark: once it is -1 a further call does nothing, so
    // the destructor may follow Text().
    if (this->Saved >= 0) {
      // Must come before dup2, or text still buffered would go to the restored target instead of
      // the file.
      std::fflush(this->Stream);
      dup2(this->Saved, this->Fd);
      close(this->Saved);
      this->Saved = -1;
    }
  }

  int Fd;
  FILE* Stream;
  int Saved = -1;
};

struct Received
{
  std::string Text;
  std::string Title;
  // Title stores "" for a null title, so this flag is what tells null from an empty title.
  bool TitleWasNull = false;
  int Calls = 0;
  // Set by a test before the message, to make the callback raise its disable argument.
  bool DisableAfter = false;
};

void RecordMessage(const char* m, const char* title, bool& disable, void* cd)
{
  Received* r = static_cast<Received*>(cd);
  ++r->Calls;
  r->Text = m;
  r->TitleWasNull = title == nullptr;
  r->Title = title ? title : "";
  if (r->DisableAfter) {
    disable = true;
  }
}

void RecordOutput(const char* s, int length, void* cd)
{
  // Builds each entry from pointer and length, not up to a NUL, so every call adds one entry with
  // its exact bytes, even an empty one.
  static_cast<std::vector<std::string>*>(cd)->emplace_back(s, static_cast<size_t>(length));
}

class plSystemToolsMessages : public ::testing::Test
{
protected:
  void SetUp() override { this->Clear(); }
  void TearDown() override { this->Clear(); }
  // Runs in TearDown too, because the callbacks may point at Got or at a vector local to the test,
  // which must not be used once they are gone.
  void Clear()
  {
    plSystemTools::SetErrorCallback(nullptr, nullptr);
    plSystemTools::SetStdoutCallback(nullptr, nullptr);
    plSystemTools::s_DisableMessages = false;
    plSystemTools::ResetErrorOccuredFlag();
  }
  // The callback holds the address of Got, so a test may assign a new value to Got without
  // registering again.
  void Listen() { plSystemTools::SetErrorCallback(RecordMessage, &this->Got); }

  Received Got;
};

TEST_F(plSystemToolsMessages, ErrorJoinsNonNullPartsAfterThePrefix)
{
  struct Case
  {
    const char* Parts[4];
    const char* Expected;
  };
  const Case cases[] = {
    { { "a", nullptr, "b", nullptr }, "Plon Error: ab" },
    { { nullptr, nullptr, nullptr, nullptr }, "Plon Error: " },
    { { "one", " two", " three", " four" }, "Plon Error: one two three four" },
    { { nullptr, nullptr, nullptr, "last" }, "Plon Error: last" },
    { { "", "x", "", "" }, "Plon Error: x" },
  };
  this->Listen();
  for (const Case& c : cases) {
    // The flag and the record would otherwise keep the values of the row before, and a row that
    // set nothing could pass.
    plSystemTools::ResetErrorOccuredFlag();
    this->Got = Received();
    plSystemTools::Error(c.Parts[0], c.Parts[1], c.Parts[2], c.Parts[3]);
    EXPECT_EQ(1, this->Got.Calls) << c.Expected;
    EXPECT_EQ(c.Expected, this->Got.Text);
    EXPECT_EQ("Error", this->Got.Title);
    EXPECT_TRUE(plSystemTools::s_ErrorOccured) << c.Expected;
    EXPECT_FALSE(plSystemTools::s_FatalErrorOccured) << c.Expected;
  }
}

TEST_F(plSystemToolsMessages, MessageHandsTitleAndClientDataToTheCallback)
{
  this->Listen();
  plSystemTools::Message("careful", "Warning");
  EXPECT_EQ("careful", this->Got.Text);
  EXPECT_EQ("Warning", this->Got.Title);
  plSystemTools::Message("plain");
  EXPECT_EQ("plain", this->Got.Text);
  EXPECT_TRUE(this->Got.TitleWasNull);
  EXPECT_EQ(2, this->Got.Calls);
  // A message is not an error.
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(plSystemToolsMessages, DisabledMessagesAreSilentButErrorStillSetsTheFlag)
{
  this->Listen();
  plSystemTools::s_DisableMessages = true;
  plSystemTools::Message("hidden", "Warning");
  plSystemTools::Error("hidden too");
  EXPECT_EQ(0, this->Got.Calls);
  EXPECT_TRUE(plSystemTools::s_ErrorOccured);

  // Without a callback nothing reaches standard error either.
  plSystemTools::SetErrorCallback(nullptr, nullptr);
  {
    // A block of its own limits the capture, so the descriptor is back in place before the test
    // goes on.
    CaptureFd err(2, stderr);
    plSystemTools::Message("hidden", "Warning");
    plSystemTools::Error("hidden");
    EXPECT_EQ("", err.Text());
  }

  std::vector<std::string> out;
  plSystemTools::SetStdoutCallback(RecordOutput, &out);
  plSystemTools::Stdout("still shown");
  ASSERT_EQ(1u, out.size());
  EXPECT_EQ("still shown", out[0]);
}

TEST_F(plSystemToolsMessages, CallbackMaySilenceEveryLaterMessage)
{
  // RecordMessage raises disable during the first message. The later Message and Error then never
  // reach it, so Calls stays 1, yet Error still sets its flag.
  this->Got.DisableAfter = true;
  this->Listen();
  plSystemTools::Message("first", "Warning");
  EXPECT_TRUE(plSystemTools::s_DisableMessages);
  plSystemTools::Message("second");
  plSystemTools::Error("third");
  EXPECT_EQ(1, this->Got.Calls);
  EXPECT_EQ("first", this->Got.Text);
  EXPECT_TRUE(plSystemTools::s_ErrorOccured);
}

TEST_F(plSystemToolsMessages, WithoutCallbackMessageGoesToStandardErrorWithoutTitle)
{
  std::string text;
  {
    CaptureFd err(2, stderr);
    plSystemTools::Message("x", "Warning");
    plSystemTools::Error("bad ", "thing");
    text = err.Text();
  }
  // Each message gets one line end, and the title "Warning" does not appear.
  EXPECT_EQ("x\nPlon Error: bad thing\n", text);
  EXPECT_TRUE(plSystemTools::s_ErrorOccured);
}

TEST_F(plSystemToolsMessages, RemovingTheCallbackRestoresStandardError)
{
  this->Listen();
  plSystemTools::Message("to callback");
  plSystemTools::SetErrorCallback(nullptr, nullptr);
  std::string text;
  {
    CaptureFd err(2, stderr);
    plSystemTools::Message("to stderr");
    text = err.Text();
  }
  EXPECT_EQ("to stderr\n", text);
  EXPECT_EQ(1, this->Got.Calls);
  EXPECT_EQ("to callback", this->Got.Text);
}

TEST_F(plSystemToolsMessages, StdoutPassesExactBytesToTheCallback)
{
  std::vector<std::string> out;
  plSystemTools::SetStdoutCallback(RecordOutput, &out);
  // Five bytes are available but the length is 3, so the callback must get a, NUL, b: neither cut
  // at the NUL nor run on to c.
  const char withNul[] = { 'a', '\0', 'b', 'c', 'd' };
  plSystemTools::Stdout(withNul, 3);
  plSystemTools::Stdout("line\n");
  plSystemTools::Stdout("");
  ASSERT_EQ(3u, out.size());
  EXPECT_EQ(std::string("a\0b", 3), out[0]);
  EXPECT_EQ("line\n", out[1]);
  EXPECT_EQ("", out[2]);
}

TEST_F(plSystemToolsMessages, StdoutWithoutCallbackWritesUnformattedWithoutLineEnd)
{
  std::string text;
  {
    CaptureFd out(1, stdout);
    plSystemTools::Stdout("100%s ");
    plSystemTools::Stdout("x\0y-not-this", 3);
    text = out.Text();
  }
  // Six bytes of "100%s " and three of x, NUL, y make 9. The percent sign must come out unchanged.
  EXPECT_EQ(std::string("100%s x\0y", 9), text);
}

TEST_F(plSystemToolsMessages, StdoutIsNotAMessage)
{
  this->Listen();
  std::vector<std::string> out;
  plSystemTools::SetStdoutCallback(RecordOutput, &out);
  plSystemTools::Stdout("data");
  EXPECT_EQ(0, this->Got.Calls);
  EXPECT_EQ(1u, out.size());
}

TEST_F(plSystemToolsMessages, ErrorStateIsEitherFlagAndIsClearedTogether)
{
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
  plSystemTools::SetFatalErrorOccured();
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());
  // Setting the fatal flag leaves the ordinary one alone, although GetErrorOccuredFlag reports
  // true for either.
  EXPECT_FALSE(plSystemTools::s_ErrorOccured);
  plSystemTools::SetErrorOccured();
  plSystemTools::ResetErrorOccuredFlag();
  EXPECT_FALSE(plSystemTools::s_ErrorOccured);
  EXPECT_FALSE(plSystemTools::s_FatalErrorOccured);
  EXPECT_FALSE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(plSystemToolsMessages, ReportLastSystemErrorNamesTheReason)
{
  this->Listen();
  int fd = open("no-such-file", O_RDONLY);
  ASSERT_EQ(-1, fd);
  // The expected text is built from ENOENT, so errno must still hold it right before the report.
  ASSERT_EQ(ENOENT, errno);
  plSystemTools::ReportLastSystemError("Cannot open");
  EXPECT_EQ(std::string("Plon Error: Cannot open: System Error: ") + std::strerror(ENOENT),
            this->Got.Text);
  EXPECT_EQ("Error", this->Got.Title);
  EXPECT_TRUE(plSystemTools::s_ErrorOccured);
}

TEST_F(plSystemToolsMessages, RegistryReferencesBecomeSlashRegistry)
{
  struct Case
  {
    const char* In;
    const char* Out;
  };
  // The whole bracket is replaced, including a semicolon and value name inside it. Text without a
  // closing bracket, or whose bracket does not start with HKEY, stays as it is.
  const Case cases[] = {
    { "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kit;InstallDir]/include", "/registry/include" },
    { "[HKEY_CURRENT_USER\\A]/x;[HKEY_LOCAL_MACHINE\\B]/y", "/registry/x;/registry/y" },
    { "[HKEY_A]/one [HKEY_A]/two", "/registry/one /registry/two" },
    { "/usr/include", "/usr/include" },
    { "[NOTHKEY\\x]/a", "[NOTHKEY\\x]/a" },
    { "[HKEY_unclosed/a", "[HKEY_unclosed/a" },
    { "", "" },
  };
  for (const Case& c : cases) {
    std::string text = c.In;
    plSystemTools::ExpandRegistryValues(text);
    EXPECT_EQ(c.Out, text) << c.In;
  }
}

TEST_F(plSystemToolsMessages, EscapeQuotesPutsABackslashBeforeEachDoubleQuote)
{
  EXPECT_EQ("say \\\"hi\\\"", plSystemTools::EscapeQuotes("say \"hi\""));
  EXPECT_EQ("no quotes 'here' \\n", plSystemTools::EscapeQuotes("no quotes 'here' \\n"));
  EXPECT_EQ("\\\"", plSystemTools::EscapeQuotes("\""));
  EXPECT_EQ("", plSystemTools::EscapeQuotes(""));
}

TEST_F(plSystemToolsMessages, ComspecSubstituteKeepsOldNameForNull)
{
  EXPECT_STREQ("command.com", plSystemTools::GetWindows9xComspecSubstitute());
  plSystemTools::SetWindows9xComspecSubstitute(nullptr);
  EXPECT_STREQ("command.com", plSystemTools::GetWindows9xComspecSubstitute());
  plSystemTools::SetWindows9xComspecSubstitute("cmd.exe");
  EXPECT_STREQ("cmd.exe", plSystemTools::GetWindows9xComspecSubstitute());
  plSystemTools::SetWindows9xComspecSubstitute(nullptr);
  EXPECT_STREQ("cmd.exe", plSystemTools::GetWindows9xComspecSubstitute());
  // Clear() does not touch this setting, so the test puts back the name that its first check
  // expects.
  plSystemTools::SetWindows9xComspecSubstitute("command.com");
}

} // namespace
