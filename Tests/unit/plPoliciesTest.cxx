/*
 * Checks the policy table of plPolicies against literal values and then its effect on a directory.
 * The first tests query a plPolicies object for ids, texts and documentation, and try to add
 * records to it. The fixture tests pass version strings to ApplyPolicyVersion and read the outcome
 * from the plMakefile, where the settings land, with PLON_POLICY_DEFAULT_ variables supplying
 * defaults. Messages arrive through a single global callback, so a MessageCapture has to exist
 * before the call it observes, and two of them must not overlap.
 */
#include "plPolicies.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using PID = plPolicies::PolicyID;

// Indexed by policy number: entry 10 is the text expected for PLP0010. A new built-in policy needs
// an entry here and in Introduced, and the literal 18 in the tests has to grow with it.
const char* const ShortDescriptions[] = {
  "A minimum required Plon version must be specified.",
  "PLON_BACKWARDS_COMPATIBILITY should no longer be used.",
  "Logical target names must be globally unique.",
  "Libraries linked via full path no longer produce linker search paths.",
  "Libraries linked may not have leading or trailing whitespace.",
  "Preprocessor definition values are now escaped automatically.",
  "Installing MACOSX_BUNDLE targets requires a BUNDLE DESTINATION.",
  "list command no longer ignores empty elements.",
  "Libraries linked by full-path must have a valid library file name.",
  "FILE GLOB_RECURSE calls should not follow symlinks by default.",
  "Bad variable reference syntax is an error.",
  "Included scripts do automatic plon_policy PUSH and POP.",
  "if() recognizes numbers and boolean constants.",
  "Duplicate binary directories are not allowed.",
  "Input directories must have PlonLists.txt.",
  "link_directories() treats paths relative to the source dir.",
  "target_link_libraries() reports error if only argument is not a target.",
  "Prefer files from the Plon module directory when including from there.",
};

// Runs parallel to ShortDescriptions in rising version order, which lets a version be described by
// a count of leading policies: 2.6.0 stands at indexes 0 to 7, so requesting it covers 8 policies,
// and 2.6.1 at index 8 raises that to 9.
const char* const Introduced[] = { "2.6.0", "2.6.0", "2.6.0", "2.6.0", "2.6.0", "2.6.0",
                                   "2.6.0", "2.6.0", "2.6.1", "2.6.2", "2.6.3", "2.6.3",
                                   "2.8.0", "2.8.0", "2.8.0", "2.8.1", "2.8.3", "2.8.4" };

std::string IdString(int i)
{
  char buf[16];
  std::snprintf(buf, sizeof buf, "PLP%04d", i);
  return buf;
}

// Message text with every run of blanks and line breaks made one blank, so that texts
// wrapped for display compare with the unwrapped text.
std::string Squeeze(const std::string& s)
{
  std::string out;
  bool blank = false;
  for (char c : s) {
    // std::isspace is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes above 127, hence the cast.
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = true;
      continue;
    }
    // The blank is written only when a visible character follows and the output is not empty, so
    // blanks at both ends vanish instead of becoming one blank.
    if (blank && !out.empty()) {
      out += ' ';
    }
    blank = false;
    out += c;
  }
  return out;
}

// Collects what goes through plSystemTools::Message and resets the error flags.
class MessageCapture
{
public:
  // The flag is cleared first so that it later reflects messages from this object's lifetime and
  // not from an earlier test. The callback receives this object's address, which has to stay valid
  // until the destructor has run.
  MessageCapture()
  {
    plSystemTools::ResetErrorOccuredFlag();
    plSystemTools::SetErrorCallback(&MessageCapture::Receive, this);
  }
  // Unhooks the callback before the object goes away, since a later message would otherwise be
  // written through a dangling pointer. No previous callback is restored, so an outer capture
  // would stop receiving once an inner one ends.
  ~MessageCapture()
  {
    plSystemTools::SetErrorCallback(nullptr);
    plSystemTools::ResetErrorOccuredFlag();
  }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  std::string All() const
  {
    std::string all;
    for (auto const& m : this->Messages) {
      all += m + "\n";
    }
    return all;
  }
  bool Contains(const std::string& text) const
  {
    // Both sides are squeezed, so a sentence broken over several lines for display still matches.
    return Squeeze(this->All()).find(Squeeze(text)) != std::string::npos;
  }

  std::vector<std::string> Messages;

private:
  // Static because the callback is a plain function with a data pointer, here the this from the
  // constructor. A null message is stored as an empty string and so still counts in
  // Messages.size().
  static void Receive(const char* message, const char*, bool&, void* data)
  {
    static_cast<MessageCapture*>(data)->Messages.push_back(message ? message : "");
  }
};

TEST(plPolicies, TableIdsTextsAndDefaults)
{
  plPolicies p;
  // An assertion rather than an expectation, because the loop below uses one index for docs and
  // two arrays of 18 entries.
  ASSERT_EQ(static_cast<int>(plPolicies::PLPCOUNT), 18);
  std::vector<plDocumentationEntry> docs;
  p.GetDocumentation(docs);
  ASSERT_EQ(docs.size(), 18u);
  for (int i = 0; i < 18; ++i) {
    PID const id = static_cast<PID>(i);
    std::string const ids = IdString(i);
    EXPECT_EQ(p.GetPolicyIDString(id), ids);
    EXPECT_EQ(p.GetPolicyStatus(id), plPolicies::WARN) << ids;
    PID found = plPolicies::PLPCOUNT;
    EXPECT_TRUE(p.GetPolicyID(ids.c_str(), found)) << ids;
    EXPECT_EQ(found, id);

    EXPECT_EQ(docs[i].Name, ids);
    EXPECT_EQ(docs[i].Brief, ShortDescriptions[i]);
    std::string const introduced =
      std::string("\nThis policy was introduced in Plon version ") + Introduced[i] + ".";
    EXPECT_NE(docs[i].Full.find(introduced), std::string::npos) << ids;
    // A position above 0 means that some text precedes the sentence. npos is also above 0, so this
    // check says nothing without the one before it.
    EXPECT_GT(docs[i].Full.find(introduced), 0u) << ids << ": long text first";
  }
}

TEST(plPolicies, LookupsOutsideTheTable)
{
  plPolicies p;
  PID pid = plPolicies::PLP0003;
  // The match is exact: lower case, missing padding zeros and a leading blank are refused, as is
  // PLP0018, the number just after the last id.
  for (const char* bad : { "plp0010", "", "PLP10", "PLP0018", " PLP0010" }) {
    EXPECT_FALSE(p.GetPolicyID(bad, pid)) << bad;
  }
  EXPECT_FALSE(p.GetPolicyID(nullptr, pid));
  EXPECT_EQ(pid, plPolicies::PLP0003) << "a failed lookup leaves the id alone";
  ASSERT_TRUE(p.GetPolicyID("PLP0010", pid));
  EXPECT_EQ(static_cast<int>(pid), 10);

  // 18 is PLPCOUNT, the first value behind the table. An unknown number gets an empty id but the
  // status WARN, so the status alone does not tell it from a real policy.
  for (int bad : { 18, 99, -1 }) {
    EXPECT_EQ(p.GetPolicyIDString(static_cast<PID>(bad)), "") << bad;
    EXPECT_EQ(p.GetPolicyStatus(static_cast<PID>(bad)), plPolicies::WARN) << bad;
  }

  EXPECT_STREQ(plPolicies::PolicyStatusNames[plPolicies::OLD], "OLD");
  EXPECT_STREQ(plPolicies::PolicyStatusNames[plPolicies::WARN], "WARN");
  EXPECT_STREQ(plPolicies::PolicyStatusNames[plPolicies::NEW], "NEW");
  EXPECT_STREQ(plPolicies::PolicyStatusNames[plPolicies::REQUIRED_IF_USED], "REQUIRED_IF_USED");
  EXPECT_STREQ(plPolicies::PolicyStatusNames[plPolicies::REQUIRED_ALWAYS], "REQUIRED_ALWAYS");
}

TEST(plPolicies, DiagnosticTexts)
{
  plPolicies p;
  EXPECT_EQ(p.GetPolicyWarning(plPolicies::PLP0010),
            "Policy PLP0010 is not set: Bad variable reference syntax is an error.  "
            "Run \"plon --help-policy PLP0010\" for policy details.  Use the plon_policy "
            "command to set the policy and suppress this warning.");
  EXPECT_EQ(p.GetRequiredPolicyError(plPolicies::PLP0017),
            "Policy PLP0017 is not set to NEW: Prefer files from the Plon module directory "
            "when including from there.  Run \"plon --help-policy PLP0017\" for policy "
            "details.  Plon now requires this policy to be set to NEW by the project.  The "
            "policy may be set explicitly using the code\n"
            "  plon_policy(SET PLP0017 NEW)\n"
            "or by upgrading all policies with the code\n"
            "  plon_policy(VERSION 2.8.4) # or later\n"
            "Run \"plon --help-command plon_policy\" for more information.");
  // The version in the middle is that of the policy, not of the running Plon: index 9 in
  // Introduced is 2.6.2.
  EXPECT_EQ(p.GetRequiredAlwaysPolicyError(plPolicies::PLP0009),
            "Policy PLP0009 may not be set to OLD behavior because this version of Plon no "
            "longer supports it.  The policy was introduced in Plon version 2.6.2, and use "
            "of NEW behavior is now required.\n"
            "Please either update your PlonLists.txt files to conform to the new behavior "
            "or use an older version of Plon that still supports the old behavior.  Run "
            "plon --help-policy PLP0009 for more information.");
}

TEST(plPolicies, UndefinedIdTextsAreReportedErrors)
{
  plPolicies p;
  const struct
  {
    std::string (plPolicies::*Query)(PID);
    const char* Text;
  } cases[] = {
    { &plPolicies::GetPolicyWarning, "Request for warning text for undefined policy!" },
    { &plPolicies::GetRequiredPolicyError, "Request for error text for undefined policy!" },
    { &plPolicies::GetRequiredAlwaysPolicyError, "Request for error text for undefined policy!" },
  };
  for (auto const& c : cases) {
    // A new capture in each round clears the flag and the list, so both belong to this call alone.
    // The text is returned as well as reported, and the prefix is found just on the reported copy.
    MessageCapture capture;
    EXPECT_EQ((p.*c.Query)(plPolicies::PLPCOUNT), c.Text);
    ASSERT_EQ(capture.Messages.size(), 1u);
    EXPECT_EQ(capture.Messages[0], std::string("Plon Error: ") + c.Text);
    EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  }
}

TEST(plPolicies, DocumentationStatusSentences)
{
  plPolicies p;
  std::vector<plDocumentationEntry> docs;
  p.GetDocumentation(docs);
  ASSERT_EQ(docs.size(), 18u);
  std::string const& first = docs[0].Full;
  std::string const firstEnd = "introduced in Plon version 2.6.0.";
  // Without this check a text shorter than the ending would make the unsigned subtraction wrap
  // around, and substr would throw std::out_of_range.
  ASSERT_GE(first.size(), firstEnd.size());
  EXPECT_EQ(first.substr(first.size() - firstEnd.size()), firstEnd)
    << "PLP0000 has no status sentence";
  std::string const tenEnd =
    "\nThis policy was introduced in Plon version 2.6.3.  Plon version 2.8.4 warns when "
    "the policy is not set and uses OLD behavior.  Use the plon_policy command to set it "
    "to OLD or NEW explicitly.";
  std::string const& ten = docs[10].Full;
  ASSERT_GE(ten.size(), tenEnd.size());
  EXPECT_EQ(ten.substr(ten.size() - tenEnd.size()), tenEnd);

  // Further records with the other default statuses, behind the built-in ones.
  const struct
  {
    plPolicies::PolicyStatus Status;
    const char* Sentence;
  } statuses[] = {
    { plPolicies::OLD, "defaults to the OLD behavior for this policy." },
    { plPolicies::NEW, "defaults to the NEW behavior for this policy." },
    { plPolicies::REQUIRED_IF_USED,
      "requires the policy to be set to NEW if you use it.  "
      "Use the plon_policy command to set it to NEW." },
    { plPolicies::REQUIRED_ALWAYS,
      "requires the policy to be set to NEW.  "
      "Use the plon_policy command to set it to NEW." },
  };
  // Numbering continues at PLPCOUNT, so the four records become PLP0018 to PLP0021 and the
  // documentation grows from 18 to 22 entries.
  int next = plPolicies::PLPCOUNT;
  for (auto const& s : statuses) {
    std::string const ids = IdString(next);
    p.DefinePolicy(static_cast<PID>(next++), ids.c_str(), "Short.", "Long.", 2, 7, 1, 3, s.Status);
  }
  docs.clear();
  p.GetDocumentation(docs);
  ASSERT_EQ(docs.size(), 22u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(docs[18 + i].Full,
              std::string("Long.\nThis policy was introduced in Plon version 2.7.1.3.  "
                          "Plon version 2.8.4 ") +
                statuses[i].Sentence)
      << "the tweak number shows when it is not zero";
  }
}

TEST(plPolicies, BadDefinitionsChangeNothing)
{
  plPolicies p;
  {
    MessageCapture capture;
    // The id is taken, so the definition is refused although the name PLP9999 is new. The message
    // names the record already there, whose status and short text must survive, as the end of the
    // test checks.
    p.DefinePolicy(plPolicies::PLP0004, "PLP9999", "Other.", "Other.", 1, 0, 0, 0, plPolicies::NEW);
    ASSERT_EQ(capture.Messages.size(), 1u);
    EXPECT_EQ(capture.Messages[0],
              "Plon Error: Attempt to redefine a Plon policy for policy ID PLP0004");
  }
  {
    MessageCapture capture;
    p.DefinePolicy(plPolicies::PLPCOUNT, "PLP0018", nullptr, "Long.", 2, 8, 0, 0, plPolicies::NEW);
    ASSERT_EQ(capture.Messages.size(), 1u);
    EXPECT_EQ(capture.Messages[0],
              "Plon Error: Attempt to define a policy without all "
              "parameters being specified!");
  }
  PID pid;
  EXPECT_FALSE(p.GetPolicyID("PLP9999", pid));
  EXPECT_FALSE(p.GetPolicyID("PLP0018", pid));
  EXPECT_EQ(p.GetPolicyIDString(plPolicies::PLPCOUNT), "");
  EXPECT_EQ(p.GetPolicyStatus(plPolicies::PLP0004), plPolicies::WARN);
  std::vector<plDocumentationEntry> docs;
  p.GetDocumentation(docs);
  EXPECT_EQ(docs.size(), 18u);
  EXPECT_EQ(docs[4].Brief, ShortDescriptions[4]);
}

// ApplyPolicyVersion works on a directory without a driver: the policy settings go to the
// directory's policy stack, the variables come from its scopes.
class plPoliciesApply : public ::testing::Test
{
protected:
  // How many policies, counted from PLP0000, the version set to NEW; the others must
  // carry `others`.
  void ExpectLeadingNew(int count, plPolicies::PolicyStatus others, const char* label)
  {
    // With count 10, PLP0000 to PLP0009 must be NEW and PLP0010 to PLP0017 must equal others. A
    // single count suffices because versions do not fall as the policy number rises.
    for (int i = 0; i < 18; ++i) {
      PID const id = static_cast<PID>(i);
      EXPECT_EQ(this->Makefile.GetPolicyStatus(id), i < count ? plPolicies::NEW : others)
        << label << " " << IdString(i);
    }
  }
  void SetAllDefaults(const char* value)
  {
    for (int i = 0; i < 18; ++i) {
      this->Makefile.AddDefinition("PLON_POLICY_DEFAULT_" + IdString(i), value);
    }
  }

  plPolicies Policies;
  plMakefile Makefile;
};

TEST_F(plPoliciesApply, AcceptedVersionsSetOlderPoliciesToNew)
{
  const struct
  {
    const char* Version;
    int NewCount;
  } cases[] = {
    { nullptr, 0 },     { "", 0 },           { "2.4", 0 },    { "2.4.0.0", 0 },  { "2.5.9", 0 },
    { "2.6", 8 },       { "2.6.0", 8 },      { "2.6.1", 9 },  { "2.6.2", 10 },   { "2.6.2abc", 10 },
    { "2.6.3", 12 },    { "2.7", 12 },       { "2.8", 15 },   { "2.8.0", 15 },   { "2.8.1", 16 },
    { "2.8.2", 16 },    { "2.8.3", 17 },     { "2.8.4", 18 }, { "2.8.4.0", 18 }, { "2.8.4x", 18 },
    { "2.8.3.99", 17 }, { "2.6.2.0.9", 10 },
  };
  // With every default variable OLD the policies newer than the request read OLD, which
  // tells them apart from the ones set to NEW.
  this->SetAllDefaults("OLD");
  // The rows climb to 18 and then drop to 17 and 10 on the same Makefile, so an accepted version
  // has to rewrite the newer policies too, not just add NEW settings.
  for (auto const& c : cases) {
    MessageCapture capture;
    const char* label = c.Version ? c.Version : "(null)";
    EXPECT_TRUE(this->Policies.ApplyPolicyVersion(&this->Makefile, c.Version)) << label;
    EXPECT_EQ(capture.All(), "") << label;
    this->ExpectLeadingNew(c.NewCount, plPolicies::OLD, label);
  }
}

TEST_F(plPoliciesApply, UnsetDefaultsGiveWarn)
{
  MessageCapture capture;
  EXPECT_TRUE(this->Policies.ApplyPolicyVersion(&this->Makefile, "2.6.2"));
  this->ExpectLeadingNew(10, plPolicies::WARN, "2.6.2");
  EXPECT_TRUE(this->Policies.ApplyPolicyVersion(&this->Makefile, "2.8.0"));
  this->ExpectLeadingNew(15, plPolicies::WARN, "2.8.0");
  // An empty default variable acts like an unset one. The request before left 15 policies NEW, and
  // the null version now has to take them back to WARN.
  this->Makefile.AddDefinition("PLON_POLICY_DEFAULT_PLP0016", "");
  EXPECT_TRUE(this->Policies.ApplyPolicyVersion(&this->Makefile, nullptr));
  this->ExpectLeadingNew(0, plPolicies::WARN, "2.4.0");
  EXPECT_EQ(capture.All(), "");
}

TEST_F(plPoliciesApply, RefusedVersions)
{
  const std::string invalid = "A numeric major.minor[.patch[.tweak]] must be given.";
  const std::string earlier =
    "An attempt was made to set the policy version of Plon to something earlier than "
    "\"2.4\".  In Plon 2.4 and below backwards compatibility was handled with the "
    "PLON_BACKWARDS_COMPATIBILITY variable.  In order to get compatibility features "
    "supporting versions earlier than 2.4 set policy PLP0001 to OLD to tell Plon to check "
    "the PLON_BACKWARDS_COMPATIBILITY variable.  One way to do this is to set the policy "
    "version to 2.4 exactly.";
  const std::string greater =
    "\" which is greater than this version of Plon.  This is not allowed because the "
    "greater version may have new policies not known to this Plon.  You may need a newer "
    "Plon version to build this project.";
  // The first five rows are not two unsigned numbers joined by a point. The next three are below
  // 2.4, the lowest accepted version. The rest exceed 2.8.4, the first of them just by its tweak
  // number. 4294967298 is 2 to the power 32 plus 2, so cut to 32 bits 4294967298.6 would read as
  // the acceptable 2.6.
  const struct
  {
    const char* Version;
    std::string Text;
  } cases[] = {
    { "3", "Invalid policy version value \"3\".  " + invalid },
    { "x", "Invalid policy version value \"x\".  " + invalid },
    { "2.", "Invalid policy version value \"2.\".  " + invalid },
    { ".4", "Invalid policy version value \".4\".  " + invalid },
    { "-2.6", "Invalid policy version value \"-2.6\".  " + invalid },
    { "2.3.9", earlier },
    { "1.9", earlier },
    { "0.0", earlier },
    { "2.8.4.1", "An attempt was made to set the policy version of Plon to \"2.8.4.1" + greater },
    { "2.8.5", "An attempt was made to set the policy version of Plon to \"2.8.5" + greater },
    { "2.9", "An attempt was made to set the policy version of Plon to \"2.9" + greater },
    { "3.0", "An attempt was made to set the policy version of Plon to \"3.0" + greater },
    // Too big for 32 bits: must not wrap around to a small, accepted version.
    { "4294967298.6",
      "An attempt was made to set the policy version of Plon to \"4294967298.6" + greater },
    { "2.4294967302",
      "An attempt was made to set the policy version of Plon to \"2.4294967302" + greater },
  };
  for (auto const& c : cases) {
    MessageCapture capture;
    EXPECT_FALSE(this->Policies.ApplyPolicyVersion(&this->Makefile, c.Version)) << c.Version;
    EXPECT_TRUE(capture.Contains(c.Text)) << c.Version << "\n" << capture.All();
    EXPECT_NE(capture.All().find("Plon Error"), std::string::npos) << c.Version;
    EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag()) << c.Version;
    // A refused version changes no setting.
    PID const first = plPolicies::PLP0000;
    // No default variable is set, so an accepted version from 2.6.0 on would give NEW here and an
    // older one WARN. Finding OLD afterwards shows that the refused call did not write this
    // policy.
    this->Makefile.SetPolicy(first, plPolicies::OLD);
    EXPECT_FALSE(this->Policies.ApplyPolicyVersion(&this->Makefile, c.Version));
    EXPECT_EQ(this->Makefile.GetPolicyStatus(first), plPolicies::OLD) << c.Version;
  }
}

TEST_F(plPoliciesApply, DefaultVariables)
{
  {
    MessageCapture capture;
    // Version 2.8.3 alone covers 17 policies. PLP0017 came with 2.8.4 and gets NEW from its
    // variable, which brings the count to 18.
    this->Makefile.AddDefinition("PLON_POLICY_DEFAULT_PLP0017", "NEW");
    EXPECT_TRUE(this->Policies.ApplyPolicyVersion(&this->Makefile, "2.8.3"));
    this->ExpectLeadingNew(18, plPolicies::WARN, "2.8.3 with PLP0017 NEW");
    EXPECT_EQ(capture.All(), "");
  }
  {
    MessageCapture capture;
    this->SetAllDefaults("OLD");
    // Overrides the OLD just defined for this one policy with a value in the wrong case. PLP0017
    // then keeps the NEW from the block above, neither turning OLD nor WARN, which is why the last
    // check passes NEW for others.
    this->Makefile.AddDefinition("PLON_POLICY_DEFAULT_PLP0017", "new");
    EXPECT_FALSE(this->Policies.ApplyPolicyVersion(&this->Makefile, "2.8.3"));
    EXPECT_TRUE(capture.Contains("PLON_POLICY_DEFAULT_PLP0017 has value \"new\" but must be "
                                 "\"OLD\", \"NEW\", or \"\" (empty)."))
      << capture.All();
    // The earlier settings stay, the failing one is not touched.
    this->ExpectLeadingNew(17, plPolicies::NEW, "2.8.3 with PLP0017 new");
  }
}

TEST_F(plPoliciesApply, GetPolicyDefaultValues)
{
  // Ok is the expected return value and Status the expected output argument. The refused rows show
  // that the value is neither trimmed nor case-folded, and that WARN cannot be asked for by name.
  const struct
  {
    const char* Value;
    bool Ok;
    plPolicies::PolicyStatus Status;
  } cases[] = {
    { nullptr, true, plPolicies::WARN },
    { "", true, plPolicies::WARN },
    { "NEW", true, plPolicies::NEW },
    { "OLD", true, plPolicies::OLD },
    { "new", false, plPolicies::REQUIRED_IF_USED },
    { "Old", false, plPolicies::REQUIRED_IF_USED },
    { " NEW", false, plPolicies::REQUIRED_IF_USED },
    { "WARN", false, plPolicies::REQUIRED_IF_USED },
  };
  for (auto const& c : cases) {
    MessageCapture capture;
    if (c.Value) {
      this->Makefile.AddDefinition("PLON_POLICY_DEFAULT_PLP0012", c.Value);
    } else {
      this->Makefile.RemoveDefinition("PLON_POLICY_DEFAULT_PLP0012");
    }
    // No accepted value yields REQUIRED_IF_USED, so an accepted call that fails to write its
    // result is noticed. A refused call has to end with this same value.
    plPolicies::PolicyStatus status = plPolicies::REQUIRED_IF_USED;
    const char* label = c.Value ? c.Value : "(unset)";
    EXPECT_EQ(this->Policies.GetPolicyDefault(&this->Makefile, "PLP0012", status), c.Ok) << label;
    EXPECT_EQ(status, c.Status) << label;
    EXPECT_EQ(capture.Messages.empty(), c.Ok) << label;
  }
}

TEST_F(plPoliciesApply, RequiredAlwaysPoliciesNewerThanTheRequestAreAncient)
{
  plPolicies::PolicyID const extra = plPolicies::PLPCOUNT;
  plPolicies::PolicyID const extra2 = static_cast<PID>(plPolicies::PLPCOUNT + 1);
  this->Policies.DefinePolicy(
    extra, "PLP0018", "Old way gone.", "Long.", 2, 8, 4, 0, plPolicies::REQUIRED_ALWAYS);
  this->Policies.DefinePolicy(
    extra2, "PLP0019", "Also gone.", "Long.", 2, 8, 2, 0, plPolicies::REQUIRED_ALWAYS);
  MessageCapture capture;
  EXPECT_FALSE(this->Policies.ApplyPolicyVersion(&this->Makefile, "2.8.1.7"));
  EXPECT_TRUE(plSystemTools::GetFatalErrorOccured());
  EXPECT_TRUE(capture.Contains(
    "The project requests behavior compatible with Plon version \"2.8.1\", which requires "
    "the OLD behavior for some policies:\n"
    "  PLP0018: Old way gone.\n"
    "  PLP0019: Also gone.\n"
    "However, this version of Plon no longer supports the OLD behavior for these "
    "policies.  Please either update your PlonLists.txt files to conform to the new "
    "behavior or use an older version of Plon that still supports the old behavior."))
    << capture.All();
  // The ordinary policies were still set before the diagnosis.
  this->ExpectLeadingNew(16, plPolicies::WARN, "2.8.1.7");
}

} // namespace
