// Tests of the install rules of targets: the files each kind of target installs (name links,
// import libraries, relinked copies), the tweaks on the installed copy (run-time path check
// and edit, install names, strip) with their guards, and project texts in file names.
#include "plInstallTargetGenerator.h"

#include "hosys/SystemTools.h"
#include "plLinkTestSupport.h"
#include "plMakefile.h"
#include "plTarget.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using plTesting::Variables;
using plTesting::With;

// The guard that opens each script compared as a whole: the rule runs when the install names no
// component, or names "Unspecified".
const std::string Begin = "IF(NOT PLON_INSTALL_COMPONENT OR \"${PLON_INSTALL_COMPONENT}\" "
                          "STREQUAL \"Unspecified\")\n";
// The closing line repeats the condition of Begin and adds an empty line. Begin + End is therefore
// the text of a rule with no body, which is what NameLinkModes compares against.
const std::string End = "ENDIF(NOT PLON_INSTALL_COMPONENT OR \"${PLON_INSTALL_COMPONENT}\" "
                        "STREQUAL \"Unspecified\")\n\n";

// Lays the library flag and the run-time path flags over the Linux variables. Executables and
// shared libraries each have their own flag and separator, so a change for one kind must be
// repeated for the other.
Variables GnuPlatform()
{
  return With(plTesting::LinuxPlatform(),
              {
                { "PLON_LINK_LIBRARY_FLAG", "-l" },
                { "PLON_EXECUTABLE_RUNTIME_C_FLAG", "-Wl,-rpath," },
                { "PLON_EXECUTABLE_RUNTIME_C_FLAG_SEP", ":" },
                { "PLON_SHARED_LIBRARY_RUNTIME_C_FLAG", "-Wl,-rpath," },
                { "PLON_SHARED_LIBRARY_RUNTIME_C_FLAG_SEP", ":" },
              });
}

// A test calls Declare, builds a generator on one of the declared targets and compares the text
// from Script. Declare has to come first, because Project->Get fails the test for a name not
// declared yet.
class InstallTargetTest : public plTesting::LinkProjectTest
{
protected:
  InstallTargetTest()
    : LinkProjectTest("install-target")
  {
  }

  // Declares the project on the platform; every target is linked by the C linker.
  void Declare(std::string const& text, Variables const& platform = GnuPlatform())
  {
    plTesting::LinkProject& p = *this->Project;
    // Both directories get the platform before the text is read, so a "$VAR=value" in the text is
    // defined on the top directory after the platform's variables. "sub" is created here even when
    // no target is put in it.
    for (const char* dir : { "top", "sub" }) {
      plMakefile* mf = p.Directory(dir);
      plTesting::TargetRun::Define(mf, platform);
      // The value comes from each directory itself, so it differs between the two: "<w>/b" for top
      // and "<w>/b/sub" for sub.
      mf->AddDefinition("PLON_CURRENT_BINARY_DIR", mf->GetStartOutputDirectory());
    }
    p.Declare(text);
    for (const char* dir : { "top", "sub" }) {
      for (auto& t : p.Directory(dir)->GetTargets()) {
        // Only a missing language is filled in, so a test can still choose another with
        // "<name>.LINKER_LANGUAGE=<value>". The loop has to follow p.Declare, which creates the
        // targets.
        if (!t.second.GetProperty("LINKER_LANGUAGE")) {
          t.second.SetProperty("LINKER_LANGUAGE", "C");
        }
      }
    }
  }

  // The rule's text for a single-configuration tree without a build type, "<w>" standing for
  // the work directory.
  std::string Script(plInstallTargetGenerator& rule,
                     std::vector<std::string> const& types = std::vector<std::string>())
  {
    std::ostringstream os;
    rule.Generate(os, nullptr, types);
    return this->Project->Short(os.str());
  }
};

// With a single installed file the tweaks are written for its path directly, without a FOREACH.
// DESTDIR stands in the paths of the tweaks but not in the DESTINATION of FILE(INSTALL). Whether
// to strip is decided when the script runs, through PLON_INSTALL_DO_STRIP.
TEST_F(InstallTargetTest, ExecutableWithStrip)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("exe app | $PLON_STRIP=/usr/bin/strip"));
  plInstallTargetGenerator rule(*this->Project->Get("app"), "bin", false);
  // The constructor alone sets this mark; nothing has been generated yet.
  EXPECT_TRUE(this->Project->Get("app")->GetHaveInstallRule());
  EXPECT_EQ(this->Script(rule),
            Begin +
              "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/bin\" TYPE EXECUTABLE FILES "
              "\"<w>/b/app\")\n"
              "  IF(EXISTS \"$ENV{DESTDIR}${PLON_INSTALL_PREFIX}/bin/app\" AND\n"
              "     NOT IS_SYMLINK \"$ENV{DESTDIR}${PLON_INSTALL_PREFIX}/bin/app\")\n"
              "    IF(PLON_INSTALL_DO_STRIP)\n"
              "      EXECUTE_PROCESS(COMMAND \"/usr/bin/strip\" "
              "\"$ENV{DESTDIR}${PLON_INSTALL_PREFIX}/bin/app\")\n"
              "    ENDIF(PLON_INSTALL_DO_STRIP)\n"
              "  ENDIF()\n" +
              End);
}

// VERSION names the real file, SOVERSION the first link and the plain name the second, and they
// are written in that order. All three go through the FOREACH, where the IS_SYMLINK test leaves
// out the links, so that strip runs on libfoo.so.1.2 and not again through each link. The absolute
// destination is written without ${PLON_INSTALL_PREFIX}.
TEST_F(InstallTargetTest, VersionedLibraryInstallsItsLinksAndTweaksEachFile)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("shared foo | foo.VERSION=1.2 | foo.SOVERSION=1 | "
                                        "$PLON_STRIP=/usr/bin/strip"));
  plInstallTargetGenerator rule(*this->Project->Get("foo"), "/opt/lib", false);
  EXPECT_EQ(this->Script(rule),
            Begin +
              "  list(APPEND BUNDO_ABSOLUTE_DESTINATION_FILES\n"
              "   \"/opt/lib/libfoo.so.1.2;/opt/lib/libfoo.so.1;/opt/lib/libfoo.so\")\n"
              "  FILE(INSTALL DESTINATION \"/opt/lib\" TYPE SHARED_LIBRARY FILES\n"
              "    \"<w>/b/libfoo.so.1.2\"\n"
              "    \"<w>/b/libfoo.so.1\"\n"
              "    \"<w>/b/libfoo.so\"\n"
              "    )\n"
              "  IF(NOT DEFINED BUNDO_STAGING_DIRECTORY)\n"
              "    FOREACH(file\n"
              "        \"$ENV{DESTDIR}/opt/lib/libfoo.so.1.2\"\n"
              "        \"$ENV{DESTDIR}/opt/lib/libfoo.so.1\"\n"
              "        \"$ENV{DESTDIR}/opt/lib/libfoo.so\"\n"
              "        )\n"
              "      IF(EXISTS \"${file}\" AND\n"
              "         NOT IS_SYMLINK \"${file}\")\n"
              "        IF(PLON_INSTALL_DO_STRIP)\n"
              "          EXECUTE_PROCESS(COMMAND \"/usr/bin/strip\" \"${file}\")\n"
              "        ENDIF(PLON_INSTALL_DO_STRIP)\n"
              "      ENDIF()\n"
              "    ENDFOREACH()\n"
              "  ENDIF()\n" +
              End);
}

// The files of the install line, "-" when nothing is written.
std::string InstalledFiles(std::string const& script)
{
  // Only the first install line of the script is looked at.
  std::string::size_type pos = script.find("FILE(INSTALL");
  if (pos == std::string::npos) {
    return "-";
  }
  // The line is cut at its first ")", so neither the destination nor a file name may contain one.
  // The prefix reference uses braces and does no harm.
  std::string line = script.substr(pos, script.find(')', pos) - pos);
  std::string files;
  // Starting at " FILES" skips the destination and the type. Any "<w>/b/" path after that point
  // counts as a file, also the one after OLD_RPATH, so this helper suits only rules without a
  // run-time path edit.
  for (pos = line.find(" FILES"); (pos = line.find("<w>/b/", pos)) != std::string::npos;) {
    std::string::size_type end = line.find('"', pos);
    // 6 is the length of "<w>/b/". For "<w>/b/libfoo.so.1" the name starts at pos + 6 and has end
    // - pos - 6 = 11 characters, up to the closing quote.
    files += (files.empty() ? "" : " ") + line.substr(pos + 6, end - pos - 6);
    pos = end;
  }
  return files;
}

// Without a version libfoo.so is the library itself and not a link, so skipping name links keeps
// it and asking for name links only leaves nothing to install. With versions only the plain
// libfoo.so counts as the name link: the skip mode still installs libfoo.so.1, even where that is
// itself a link to libfoo.so.1.2.
TEST_F(InstallTargetTest, NameLinkModes)
{
  typedef plInstallTargetGenerator G;
  struct Case
  {
    const char* Props;
    G::NamelinkModeType Mode;
    const char* Expected;
  } const cases[] = {
    { "", G::NamelinkModeNone, "libfoo.so" },
    { "", G::NamelinkModeNamelinkSkip, "libfoo.so" },
    { "", G::NamelinkModeNamelinkOnly, "-" },
    { "| foo.SOVERSION=1", G::NamelinkModeNone, "libfoo.so.1 libfoo.so" },
    { "| foo.SOVERSION=1", G::NamelinkModeNamelinkSkip, "libfoo.so.1" },
    { "| foo.SOVERSION=1", G::NamelinkModeNamelinkOnly, "libfoo.so" },
    { "| foo.VERSION=1.2 | foo.SOVERSION=1",
      G::NamelinkModeNone,
      "libfoo.so.1.2 libfoo.so.1 libfoo.so" },
    { "| foo.VERSION=1.2 | foo.SOVERSION=1",
      G::NamelinkModeNamelinkSkip,
      "libfoo.so.1.2 libfoo.so.1" },
    { "| foo.VERSION=1.2 | foo.SOVERSION=1", G::NamelinkModeNamelinkOnly, "libfoo.so" },
  };
  for (auto const& c : cases) {
    // Each case starts from a fresh project, so that the version properties of one case cannot
    // reach the next.
    this->Project.reset(new plTesting::LinkProject(this->Work));
    // Props brings its own leading "|". With empty Props the text is "shared foo |
    // $PLON_STRIP=/usr/bin/strip", still two declarations.
    ASSERT_NO_FATAL_FAILURE(
      this->Declare(std::string("shared foo ") + c.Props + "| $PLON_STRIP=/usr/bin/strip"));
    // The rule lives inside the loop body, so it is gone before the next reset destroys the target
    // it was built on.
    G rule(*this->Project->Get("foo"), "lib", false);
    rule.SetNamelinkMode(c.Mode);
    std::string script = this->Script(rule);
    EXPECT_EQ(InstalledFiles(script), c.Expected) << c.Props << " mode " << c.Mode;
    if (std::string(c.Expected) == "-") {
      // Not even the tweaks are written.
      EXPECT_EQ(script, Begin + End);
    }
  }
}

// An executable's VERSION is joined with "-" and not appended after a dot: the real file is app-2,
// and app follows it as the second name.
TEST_F(InstallTargetTest, ExecutableWithAnotherRealName)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("exe app | app.VERSION=2"));
  plInstallTargetGenerator rule(*this->Project->Get("app"), "bin", false);
  EXPECT_EQ(InstalledFiles(this->Script(rule)), "app-2 app");
}

// The last constructor argument asks for the import library instead of the DLL. It is installed as
// TYPE STATIC_LIBRARY, yet the strip step is written, unlike for the static target in
// StaticLibraryIsNotStripped: the kind of the target matters here, not the install type. OPTIONAL
// lets the installation go on when foo.lib was not built.
TEST_F(InstallTargetTest, ImportLibraryIsOptionalAndStillStripped)
{
  ASSERT_NO_FATAL_FAILURE(
    this->Declare("shared foo | $PLON_STRIP=strip",
                  With(plTesting::WindowsPlatform(), { { "PLON_LINK_LIBRARY_SUFFIX", ".lib" } })));
  plInstallTargetGenerator rule(*this->Project->Get("foo"), "lib", true);
  EXPECT_EQ(this->Script(rule),
            Begin +
              "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/lib\" TYPE STATIC_LIBRARY "
              "OPTIONAL FILES \"<w>/b/foo.lib\")\n"
              "  IF(EXISTS \"$ENV{DESTDIR}${PLON_INSTALL_PREFIX}/lib/foo.lib\" AND\n"
              "     NOT IS_SYMLINK \"$ENV{DESTDIR}${PLON_INSTALL_PREFIX}/lib/foo.lib\")\n"
              "    IF(PLON_INSTALL_DO_STRIP)\n"
              "      EXECUTE_PROCESS(COMMAND \"strip\" "
              "\"$ENV{DESTDIR}${PLON_INSTALL_PREFIX}/lib/foo.lib\")\n"
              "    ENDIF(PLON_INSTALL_DO_STRIP)\n"
              "  ENDIF()\n" +
              End);
  // The name comes without a directory, and it is the import library's name because the rule was
  // built for that.
  EXPECT_EQ(rule.GetInstallFilename(nullptr), "foo.lib");
}

// PLON_STRIP is set, yet no strip command is written, and with no other tweak to make the whole
// IF(EXISTS) block is left out. The empty destination also stays empty: no prefix is put before
// it.
TEST_F(InstallTargetTest, StaticLibraryIsNotStripped)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("static s | $PLON_STRIP=strip"));
  plInstallTargetGenerator rule(*this->Project->Get("s"), "", false);
  EXPECT_EQ(
    this->Script(rule),
    Begin + "  FILE(INSTALL DESTINATION \"\" TYPE STATIC_LIBRARY FILES \"<w>/b/libs.a\")\n" + End);
}

// For the ELF format the built file is installed and its run-time path edited in the copy. S lies
// in @sub, so the path of the build tree is "<w>/b/sub"; the new one is INSTALL_RPATH.
// RelinkedTargetIsInstalledFromTheRelinkDirectory declares the same targets without the format and
// gets a relinked file instead.
TEST_F(InstallTargetTest, RunTimePathCheckedAndEditedOnElf)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("$PLON_EXECUTABLE_FORMAT=ELF | shared S @sub "
                                        "| exe app -> S | app.INSTALL_RPATH=/opt/x"));
  plInstallTargetGenerator rule(*this->Project->Get("app"), "bin", false);
  EXPECT_EQ(this->Script(rule),
            Begin +
              "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/bin\" TYPE EXECUTABLE FILES "
              "\"<w>/b/app\" OLD_RPATH \"<w>/b/sub\" NEW_RPATH \"/opt/x\")\n" +
              End);
}

// Without INSTALL_RPATH the edit is still written, with an empty NEW_RPATH. Leaving it out would
// keep the build directory "<w>/b/sub" in the installed program.
TEST_F(InstallTargetTest, RunTimePathRemovedWhenTheInstallTreeHasNone)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("$PLON_EXECUTABLE_FORMAT=ELF | shared S @sub "
                                        "| exe app -> S"));
  plInstallTargetGenerator rule(*this->Project->Get("app"), "bin", false);
  std::string script = this->Script(rule);
  EXPECT_NE(script.find(" FILES \"<w>/b/app\" OLD_RPATH \"<w>/b/sub\" NEW_RPATH \"\")\n"),
            std::string::npos)
    << script;
}

TEST_F(InstallTargetTest, RelinkedTargetIsInstalledFromTheRelinkDirectory)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("shared S @sub | exe app -> S | "
                                        "app.INSTALL_RPATH=/opt/x"));
  plInstallTargetGenerator rule(*this->Project->Get("app"), "bin", false);
  // Checks the precondition first, so that a failure of the path check below means a wrong
  // directory and not a target that needs no relinking.
  ASSERT_TRUE(this->Project->Get("app")->NeedRelinkBeforeInstall(nullptr));
  EXPECT_NE(this->Script(rule).find("TYPE EXECUTABLE FILES \"<w>/b/PlonFiles/PlonRelink.dir/app\""),
            std::string::npos);
}

// The -id text comes from INSTALL_NAME_DIR and not from the destination, which is lib under the
// prefix. Each linked library gets a -change from its build path to its own install name. The
// links are declared b before a, but the expected lines come in the order of the names, a before
// b.
TEST_F(InstallTargetTest, InstallNamesOnApple)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare(
    "shared b | shared a | shared foo -> b a | foo.INSTALL_NAME_DIR=/opt/lib | "
    "a.INSTALL_NAME_DIR=/opt/lib | b.INSTALL_NAME_DIR=/opt/lib",
    With(plTesting::ApplePlatform(),
         { { "PLON_LINK_LIBRARY_FLAG", "-l" }, { "PLON_INSTALL_NAME_TOOL", "/usr/bin/int" } })));
  plInstallTargetGenerator rule(*this->Project->Get("foo"), "lib", false);
  const std::string file = "$ENV{DESTDIR}${PLON_INSTALL_PREFIX}/lib/libfoo.dylib";
  EXPECT_EQ(this->Script(rule),
            Begin +
              "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/lib\" TYPE SHARED_LIBRARY "
              "FILES \"<w>/b/libfoo.dylib\")\n"
              "  IF(EXISTS \"" +
              file + "\" AND\n     NOT IS_SYMLINK \"" + file +
              "\")\n"
              "    EXECUTE_PROCESS(COMMAND \"/usr/bin/int\"\n"
              "      -id \"/opt/lib/libfoo.dylib\"\n"
              "      -change \"<w>/b/liba.dylib\" \"/opt/lib/liba.dylib\"\n"
              "      -change \"<w>/b/libb.dylib\" \"/opt/lib/libb.dylib\"\n"
              "      \"" +
              file +
              "\")\n"
              "  ENDIF()\n" +
              End);
}

// A "$" or a quote from the project must reach the script as plain text, so it gets a backslash:
// a$b becomes a\$b and /s"t becomes /s\"t. The references the generator writes itself,
// ${PLON_INSTALL_PREFIX} and $ENV{DESTDIR}, must stay without one to be expanded at install time.
TEST_F(InstallTargetTest, ProjectTextsInNamesAreEscaped)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("exe app | app.OUTPUT_NAME=a$b | $PLON_STRIP=/s\"t"));
  plInstallTargetGenerator rule(*this->Project->Get("app"), "b$in", false);
  const std::string file = "$ENV{DESTDIR}${PLON_INSTALL_PREFIX}/b\\$in/a\\$b";
  EXPECT_EQ(this->Script(rule),
            Begin +
              "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/b\\$in\" TYPE EXECUTABLE "
              "FILES \"<w>/b/a\\$b\")\n"
              "  IF(EXISTS \"" +
              file + "\" AND\n     NOT IS_SYMLINK \"" + file +
              "\")\n"
              "    IF(PLON_INSTALL_DO_STRIP)\n"
              "      EXECUTE_PROCESS(COMMAND \"/s\\\"t\" \"" +
              file +
              "\")\n"
              "    ENDIF(PLON_INSTALL_DO_STRIP)\n"
              "  ENDIF()\n" +
              End);
}

// The rule is limited to Release, so Debug adds nothing to the script although the tree has both
// types. Each letter is matched in either case and the pattern is anchored at both ends: "RELEASE"
// passes, "Release2" does not.
TEST_F(InstallTargetTest, PerConfigurationTypes)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("static s"));
  plInstallTargetGenerator rule(
    *this->Project->Get("s"), "lib", false, "", std::vector<std::string>{ "Release" });
  const std::string release = "\"${PLON_INSTALL_CONFIG_NAME}\" MATCHES "
                              "\"^([Rr][Ee][Ll][Ee][Aa][Ss][Ee])$\"";
  EXPECT_EQ(this->Script(rule, { "Debug", "Release" }),
            Begin + "  IF(" + release +
              ")\n"
              "    FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/lib\" TYPE STATIC_LIBRARY "
              "FILES \"<w>/b/libs.a\")\n"
              "  ENDIF(" +
              release + ")\n" + End);
}

// Two calls give exactly two messages: the rule does not remember that it has warned, and the
// constructor adds no message of its own.
TEST_F(InstallTargetTest, ExcludedTargetWarnsOnEveryGenerate)
{
  ASSERT_NO_FATAL_FAILURE(this->Declare("static s | s.EXCLUDE_FROM_ALL=1"));
  plInstallTargetGenerator rule(*this->Project->Get("s"), "lib", false);
  this->Script(rule);
  this->Script(rule);
  ASSERT_EQ(this->Log.Messages.size(), 2u);
  EXPECT_EQ(this->Log.Titles[0], "Warning");
  EXPECT_EQ(this->Log.Messages[0],
            "WARNING: Target \"s\" has EXCLUDE_FROM_ALL set and will not be built by default "
            "but an install rule has been provided for it.  Plon does not define behavior for "
            "this case.");
}

} // namespace
