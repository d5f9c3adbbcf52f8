// Tests of variable references in strings as a directory expands them: the early return, the
// @ONLY form of configured files, the mode options, bad references under PLP0010 and the
// removal of references.
#include "plMakefile.h"

#include "plPolicies.h"
#include "plSystemTools.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using plTesting::Folded;

class ExpandTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    plSystemTools::ResetErrorOccuredFlag();
    this->Mf.AddDefinition("X", "xval");
    this->Mf.AddDefinition("Q", "say \"hi\"");
    this->Mf.AddDefinition("a", "A");
    this->Mf.AddDefinition("c", "C");
  }
  void TearDown() override { plSystemTools::ResetErrorOccuredFlag(); }

  // The configured-text option set, with the @ONLY switch and escapeQuotes as given.
  std::string AtOnly(std::string s, bool escapeQuotes = false)
  {
    this->Mf.ExpandVariablesInString(s, escapeQuotes, true, true, 0, -1, true, true);
    return s;
  }

  plMakefile Mf;
  plTesting::MessageLog Log;
};

TEST_F(ExpandTest, TextWithoutMarkersIsReturnedUntouched)
{
  std::string s = "plain text; with {braces} and \"quotes\"";
  const char* r = this->Mf.ExpandVariablesInString(s, false, false, true, 0, -1, false, false);
  EXPECT_EQ(s.c_str(), r);
  EXPECT_EQ("plain text; with {braces} and \"quotes\"", s);
  // Even @ONLY with options it does not accept raises nothing when there is nothing to do.
  EXPECT_TRUE(this->Log.Messages.empty());
  std::string empty;
  EXPECT_STREQ("", this->Mf.ExpandVariablesInString(empty));
}

TEST_F(ExpandTest, AtOnlyReplacesOnlyAtReferences)
{
  struct Case
  {
    const char* In;
    const char* Out;
  } const cases[] = {
    { "${X} @X@", "${X} xval" },
    { "${U} [@U@]", "${U} []" },
    { "$ENV{HOME} $CACHE{X} \\n @X@", "$ENV{HOME} $CACHE{X} \\n xval" },
    { "@@ and @ @", "@@ and @ @" },
    // In a run of four at signs the first and third letters are references.
    { "@a@b@c@", "AbC" },
    { "mail me@host.org", "mail me@host.org" },
    { "@X@@X@", "xvalxval" },
  };
  for (Case const& c : cases) {
    EXPECT_EQ(c.Out, this->AtOnly(c.In)) << c.In;
  }
  EXPECT_TRUE(this->Log.Messages.empty()) << this->Log.All();
}

TEST_F(ExpandTest, AtOnlyEscapesQuotesWhenAsked)
{
  EXPECT_EQ("v=say \\\"hi\\\";", this->AtOnly("v=@Q@;", true));
  EXPECT_EQ("v=say \"hi\";", this->AtOnly("v=@Q@;", false));
}

TEST_F(ExpandTest, AtOnlyWithEscapesIsAnInternalErrorButStillExpands)
{
  std::string s = "@X@ ${X}";
  this->Mf.ExpandVariablesInString(s, false, false, true, 0, -1, true, true);
  EXPECT_EQ("xval ${X}", s);
  ASSERT_EQ(1u, this->Log.Messages.size());
  EXPECT_NE(std::string::npos, this->Log.All().find("Plon Internal Error (please report a bug)"));
  EXPECT_NE(std::string::npos,
            this->Log.All().find("ExpandVariablesInString @ONLY called on something with "
                                 "escapes."));
}

TEST_F(ExpandTest, AtReferencesFollowRemoveEmptyAndReplaceAt)
{
  struct Case
  {
    const char* In;
    bool RemoveEmpty;
    bool ReplaceAt;
    const char* Out;
  } const cases[] = {
    { "<@U@>", false, true, "<@U@>" },    { "<@U@>", true, true, "<>" },
    { "<@X@>", false, true, "<xval>" },   { "<@X@>", false, false, "<@X@>" },
    { "<${X}>", false, false, "<xval>" }, { "<${U}>", false, true, "<>" },
  };
  for (Case const& c : cases) {
    std::string s = c.In;
    this->Mf.ExpandVariablesInString(s, false, false, false, 0, -1, c.RemoveEmpty, c.ReplaceAt);
    EXPECT_EQ(c.Out, s) << c.In << " removeEmpty=" << c.RemoveEmpty << " replaceAt=" << c.ReplaceAt;
  }
  EXPECT_TRUE(this->Log.Messages.empty()) << this->Log.All();
}

TEST_F(ExpandTest, CommandArgumentFormExpandsAndEscapesQuotesOnlyWhenAsked)
{
  std::string s = "${Q}";
  this->Mf.ExpandVariablesInString(s, true, true, false, 0, -1, false, true);
  EXPECT_EQ("say \\\"hi\\\"", s);
  s = "${Q}";
  this->Mf.ExpandVariablesInString(s);
  EXPECT_EQ("say \"hi\"", s);
}

// The unexpanded text, the position and the parser's complaint, as every bad reference
// report starts.
std::string SyntaxErrorHead(const char* file, long long line, const char* text)
{
  std::string m = "Syntax error in plon code ";
  if (file && line > 0) {
    m += "at\n  ";
    m += file;
    m += ":" + std::to_string(line) + "\n";
  }
  m += "when parsing string\n  ";
  m += text;
  m += "\n";
  return m;
}

TEST_F(ExpandTest, BadReferenceFollowsPLP0010)
{
  plPolicies table;
  struct Case
  {
    plPolicies::PolicyStatus Status;
    const char* Heading;
    std::string Tail;
    bool Fatal;
  } const cases[] = {
    { plPolicies::OLD, "Plon Warning (dev)", "", false },
    { plPolicies::WARN, "Plon Warning (dev)", table.GetPolicyWarning(plPolicies::PLP0010), false },
    { plPolicies::NEW, "Plon Error", "", true },
  };
  for (Case const& c : cases) {
    plSystemTools::ResetErrorOccuredFlag();
    this->Log.Clear();
    plMakefile mf;
    mf.SetPolicy(plPolicies::PLP0010, c.Status);
    std::string s = "a ${FOO b";
    mf.ExpandVariablesInString(s, false, false, false, "/src/PlonLists.txt", 7, false, true);

    // The command goes on with the text as written.
    EXPECT_EQ("a ${FOO b", s);
    ASSERT_EQ(1u, this->Log.Messages.size()) << c.Status;
    std::string msg = this->Log.Messages[0];
    EXPECT_EQ(0u, msg.find(c.Heading)) << msg;
    std::string head = Folded(SyntaxErrorHead("/src/PlonLists.txt", 7, "a ${FOO b"));
    std::string::size_type at = Folded(msg).find(head);
    ASSERT_NE(std::string::npos, at) << msg;
    // The parser's own complaint follows the text; then, under WARN, the policy's text.
    EXPECT_NE(std::string::npos, Folded(msg).find(Folded(c.Tail), at + head.size())) << msg;
    if (c.Status == plPolicies::OLD || c.Status == plPolicies::NEW) {
      EXPECT_EQ(std::string::npos, msg.find("PLP0010")) << msg;
    }
    EXPECT_EQ(c.Fatal, plSystemTools::GetFatalErrorOccured()) << c.Status;
    EXPECT_EQ(c.Fatal, plSystemTools::GetErrorOccuredFlag()) << c.Status;
  }
}

TEST_F(ExpandTest, BadReferenceUnderRequiredPolicyQuotesTheRequirement)
{
  // No release makes PLP0010 required; a directory can still carry the status when a
  // policy scope preset by a recorder holds it.
  plMakefile::PolicyMap pm;
  pm[plPolicies::PLP0010] = plPolicies::REQUIRED_IF_USED;
  this->Mf.PushPolicy(false, std::make_shared<const plMakefile::PolicyMap>(pm));
  std::string s = "${FOO";
  this->Mf.ExpandVariablesInString(s, false, false, false, 0, -1, false, true);
  this->Mf.PopPolicy();

  plPolicies table;
  std::string msg = this->Log.All();
  EXPECT_EQ(0u, msg.find("Plon Error")) << msg;
  // Without a position the report names no file.
  EXPECT_NE(std::string::npos, Folded(msg).find(Folded(SyntaxErrorHead(0, -1, "${FOO"))));
  EXPECT_EQ(std::string::npos, msg.find(" at\n"));
  EXPECT_NE(std::string::npos,
            Folded(msg).find(Folded(table.GetRequiredPolicyError(plPolicies::PLP0010))));
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());
  EXPECT_EQ("${FOO", s);
}

TEST_F(ExpandTest, UnsupportedDollarFormIsFatalWhateverThePolicy)
{
  this->Mf.SetPolicy(plPolicies::PLP0010, plPolicies::OLD);
  std::string s = "$FOO{bar}";
  this->Mf.ExpandVariablesInString(s, false, false, false, "/src/x.plon", 3, false, true);
  EXPECT_EQ("$FOO{bar}", s);
  std::string msg = this->Log.All();
  EXPECT_EQ(0u, msg.find("Plon Error")) << msg;
  EXPECT_NE(std::string::npos,
            Folded(msg).find(Folded(SyntaxErrorHead("/src/x.plon", 3, "$FOO{bar}") +
                                    "Syntax $FOO{} is not supported.  "
                                    "Only ${}, $ENV{}, and $CACHE{} are allowed.")))
    << msg;
  // Reported as an error, but it is the policy that stops the run, and OLD does not.
  EXPECT_FALSE(plSystemTools::GetFatalErrorOccured());
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
}

TEST_F(ExpandTest, LineZeroOrNoFileNamesNoPosition)
{
  this->Mf.SetPolicy(plPolicies::PLP0010, plPolicies::OLD);
  std::string s = "${FOO";
  this->Mf.ExpandVariablesInString(s, false, false, false, "/src/x.plon", 0, false, true);
  EXPECT_EQ(std::string::npos, this->Log.All().find("/src/x.plon:0")) << this->Log.All();
  EXPECT_NE(std::string::npos, this->Log.All().find("Syntax error in plon code when parsing"))
    << this->Log.All();
}

TEST_F(ExpandTest, RemoveVariablesInString)
{
  struct Case
  {
    const char* In;
    bool AtOnly;
    const char* Out;
  } const cases[] = {
    { "a${x${y}}b@z@c$ENV{HOME}d", false, "abcd" },
    { "a${x${y}}b@z@c$ENV{HOME}d", true, "a${x${y}}bc$ENV{HOME}d" },
    { "${}@@$ENV{}", false, "" },
    { "plain", false, "plain" },
    { "${not-a-name}", false, "${not-a-name}" },
  };
  for (Case const& c : cases) {
    std::string s = c.In;
    this->Mf.RemoveVariablesInString(s, c.AtOnly);
    EXPECT_EQ(c.Out, s) << c.In << " atOnly=" << c.AtOnly;
  }
}

} // namespace
