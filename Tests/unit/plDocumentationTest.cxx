/*
 * Follows the documentation class from command line arguments to printed help. CheckOptions turns
 * the arguments into a queue of requests, which the cases either inspect through GetRequests or
 * carry on to PrintRequestedDocumentation. Further cases cover the default names, the See Also
 * list and sections that are replaced, extended or created by key. Scan and PrintRequests both put
 * a program name in front of the arguments, in the place argv[0] has in a real call.
 */
#include "plDocumentation.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Enums = plDocumentationEnums;

// Takes the arguments by value so that inserting the program name leaves the caller's list alone,
// and returns the requests by value because the object that queued them ends with this function.
std::vector<plDocumentation::RequestedHelpItem> Scan(std::vector<const char*> args,
                                                     const char* exitOpt = "-E")
{
  args.insert(args.begin(), "prog");
  plDocumentation doc;
  doc.CheckOptions(static_cast<int>(args.size()), args.data(), exitOpt);
  return doc.GetRequests();
}

// One command line and the single request it must queue. Argument and FileName are empty strings
// where the option is given no such value.
struct ScanCase
{
  std::vector<const char*> Args;
  Enums::Type Type;
  Enums::Form Form;
  const char* Argument;
  const char* FileName;
};

TEST(plDocumentation, CheckOptionsQueuesOneRequestPerOption)
{
  // An empty command line asks for usage. Command names are lowered, ADD_Executable to
  // add_executable, while module and property names keep their case. For --help-full and the
  // single-item options the file extension picks the form: s.1 gives man pages and p.Html gives
  // HTML, but p.10 and p.0 stay text. Options with a form of their own keep it, as --help-html
  // does with p.txt and --version with v.html. In the last row, -y is not taken as a file name.
  const ScanCase cases[] = {
    { {}, Enums::HelpUsage, Enums::FormUsage, "", "" },
    { { "--help", "ADD_Executable" }, Enums::HelpCommand, Enums::FormUsage, "add_executable", "" },
    { { "--help-command" }, Enums::HelpCommand, Enums::FormText, "", "" },
    { { "--help-command", "SET", "s.1" }, Enums::HelpCommand, Enums::FormMan, "set", "s.1" },
    { { "--help-module", "FindX", "x.html" },
      Enums::HelpModule,
      Enums::FormHTML,
      "FindX",
      "x.html" },
    { { "--help-module", "FindX" }, Enums::HelpModule, Enums::FormText, "FindX", "" },
    { { "--help-property", "OUTPUT_NAME" },
      Enums::HelpProperty,
      Enums::FormText,
      "OUTPUT_NAME",
      "" },
    { { "--help-man", "p.1" }, Enums::HelpFull, Enums::FormMan, "", "p.1" },
    { { "--help-full", "p.10" }, Enums::HelpFull, Enums::FormText, "", "p.10" },
    { { "--help-full", "p.0" }, Enums::HelpFull, Enums::FormText, "", "p.0" },
    { { "--help-full", "p.Html" }, Enums::HelpFull, Enums::FormHTML, "", "p.Html" },
    { { "--help-full", "p.docbook" }, Enums::HelpFull, Enums::FormDocbook, "", "p.docbook" },
    { { "--help-html", "p.txt" }, Enums::HelpFull, Enums::FormHTML, "", "p.txt" },
    { { "--help-command-list", "l.html" }, Enums::HelpCommandList, Enums::FormText, "", "l.html" },
    { { "--version", "v.html" }, Enums::HelpVersion, Enums::FormUsage, "", "v.html" },
    { { "--copyright" }, Enums::HelpLegalNotice, Enums::FormUsage, "", "" },
    { { "-x", "--help-policies", "-y" }, Enums::HelpPolicies, Enums::FormText, "", "" },
  };
  for (const ScanCase& c : cases) {
    // The empty command line has no first argument to use as a label.
    std::string label = c.Args.empty() ? std::string("(none)") : c.Args[0];
    auto requests = Scan(c.Args);
    ASSERT_EQ(requests.size(), 1u) << label;
    EXPECT_EQ(requests[0].Type, c.Type) << label;
    EXPECT_EQ(requests[0].Form, c.Form) << label;
    EXPECT_EQ(requests[0].Argument, c.Argument) << label;
    EXPECT_EQ(requests[0].FileName, c.FileName) << label;
  }
}

TEST(plDocumentation, CheckOptionsStopsAtExitOptionAndTakesNoOptionAsValue)
{
  // "-E" is no value of --help, and then it ends the scan.
  auto requests = Scan({ "--help", "-E", "--version" });
  // The --version behind the exit option is not reached, so one request is left.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Type, Enums::HelpUsage);

  // "/V" is an option itself: it queues a second version request and does not become the file name
  // of the first.
  requests = Scan({ "--version", "/V" });
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].Type, Enums::HelpVersion);
  EXPECT_EQ(requests[0].FileName, "");

  // Without an exit option, everything is scanned.
  requests = Scan({ "-E", "--version" }, nullptr);
  EXPECT_EQ(requests.size(), 1u);
  // Arguments that ask for no help queue nothing, in contrast to an empty command line, which
  // queues usage.
  EXPECT_TRUE(Scan({ "build", "-DX=1" }).empty());
}

TEST(plDocumentation, NamesAndSeeAlso)
{
  plDocumentation doc;
  EXPECT_EQ(doc.GetNameString(), "Plon");
  EXPECT_STREQ(doc.GetDocName(), "Plon");
  // With false there is no falling back to the program name, so an object without a document name
  // answers null.
  EXPECT_EQ(doc.GetDocName(false), nullptr);
  // A null name leaves the default in place.
  doc.SetName(nullptr);
  EXPECT_EQ(doc.GetNameString(), "Plon");
  EXPECT_STREQ(plDocumentation::GetDefaultDocName(Enums::HelpProperties), "plonprops");
  EXPECT_EQ(plDocumentation::GetDefaultDocName(Enums::HelpFull), nullptr);

  // The names stand in the brief column, because a null brief would end the table at once.
  const char* programs[][3] = { { nullptr, "P", nullptr },
                                { nullptr, "Q", nullptr },
                                { nullptr, "R", nullptr },
                                { nullptr, nullptr, nullptr } };
  doc.SetSeeAlsoList(programs);
  const plDocumentationSection* seeAlso = doc.GetSection("See Also");
  ASSERT_NE(seeAlso, nullptr);
  EXPECT_EQ(seeAlso->GetEntries().front().Brief, "P(1), Q(1), R(1)");
  EXPECT_EQ(seeAlso->GetName(Enums::FormMan), "SEE ALSO");

  const char* none[][3] = { { nullptr, nullptr, nullptr } };
  doc.SetSeeAlsoList(none);
  // An empty list replaces the earlier one and still leaves one entry, with empty text, for
  // front() to return.
  EXPECT_EQ(doc.GetSection("See Also")->GetEntries().front().Brief, "");
}

TEST(plDocumentation, AppendAndPrependKeepTheStandardOptions)
{
  plDocumentation doc;
  doc.AppendSection("Options", plDocumentationEntry("-z", "last", nullptr));
  doc.PrependSection("Options", plDocumentationEntry("-a", "first", nullptr));
  const auto& entries = doc.GetSection("Options")->GetEntries();
  // Six standard options lie between the two added here, at indexes 1 to 6.
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_EQ(entries.front().Name, "-a");
  EXPECT_EQ(entries[1].Name, "--copyright [file]");
  EXPECT_EQ(entries.back().Name, "-z");
  // A new key makes a section titled by the key.
  doc.AppendSection("Extra Notes", plDocumentationEntry(nullptr, "text", nullptr));
  // The man heading is the key in upper case.
  EXPECT_EQ(doc.GetSection("Extra Notes")->GetName(Enums::FormMan), "EXTRA NOTES");
}

// Runs the arguments through scanning and printing with the default exit option, and hands back
// the text along with the success flag.
std::string PrintRequests(plDocumentation& doc, std::vector<const char*> args, bool* ok)
{
  args.insert(args.begin(), "prog");
  doc.CheckOptions(static_cast<int>(args.size()), args.data());
  std::ostringstream out;
  *ok = doc.PrintRequestedDocumentation(out);
  return out.str();
}

TEST(plDocumentation, SingleItemsWithoutSectionsReportEachMissingSection)
{
  plDocumentation doc;
  doc.SetName("prog");
  bool ok = true;
  // Looking up one property goes through six sections. Each missing section adds its own message,
  // then the argument itself is reported as unknown, and the whole call fails. The version banner
  // comes first even so.
  std::string out = PrintRequests(doc, { "--help-property", "P" }, &ok);
  EXPECT_FALSE(ok);
  std::string want = "prog version 2.8.4\n";
  for (const char* key : { "Properties of Global Scope",
                           "Properties on Directories",
                           "Properties on Targets",
                           "Properties on Tests",
                           "Properties on Source Files",
                           "Properties on Cache Entries" }) {
    want += std::string("Internal error: ") + key + " list is empty.\n";
  }
  want += "Argument \"P\" to --help-property is not a Plon property.  Use --help-property-list "
          "to see all properties.\n";
  EXPECT_EQ(out, want);
}

TEST(plDocumentation, UsageListsGeneratorsOnlyWhenAsked)
{
  for (bool include : { true, false }) {
    plDocumentation doc;
    doc.SetName("prog");
    doc.SetIncludeGenerators(include);
    const char* usage[][3] = { { nullptr, "  prog [options]", nullptr },
                               { nullptr, nullptr, nullptr } };
    doc.SetSection("Usage", usage);
    bool ok = false;
    std::string out = PrintRequests(doc, { "--help" }, &ok);
    EXPECT_TRUE(ok);
    // The banner is 19 characters long, counting its newline.
    EXPECT_EQ(out.compare(0, 19, "prog version 2.8.4\n"), 0) << out;
    EXPECT_NE(out.find("Usage\n\n  prog [options]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  --version [file]            = Show program name/version banner"),
              std::string::npos)
      << out;
    // Comparing the search result with include checks presence in one round and absence in the
    // other.
    EXPECT_EQ(out.find("Generators") != std::string::npos, include) << out;
  }
}

TEST(plDocumentation, CommandListSkipsUnnamedEntries)
{
  plDocumentation doc;
  doc.SetName("prog");
  // The entry with a null name is text between commands, so a list of names has nothing to show
  // for it. Names from the compatibility section follow the regular ones.
  doc.SetSection("Commands",
                 std::vector<plDocumentationEntry>{
                   { "alpha", "a", "" }, { nullptr, "intro", nullptr }, { "beta", "b", "" } });
  doc.AppendSection("Compatibility Commands", plDocumentationEntry("old", "o", ""));
  bool ok = false;
  EXPECT_EQ(PrintRequests(doc, { "--help-command-list" }, &ok),
            "prog version 2.8.4\nalpha\nbeta\nold\n");
  EXPECT_TRUE(ok);
}

} // namespace
