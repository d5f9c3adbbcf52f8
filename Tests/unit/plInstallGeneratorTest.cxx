// Tests of the install rule base and its small rules: the component block, the destination as
// script text, every form of the FILE(INSTALL) line, the packager's list of absolute
// destinations, and the file, program, directory and script rules, with project texts that
// must reach the script unchanged.
#include "plInstallGenerator.h"

#include "plInstallDirectoryGenerator.h"
#include "plInstallFilesGenerator.h"
#include "plInstallScriptGenerator.h"
#include "plTarget.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Serves both as a list of source paths and as a list of configurations. As configurations, an
// empty list adds no condition to the script, while { "Debug" } wraps the install line in an inner
// IF.
typedef std::vector<std::string> Names;

// The condition is kept in one place because a rule writes it twice, in IF( ) and again in the
// matching ENDIF( ). The ${PLON_INSTALL_COMPONENT} reference must reach the script unexpanded.
const std::string Unspecified = "NOT PLON_INSTALL_COMPONENT OR \"${PLON_INSTALL_COMPONENT}\" "
                                "STREQUAL \"Unspecified\"";

// The base with its install line exposed.
class LineRule : public plInstallGenerator
{
public:
  // Destination is the only input that varies. The configuration list and component passed to the
  // base don't show in the results of GetInstallDestination or AddInstallRule, so the two tests
  // using this class can compare bare text.
  explicit LineRule(const char* destination)
    : plInstallGenerator(destination, Names(), "Unspecified")
  {
  }
};

// Taking the base type lets file, directory and script rules share this helper. The returned text
// is the complete block, component condition included.
std::string Generate(plScriptGenerator& rule, const char* config = "Release")
{
  std::ostringstream os;
  rule.Generate(os, config, Names());
  return os.str();
}

TEST(plInstallGenerator, InstallDestinationAsScriptText)
{
  struct Case
  {
    // Null and "" both give empty text, without the prefix. A path starting with "/" or "~" is
    // kept as it is, and other text is placed under ${PLON_INSTALL_PREFIX}.
    const char* Destination;
    // In the last case the project's $ and quotes gain backslashes but the prefix reference does
    // not. Escaping the joined text would stop the prefix from expanding at install time.
    const char* Expected;
  } const cases[] = {
    { nullptr, "" },
    { "", "" },
    { "lib", "${PLON_INSTALL_PREFIX}/lib" },
    { "/opt/x", "/opt/x" },
    { "~/x", "~/x" },
    { "share/$v \"q\"", "${PLON_INSTALL_PREFIX}/share/\\$v \\\"q\\\"" },
  };
  for (auto const& c : cases) {
    EXPECT_EQ(LineRule(c.Destination).GetInstallDestination(), c.Expected)
      << (c.Destination ? c.Destination : "<null>");
  }
}

TEST(plInstallGenerator, InstallLines)
{
  struct Case
  {
    const char* What;
    const char* Destination;
    // An int that holds plTarget enumerators and selects the TYPE keyword. UTILITY has no keyword
    // of its own here and comes out as FILE.
    int Type;
    // The count selects the layout. Exactly one file follows FILES on the same line, while zero,
    // two or three put each file, and then the closing parenthesis, on lines of their own.
    Names Files;
    bool Optional;
    // Null and "" both leave the keyword out. Other text starts with a space because that space
    // separates it from PERMISSIONS; the same holds for DirPermissions.
    const char* FilePermissions;
    const char* DirPermissions;
    const char* Rename;
    // Script text placed after the files without escaping. In the multi-line layout its leading
    // space is the last of the four before it; with no text, the parenthesis still stands after
    // four spaces.
    const char* Literal;
    // The whole output, so an absolute destination also expects the list(APPEND) line ahead of
    // FILE(INSTALL). Several entries are joined by semicolons inside one quoted string, as in
    // "/opt/x/one.txt;/opt/x/two.txt".
    std::string Expected;
  } const cases[] = {
    { "one file",
      "lib",
      plTarget::STATIC_LIBRARY,
      { "/b/libfoo.a" },
      false,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/lib\" TYPE STATIC_LIBRARY FILES "
      "\"/b/libfoo.a\")\n" },
    { "three files, optional",
      "lib",
      plTarget::SHARED_LIBRARY,
      { "/b/a", "/b/b", "/b/c" },
      true,
      "",
      "",
      "",
      "",
      "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/lib\" TYPE SHARED_LIBRARY OPTIONAL "
      "FILES\n    \"/b/a\"\n    \"/b/b\"\n    \"/b/c\"\n    )\n" },
    { "three files, literal arguments",
      "lib",
      plTarget::INSTALL_DIRECTORY,
      { "/s/a", "/s/b", "/s/c" },
      false,
      nullptr,
      nullptr,
      nullptr,
      " USE_SOURCE_PERMISSIONS",
      "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/lib\" TYPE DIRECTORY FILES\n"
      "    \"/s/a\"\n    \"/s/b\"\n    \"/s/c\"\n    USE_SOURCE_PERMISSIONS)\n" },
    { "no files",
      "",
      plTarget::INSTALL_FILES,
      {},
      false,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      "  FILE(INSTALL DESTINATION \"\" TYPE FILE FILES\n    )\n" },
    { "permissions and rename",
      "etc",
      plTarget::INSTALL_PROGRAMS,
      { "/s/run.sh" },
      false,
      " OWNER_READ OWNER_EXECUTE",
      " OWNER_WRITE",
      "run",
      nullptr,
      "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/etc\" TYPE PROGRAM PERMISSIONS "
      "OWNER_READ OWNER_EXECUTE DIR_PERMISSIONS OWNER_WRITE RENAME \"run\" FILES "
      "\"/s/run.sh\")\n" },
    { "module and executable keywords",
      "m",
      plTarget::MODULE_LIBRARY,
      { "/b/m.so" },
      false,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/m\" TYPE MODULE FILES "
      "\"/b/m.so\")\n" },
    { "any other type is a file",
      "d",
      plTarget::UTILITY,
      { "/b/u" },
      false,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/d\" TYPE FILE FILES \"/b/u\")\n" },
    { "absolute destination",
      "/opt/x",
      plTarget::INSTALL_FILES,
      { "/b/one.txt", "/b/two.txt" },
      false,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      "  list(APPEND BUNDO_ABSOLUTE_DESTINATION_FILES\n"
      "   \"/opt/x/one.txt;/opt/x/two.txt\")\n"
      "  FILE(INSTALL DESTINATION \"/opt/x\" TYPE FILE FILES\n"
      "    \"/b/one.txt\"\n    \"/b/two.txt\"\n    )\n" },
    { "absolute destination, renamed",
      "/opt/x",
      plTarget::INSTALL_FILES,
      { "/b/one.txt" },
      false,
      nullptr,
      nullptr,
      "r.txt",
      nullptr,
      "  list(APPEND BUNDO_ABSOLUTE_DESTINATION_FILES\n   \"/opt/x/r.txt\")\n"
      "  FILE(INSTALL DESTINATION \"/opt/x\" TYPE FILE RENAME \"r.txt\" FILES "
      "\"/b/one.txt\")\n" },
    { "project texts escaped",
      "/opt/$x",
      plTarget::INSTALL_FILES,
      { "/s/a \"b\"$c\\d" },
      false,
      nullptr,
      nullptr,
      "$n",
      nullptr,
      "  list(APPEND BUNDO_ABSOLUTE_DESTINATION_FILES\n   \"/opt/\\$x/\\$n\")\n"
      "  FILE(INSTALL DESTINATION \"/opt/\\$x\" TYPE FILE RENAME \"\\$n\" FILES "
      "\"/s/a \\\"b\\\"\\$c\\\\d\")\n" },
  };
  for (auto const& c : cases) {
    LineRule rule(c.Destination);
    std::ostringstream os;
    // Calling this directly skips the component and configuration blocks that Generate writes. The
    // indent of 2 accounts for the two spaces that begin each expected statement.
    rule.AddInstallRule(os,
                        c.Type,
                        c.Files,
                        c.Optional,
                        c.FilePermissions,
                        c.DirPermissions,
                        c.Rename,
                        c.Literal,
                        plScriptGeneratorIndent(2));
    EXPECT_EQ(os.str(), c.Expected) << c.What;
  }
}

TEST(plInstallGenerator, ComponentTest)
{
  EXPECT_EQ(plInstallGenerator::CreateComponentTest("Unspecified"), Unspecified);
  EXPECT_EQ(plInstallGenerator::CreateComponentTest("my part"),
            "NOT PLON_INSTALL_COMPONENT OR \"${PLON_INSTALL_COMPONENT}\" STREQUAL \"my part\"");
  // The component name is escaped, so ${x} is compared as literal text instead of being expanded,
  // and its quote can't end the string early.
  EXPECT_EQ(plInstallGenerator::CreateComponentTest("${x}\""),
            "NOT PLON_INSTALL_COMPONENT OR \"${PLON_INSTALL_COMPONENT}\" STREQUAL "
            "\"\\${x}\\\"\"");
  // A null name gives the same condition as an empty one.
  EXPECT_EQ(plInstallGenerator::CreateComponentTest(nullptr),
            "NOT PLON_INSTALL_COMPONENT OR \"${PLON_INSTALL_COMPONENT}\" STREQUAL \"\"");
}

TEST(plInstallGenerator, FilesProgramsAndDirectories)
{
  plInstallFilesGenerator files(
    Names{ "/src/a.h", "/src/b.h" }, "include", false, "", Names(), "Unspecified", "");
  EXPECT_EQ(Generate(files),
            "IF(" + Unspecified +
              ")\n"
              "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/include\" TYPE FILE FILES\n"
              "    \"/src/a.h\"\n"
              "    \"/src/b.h\"\n"
              "    )\n"
              "ENDIF(" +
              Unspecified + ")\n\n");

  // Each letter is matched in either case and the anchors demand the whole name, so DEBUG and
  // debug match but DebugInfo does not.
  const std::string debugOnly = "\"${PLON_INSTALL_CONFIG_NAME}\" MATCHES "
                                "\"^([Dd][Ee][Bb][Uu][Gg])$\"";
  // The final true changes the type from FILE to PROGRAM; the headers above leave that argument
  // out.
  plInstallFilesGenerator programs(
    Names{ "/src/tool" }, "bin", true, " OWNER_EXECUTE", Names{ "Debug" }, "Runtime", "", true);
  // The rule is for Debug only, yet it is generated with "Release" and still written. The choice
  // is left to the script's inner IF, which also moves the install line from two spaces to four.
  EXPECT_EQ(Generate(programs),
            "IF(NOT PLON_INSTALL_COMPONENT OR \"${PLON_INSTALL_COMPONENT}\" STREQUAL "
            "\"Runtime\")\n"
            "  IF(" +
              debugOnly +
              ")\n"
              "    FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/bin\" TYPE PROGRAM "
              "OPTIONAL PERMISSIONS OWNER_EXECUTE FILES \"/src/tool\")\n"
              "  ENDIF(" +
              debugOnly +
              ")\n"
              "ENDIF(NOT PLON_INSTALL_COMPONENT OR \"${PLON_INSTALL_COMPONENT}\" STREQUAL "
              "\"Runtime\")\n\n");

  plInstallDirectoryGenerator plain(
    Names{ "/src/doc" }, "share", "", "", Names(), "Unspecified", "");
  EXPECT_EQ(Generate(plain),
            "IF(" + Unspecified +
              ")\n"
              "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/share\" TYPE DIRECTORY FILES "
              "\"/src/doc\")\n"
              "ENDIF(" +
              Unspecified + ")\n\n");

  plInstallDirectoryGenerator matched(Names{ "/src/doc" },
                                      "share",
                                      " OWNER_READ",
                                      " OWNER_WRITE",
                                      Names(),
                                      "Unspecified",
                                      " FILES_MATCHING PATTERN \"*.h\"");
  // The order is fixed: both permission lists come before FILES, and the matching text follows the
  // directory with its quotes unescaped.
  EXPECT_EQ(Generate(matched),
            "IF(" + Unspecified +
              ")\n"
              "  FILE(INSTALL DESTINATION \"${PLON_INSTALL_PREFIX}/share\" TYPE DIRECTORY "
              "PERMISSIONS OWNER_READ DIR_PERMISSIONS OWNER_WRITE FILES \"/src/doc\" "
              "FILES_MATCHING PATTERN \"*.h\")\n"
              "ENDIF(" +
              Unspecified + ")\n\n");
}

TEST(plInstallGenerator, ScriptsAndCode)
{
  // With false the first argument is a path, so it is escaped and wrapped in INCLUDE.
  plInstallScriptGenerator file("/src/post $x.plon", false, "Unspecified");
  EXPECT_EQ(Generate(file),
            "IF(" + Unspecified +
              ")\n"
              "  INCLUDE(\"/src/post \\$x.plon\")\n"
              "ENDIF(" +
              Unspecified + ")\n\n");

  // Code is the project's own script text: written as it is, only its first line indented.
  plInstallScriptGenerator code("MESSAGE(\"hi ${X}\")\nMESSAGE(\"two\")", true, "Unspecified");
  // The second MESSAGE stays at the left margin, since added spaces would alter any string that
  // spans lines. A newline is added after the code so that ENDIF starts on its own line.
  EXPECT_EQ(Generate(code),
            "IF(" + Unspecified +
              ")\n"
              "  MESSAGE(\"hi ${X}\")\nMESSAGE(\"two\")\n"
              "ENDIF(" +
              Unspecified + ")\n\n");

  plInstallScriptGenerator noComponent("/s.plon", false, nullptr);
  // The searched text runs from the end of the condition into the INCLUDE line, which shows both
  // that a null component is written as "" and that no configuration block comes between them.
  EXPECT_NE(Generate(noComponent).find("STREQUAL \"\")\n  INCLUDE(\"/s.plon\")\n"),
            std::string::npos);
}

} // namespace
