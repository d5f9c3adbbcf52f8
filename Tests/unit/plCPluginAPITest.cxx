// Tests of the plug-in callback table: its entries' conversions (codes, text lists, command
// lines, quoted arguments) and the source-file handles, which must never outlive or override
// the real source files they stand for.
#include "plCPluginAPI.h"

#include "plCPluginAPISourceFileMap.h"
#include "plCacheManager.h"
#include "plCustomCommand.h"
#include "plRuleTestProject.h"
#include "plSourceFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Each test builds its own project through the base class and reaches the plug-in entries as a
// plug-in would, through the table's members. Results are then checked on the makefile, target or
// source file itself, so an entry that only reports success does not pass.
class PluginAPITest : public plTesting::RuleProjectTest
{
protected:
  PluginAPITest()
    : RuleProjectTest("pluginapi")
  {
  }
  std::string Cached(const char* name)
  {
    const char* v = this->P->MF->GetCacheManager()->GetCacheValue(name);
    return v ? v : "<none>";
  }
  plPluginApiTable& Api = plStaticCAPI;
};

TEST_F(PluginAPITest, EntryConversions)
{
  plMakefile* mf = this->P->MF;
  // Cache codes outside the six types add nothing.
  this->Api.AddCacheDefinition(mf, "C6", "v", "doc", 6);
  this->Api.AddCacheDefinition(mf, "CNEG", "v", "doc", -1);
  // Code 4 is inside the range and must arrive as INTERNAL, which the type check below confirms.
  this->Api.AddCacheDefinition(mf, "C4", "v", "doc", 4);
  EXPECT_EQ(this->Cached("C6"), "<none>");
  EXPECT_EQ(this->Cached("CNEG"), "<none>");
  EXPECT_EQ(this->Cached("C4"), "v");
  EXPECT_EQ(mf->GetCacheManager()->GetCacheIterator("C4").GetType(), plCacheManager::INTERNAL);

  char a[] = "abc";
  char b[] = "de";
  char* texts[] = { a, nullptr, b };
  // The sum is 3 + 0 + 2 = 5: a null text counts as nothing and terminators are left out.
  EXPECT_EQ(this->Api.GetTotalArgumentSize(3, texts), 5);
  EXPECT_EQ(this->Api.GetMajorVersion(nullptr), 2u);
  // Address 1 cannot be read, so this passes only while the version entries ignore their argument.
  EXPECT_EQ(this->Api.GetMinorVersion(reinterpret_cast<void*>(1)), 8u);
  EXPECT_STREQ(this->Api.GetCurrentDirectory(mf), this->Api.GetStartDirectory(mf));

  const char* in[] = { "x", "y;z", "w" };
  // Starting at -1 shows that the call itself writes the count.
  int count = -1;
  char** out = nullptr;
  // With 2 as the last argument, "y;z" at index 1 stays whole, so three arguments go in and three
  // come out.
  this->Api.ExpandSourceListArguments(mf, 3, in, &count, &out, 2);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(out[0], "x");
  EXPECT_STREQ(out[1], "y;z");
  this->Api.FreeArguments(count, out);
  // After the free, out still holds the old address; an empty list must overwrite it with null, or
  // a caller would free it twice.
  this->Api.ExpandSourceListArguments(mf, 0, nullptr, &count, &out, 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(out, nullptr);

  mf->AddDefinition("V", "val");
  char* expanded = this->Api.ExpandVariablesInString(mf, "${V}-@V@", 0, 0);
  EXPECT_STREQ(expanded, "val-val");
  // Returned strings belong to the caller and go back through the table's own Free.
  this->Api.Free(expanded);
  char* cap = this->Api.Capitalized("hELLO");
  EXPECT_STREQ(cap, "Hello");
  this->Api.Free(cap);
}

TEST_F(PluginAPITest, CommandLinesAndQuotedArguments)
{
  plMakefile* mf = this->P->MF;
  mf->AddDefinition("TOOL", "/bin/tool");
  // The argument text is expanded but not split at blanks, so it forms one argument; the empty
  // text of u2 adds none. The number after it decides the default build: 0 sets EXCLUDE_FROM_ALL.
  this->Api.AddUtilityCommand(mf, "u1", "${TOOL}", "a b ${TOOL}", 1, 0, nullptr, 0, nullptr);
  this->Api.AddUtilityCommand(mf, "u2", "${TOOL}", "", 0, 0, nullptr, 0, nullptr);
  plTarget* u1 = mf->FindTarget("u1");
  plTarget* u2 = mf->FindTarget("u2");
  ASSERT_TRUE(u1 && u2);
  EXPECT_FALSE(u1->GetPropertyAsBool("EXCLUDE_FROM_ALL"));
  EXPECT_TRUE(u2->GetPropertyAsBool("EXCLUDE_FROM_ALL"));
  // A utility's rule sits on the ".rule" file of its forced output.
  auto lineOf = [mf, this](const char* name) {
    std::string rule = this->P->Bin + "/PlonFiles/" + name + ".rule";
    plSourceFile* sf = mf->GetSource(rule.c_str());
    // A missing file or command yields an empty line, so the comparison fails instead of
    // dereferencing null.
    return sf && sf->GetCustomCommand() ? sf->GetCustomCommand()->GetCommandLines().at(0)
                                        : plCustomCommandLine();
  };
  EXPECT_EQ(lineOf("u1"), (plCustomCommandLine{ "/bin/tool", "a b /bin/tool" }));
  EXPECT_EQ(lineOf("u2"), (plCustomCommandLine{ "/bin/tool" }));

  plTarget* exe = this->P->Add(plTarget::EXECUTABLE, "exe");
  const char* args[] = { "${TOOL}" };
  // Kind 7 lands among the post-build commands and kind 0 among the pre-build ones, hence one of
  // each.
  this->Api.AddCustomCommandToTarget(mf, "exe", "echo", 1, args, 7);
  this->Api.AddCustomCommandToTarget(mf, "exe", "echo", 0, nullptr, 0);
  ASSERT_EQ(exe->GetPostBuildCommands().size(), 1u);
  EXPECT_EQ(exe->GetPostBuildCommands()[0].GetCommandLines().at(0),
            (plCustomCommandLine{ "echo", "/bin/tool" }));
  EXPECT_EQ(exe->GetPreBuildCommands().size(), 1u);
  // Library type 3 must leave the target's link libraries empty.
  this->Api.AddLinkLibraryForTarget(mf, "exe", "m", 3);
  EXPECT_TRUE(exe->GetOriginalLinkLibraries().empty());

  // Arguments of ExecuteCommand are quoted: a ";" never splits one.
  const char* listArgs[] = { "LENGTH", "a;b;c", "N" };
  // Split at its semicolons, this would pass five arguments; kept whole, the text is merely the
  // name of one list variable.
  EXPECT_EQ(this->Api.ExecuteCommand(mf, "list", 3, listArgs), 1);
  mf->AddDefinition("L", "a;b;c");
  const char* lengthArgs[] = { "LENGTH", "L", "N" };
  EXPECT_EQ(this->Api.ExecuteCommand(mf, "list", 3, lengthArgs), 1);
  EXPECT_STREQ(mf->GetDefinition("N"), "3");
  const char* setArgs[] = { "S", "a;b" };
  EXPECT_EQ(this->Api.ExecuteCommand(mf, "set", 2, setArgs), 1);
  EXPECT_STREQ(mf->GetDefinition("S"), "a;b");
  EXPECT_EQ(this->Api.ExecuteCommand(mf, "no_such_command", 0, nullptr), 0);
  // The error flag is shared state, so it is cleared before another test can see it.
  plSystemTools::ResetErrorOccuredFlag();
}

TEST_F(PluginAPITest, SourceFileHandles)
{
  plMakefile* mf = this->P->MF;
  plTesting::WriteFile(this->P->Src + "/real.c", "");
  plSourceFile* real = mf->GetOrCreateSource((this->P->Src + "/real.c").c_str());
  // This marker, set before any handle exists, shows later that adding a plug-in file merges into
  // the real one.
  real->SetProperty("KEEP_ME", "yes");

  void* bound = this->Api.GetSource(mf, "real.c");
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(this->Api.GetSource(mf, "real.c"), bound);
  this->Api.DestroySourceFile(bound); // a bound handle is not the plug-in's to delete
  EXPECT_STREQ(this->Api.SourceFileGetProperty(bound, "KEEP_ME"), "yes");
  EXPECT_EQ(this->Api.GetSource(mf, "nothing.c"), nullptr);
  this->Api.SourceFileSetProperty(bound, "GONE", "1");
  // Through a bound handle a null value removes the property from the real file.
  this->Api.SourceFileSetProperty(bound, "GONE", nullptr);
  EXPECT_EQ(real->GetProperty("GONE"), nullptr);

  void* free = this->Api.CreateNewSourceFile(mf);
  EXPECT_EQ(this->Api.AddSource(mf, free), nullptr) << "no full path yet";
  this->Api.SourceFileSetName2(free, "real", this->P->Src.c_str(), "c", 1);
  EXPECT_EQ(std::string(this->Api.SourceFileGetProperty(free, "LOCATION")),
            this->P->Src + "/real.c");
  // On a free handle, unlike a bound one, null is stored as the text "NOTFOUND".
  this->Api.SourceFileSetProperty(free, "ADDED", nullptr);
  EXPECT_STREQ(this->Api.SourceFileGetProperty(free, "ADDED"), "NOTFOUND");
  this->Api.SourceFileAddDepend(free, "dep.h");
  void* first = this->Api.AddSource(mf, free);
  // Adding again appends the dependency again, giving "dep.h" twice. The free handle remains the
  // caller's and is destroyed separately.
  void* second = this->Api.AddSource(mf, free);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(this->Api.GetSource(mf, "real.c"), second);
  // What the file had stays; what the plug-in set is added.
  EXPECT_STREQ(real->GetProperty("KEEP_ME"), "yes");
  EXPECT_STREQ(real->GetProperty("HEADER_FILE_ONLY"), "1");
  EXPECT_EQ(real->GetDepends(), (std::vector<std::string>{ "dep.h", "dep.h" }));
  this->Api.DestroySourceFile(free);

  void* missing = this->Api.CreateSourceFile();
  const char* src[] = { "c" };
  const char* hdr[] = { "h" };
  // Neither nofile.c nor nofile.h exists, so the lookup raises the error flag; the name is kept
  // while the full path stays empty.
  this->Api.SourceFileSetName(missing, "nofile", this->P->Src.c_str(), 1, src, 1, hdr);
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  plSystemTools::ResetErrorOccuredFlag();
  EXPECT_STREQ(this->Api.SourceFileGetSourceName(missing), "nofile");
  EXPECT_STREQ(this->Api.SourceFileGetFullPath(missing), "");
  this->Api.DestroySourceFile(missing);

  // The handle goes with its source file: a new file at that address never gets it.
  this->P.reset();
  // Here real is dangling and serves only as a lookup key; it must not be dereferenced.
  EXPECT_EQ(plCPluginAPISourceFileMap::Instance().Find(real), nullptr);
}

} // namespace
