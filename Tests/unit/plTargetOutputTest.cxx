// Tests of target output names and directories over small fake platforms: prefixes and
// suffixes, import libraries, sonames and version names, postfixes, OUTPUT_NAME forms, output
// directories per configuration, full paths and locations, versions and export macros.
#include "plTarget.h"

#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTargetTestSupport.h"
#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plTesting::TargetRun;
using plTesting::Variables;
using plTesting::With;

// The fixture holds no run. Each test, and in most tables each case, builds its own on Work, so
// platform variables and cached directories do not pass from one to the next. Targets made in the
// top directory have Work/b as their binary directory.
class TargetOutputTest : public plTesting::CoreScratchDirTest
{
protected:
  TargetOutputTest()
    : CoreScratchDirTest("target-output")
  {
  }
  plTesting::MessageLog Log;
};

// Puts each configuration's files in a directory of its own, as a multi-configuration build
// tool would, so that the choice between the two kinds of output property shows.
class PerConfigGenerator : public plGlobalGenerator
{
public:
  // Adds to dir and does not replace it, so what was there stays in front: /out/lib becomes
  // /out/lib/Debug in the test that uses this generator.
  void AppendDirectoryForConfig(const char* prefix,
                                const char* config,
                                const char* suffix,
                                std::string& dir) override
  {
    dir += prefix;
    dir += config;
    dir += suffix;
  }
};

// The names and paths of one target, gathered the way the generators ask for them.
struct Names
{
  // The tables below fill this by position, so the order of the members must not change without
  // them.
  std::string Name, SoName, RealName, ImpName, PdbName, FullPath, RealPath, ImpPath;
};

// Executables and libraries are asked through different calls. An executable has no soname, so
// SoName stays empty for it.
Names NamesOf(plTarget* t, const char* config)
{
  Names n;
  if (t->GetType() == plTarget::EXECUTABLE) {
    t->GetExecutableNames(n.Name, n.RealName, n.ImpName, n.PdbName, config);
  } else {
    t->GetLibraryNames(n.Name, n.SoName, n.RealName, n.ImpName, n.PdbName, config);
  }
  // The second argument of GetFullPath asks for the import library and the third for the real,
  // versioned file. The three calls give the path of the plain name, of the versioned file and of
  // the import library.
  n.FullPath = t->GetFullPath(config);
  n.RealPath = t->GetFullPath(config, false, true);
  n.ImpPath = t->GetFullPath(config, true);
  return n;
}

// A versioned library has three names: the plain one to link to, the soname and the real file. On
// Linux, VERSION 1.2.3 and SOVERSION 1 give libfoo.so, libfoo.so.1 and libfoo.so.1.2.3. If only
// one of the two is set, it serves for both. The pdb name keeps prefix and postfix but drops the
// suffix, as in libfoo_d.pdb.
TEST_F(TargetOutputTest, NamesFollowTheKindAndThePlatform)
{
  const Variables linux = plTesting::LinuxPlatform();
  const Variables windows = plTesting::WindowsPlatform();
  const Variables cygwin = plTesting::CygwinPlatform();
  const Variables apple = plTesting::ApplePlatform();
  // These do not count everywhere. Static libraries, frameworks and DLLs keep one name, and so
  // does a library whose linker language has no soname flag. Apple libraries put the version
  // before the suffix, as in libfoo.1.dylib.
  const Variables versions = { { "VERSION", "1.2.3" }, { "SOVERSION", "1" } };
  struct Case
  {
    const char* What;
    Variables Platform;
    plTarget::TargetType Type;
    Variables Props;
    const char* Config;
    // A leading B stands for the binary directory. Without an import library ImpPath is the bare
    // directory, "B/". The Windows static library is the exception: ImpName is empty, yet ImpPath
    // is B/foo.lib, since the library serves as its own import library.
    Names Expect;
  } const cases[] = {
    { "plain shared library",
      linux,
      plTarget::SHARED_LIBRARY,
      {},
      nullptr,
      { "libfoo.so",
        "libfoo.so",
        "libfoo.so",
        "",
        "libfoo.pdb",
        "B/libfoo.so",
        "B/libfoo.so",
        "B/" } },
    { "VERSION and SOVERSION",
      linux,
      plTarget::SHARED_LIBRARY,
      versions,
      nullptr,
      { "libfoo.so",
        "libfoo.so.1",
        "libfoo.so.1.2.3",
        "",
        "libfoo.pdb",
        "B/libfoo.so",
        "B/libfoo.so.1.2.3",
        "B/" } },
    { "VERSION only",
      linux,
      plTarget::SHARED_LIBRARY,
      { { "VERSION", "1.2" } },
      nullptr,
      { "libfoo.so",
        "libfoo.so.1.2",
        "libfoo.so.1.2",
        "",
        "libfoo.pdb",
        "B/libfoo.so",
        "B/libfoo.so.1.2",
        "B/" } },
    { "SOVERSION only",
      linux,
      plTarget::SHARED_LIBRARY,
      { { "SOVERSION", "1" } },
      nullptr,
      { "libfoo.so",
        "libfoo.so.1",
        "libfoo.so.1",
        "",
        "libfoo.pdb",
        "B/libfoo.so",
        "B/libfoo.so.1",
        "B/" } },
    { "no soname flag for the linker language",
      linux,
      plTarget::SHARED_LIBRARY,
      With(versions, { { "LINKER_LANGUAGE", "Fortran" } }),
      nullptr,
      { "libfoo.so",
        "libfoo.so",
        "libfoo.so",
        "",
        "libfoo.pdb",
        "B/libfoo.so",
        "B/libfoo.so",
        "B/" } },
    { "configuration postfix",
      linux,
      plTarget::SHARED_LIBRARY,
      With(versions, { { "DEBUG_POSTFIX", "_d" } }),
      "Debug",
      { "libfoo_d.so",
        "libfoo_d.so.1",
        "libfoo_d.so.1.2.3",
        "",
        "libfoo_d.pdb",
        "B/libfoo_d.so",
        "B/libfoo_d.so.1.2.3",
        "B/" } },
    { "postfix of another configuration",
      linux,
      plTarget::SHARED_LIBRARY,
      { { "DEBUG_POSTFIX", "_d" } },
      "Release",
      { "libfoo.so",
        "libfoo.so",
        "libfoo.so",
        "",
        "libfoo.pdb",
        "B/libfoo.so",
        "B/libfoo.so",
        "B/" } },
    { "name with version",
      With(linux, { { "PLON_SHARED_LIBRARY_NAME_WITH_VERSION", "1" } }),
      plTarget::SHARED_LIBRARY,
      { { "SOVERSION", "1" } },
      nullptr,
      { "libfoo-1.so",
        "libfoo-1.so.1",
        "libfoo-1.so.1",
        "",
        "libfoo-1.pdb",
        "B/libfoo-1.so",
        "B/libfoo-1.so.1",
        "B/" } },
    { "module versions",
      linux,
      plTarget::MODULE_LIBRARY,
      { { "VERSION", "1.2" } },
      nullptr,
      { "libfoo.so",
        "libfoo.so.1.2",
        "libfoo.so.1.2",
        "",
        "libfoo.pdb",
        "B/libfoo.so",
        "B/libfoo.so.1.2",
        "B/" } },
    { "static library ignores versions",
      linux,
      plTarget::STATIC_LIBRARY,
      versions,
      nullptr,
      { "libfoo.a", "libfoo.a", "libfoo.a", "", "libfoo.pdb", "B/libfoo.a", "B/libfoo.a", "B/" } },
    { "PREFIX set empty, SUFFIX set",
      linux,
      plTarget::SHARED_LIBRARY,
      { { "PREFIX", "" }, { "SUFFIX", ".plugin" } },
      nullptr,
      { "foo.plugin",
        "foo.plugin",
        "foo.plugin",
        "",
        "foo.pdb",
        "B/foo.plugin",
        "B/foo.plugin",
        "B/" } },
    { "language-specific affixes",
      With(linux,
           { { "PLON_SHARED_LIBRARY_PREFIX_C", "c" }, { "PLON_SHARED_LIBRARY_SUFFIX_C", ".cso" } }),
      plTarget::SHARED_LIBRARY,
      {},
      nullptr,
      { "cfoo.cso", "cfoo.cso", "cfoo.cso", "", "cfoo.pdb", "B/cfoo.cso", "B/cfoo.cso", "B/" } },
    { "OUTPUT_NAME",
      linux,
      plTarget::SHARED_LIBRARY,
      { { "OUTPUT_NAME", "bar" } },
      nullptr,
      { "libbar.so",
        "libbar.so",
        "libbar.so",
        "",
        "libbar.pdb",
        "B/libbar.so",
        "B/libbar.so",
        "B/" } },
    { "executable",
      linux,
      plTarget::EXECUTABLE,
      {},
      nullptr,
      { "foo", "", "foo", "", "foo.pdb", "B/foo", "B/foo", "B/" } },
    { "executable VERSION",
      linux,
      plTarget::EXECUTABLE,
      { { "VERSION", "2.0" } },
      nullptr,
      { "foo", "", "foo-2.0", "", "foo.pdb", "B/foo", "B/foo-2.0", "B/" } },
    { "executable VERSION after the suffix",
      With(linux, { { "PLON_EXECUTABLE_SUFFIX", ".exe" } }),
      plTarget::EXECUTABLE,
      { { "VERSION", "2.0" } },
      nullptr,
      { "foo.exe", "", "foo.exe-2.0", "", "foo.pdb", "B/foo.exe", "B/foo.exe-2.0", "B/" } },
    { "executable VERSION under XCODE",
      With(linux, { { "XCODE", "1" } }),
      plTarget::EXECUTABLE,
      { { "VERSION", "2.0" } },
      nullptr,
      { "foo", "", "foo", "", "foo.pdb", "B/foo", "B/foo", "B/" } },
    { "Apple shared library",
      apple,
      plTarget::SHARED_LIBRARY,
      versions,
      nullptr,
      { "libfoo.dylib",
        "libfoo.1.dylib",
        "libfoo.1.2.3.dylib",
        "",
        "libfoo.pdb",
        "B/libfoo.dylib",
        "B/libfoo.1.2.3.dylib",
        "B/" } },
    { "Apple framework ignores affixes, postfix and versions",
      apple,
      plTarget::SHARED_LIBRARY,
      { { "FRAMEWORK", "ON" },
        { "PREFIX", "x" },
        { "SUFFIX", ".y" },
        { "DEBUG_POSTFIX", "_d" },
        { "SOVERSION", "1" } },
      "Debug",
      { "foo",
        "foo",
        "foo",
        "",
        "foo.pdb",
        "B/foo.framework/Versions/A/foo",
        "B/foo.framework/Versions/A/foo",
        "B/foo.framework/Versions/A/" } },
    { "Apple bundle ignores only the postfix",
      apple,
      plTarget::EXECUTABLE,
      { { "MACOSX_BUNDLE", "ON" }, { "DEBUG_POSTFIX", "_d" }, { "SUFFIX", ".bin" } },
      "Debug",
      { "foo.bin",
        "",
        "foo.bin",
        "",
        "foo.pdb",
        "B/foo.bin.app/Contents/MacOS/foo.bin",
        "B/foo.bin.app/Contents/MacOS/foo.bin",
        "B/foo.bin.app/Contents/MacOS/" } },
    { "DLL with import library",
      windows,
      plTarget::SHARED_LIBRARY,
      versions,
      nullptr,
      { "foo.dll",
        "foo.dll",
        "foo.dll",
        "foo.lib",
        "foo.pdb",
        "B/foo.dll",
        "B/foo.dll",
        "B/foo.lib" } },
    { "DLL with IMPORT_PREFIX and IMPORT_SUFFIX",
      windows,
      plTarget::SHARED_LIBRARY,
      { { "IMPORT_PREFIX", "im" }, { "IMPORT_SUFFIX", ".imp" } },
      nullptr,
      { "foo.dll",
        "foo.dll",
        "foo.dll",
        "imfoo.imp",
        "foo.pdb",
        "B/foo.dll",
        "B/foo.dll",
        "B/imfoo.imp" } },
    { "Windows executable has an import library name",
      windows,
      plTarget::EXECUTABLE,
      {},
      nullptr,
      { "foo.exe", "", "foo.exe", "foo.lib", "foo.pdb", "B/foo.exe", "B/foo.exe", "B/foo.lib" } },
    { "Windows static library as its own import library",
      windows,
      plTarget::STATIC_LIBRARY,
      {},
      nullptr,
      { "foo.lib", "foo.lib", "foo.lib", "", "foo.pdb", "B/foo.lib", "B/foo.lib", "B/foo.lib" } },
    { "Cygwin DLL",
      cygwin,
      plTarget::SHARED_LIBRARY,
      {},
      nullptr,
      { "cygfoo.dll",
        "cygfoo.dll",
        "cygfoo.dll",
        "libfoo.dll.a",
        "cygfoo.pdb",
        "B/cygfoo.dll",
        "B/cygfoo.dll",
        "B/libfoo.dll.a" } },
    { "Cygwin module",
      cygwin,
      plTarget::MODULE_LIBRARY,
      {},
      nullptr,
      { "cygfoo.dll",
        "cygfoo.dll",
        "cygfoo.dll",
        "libfoo.dll.a",
        "cygfoo.pdb",
        "B/cygfoo.dll",
        "B/cygfoo.dll",
        "B/libfoo.dll.a" } },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.What);
    // A new run per case, since the platforms set variables that the next one would not clear.
    TargetRun run(this->Work);
    run.Define(c.Platform);
    plTarget* t = run.Add(c.Type, "foo");
    // The target has no sources, so its linker language must come from the property. A case's own
    // value takes the place of C, which the Fortran case needs to lose the soname flag.
    TargetRun::SetProperties(t, With({ { "LINKER_LANGUAGE", "C" } }, c.Props));
    Names n = NamesOf(t, c.Config);
    std::string b = this->Work + "/b";
    // Swaps the leading B for the real directory: "B/libfoo.so" loses one character and becomes
    // Work/b/libfoo.so.
    auto path = [&b](std::string const& p) { return b + p.substr(1); };
    EXPECT_EQ(c.Expect.Name, n.Name);
    EXPECT_EQ(c.Expect.SoName, n.SoName);
    EXPECT_EQ(c.Expect.RealName, n.RealName);
    EXPECT_EQ(c.Expect.ImpName, n.ImpName);
    EXPECT_EQ(c.Expect.PdbName, n.PdbName);
    EXPECT_EQ(path(c.Expect.FullPath), n.FullPath);
    EXPECT_EQ(path(c.Expect.RealPath), n.RealPath);
    EXPECT_EQ(path(c.Expect.ImpPath), n.ImpPath);
    // The soname is asked for again on its own and must agree with GetLibraryNames. Executables
    // have none to compare.
    if (c.Type != plTarget::EXECUTABLE) {
      EXPECT_EQ(c.Expect.SoName, t->GetSOName(c.Config));
    }
    // This second way to the real name must give the same answer for executables and libraries
    // alike.
    EXPECT_EQ(c.Expect.RealName, t->NormalGetRealName(c.Config));
    EXPECT_EQ("", Log.All());
  }
}

// Whether a platform has import libraries depends on its suffix variable being defined, not on its
// value. On Linux a static library gets no import name at all; once PLON_IMPORT_LIBRARY_SUFFIX is
// defined, even as empty, it answers with its own lib, foo and .a.
TEST_F(TargetOutputTest, ImportLibraryNamesNeedThePlatformSuffix)
{
  struct Case
  {
    const char* What;
    plTarget::TargetType Type;
    Variables Platform;
    const char* Prefix;
    const char* Base;
    const char* Suffix;
  } const cases[] = {
    { "static library without import libraries",
      plTarget::STATIC_LIBRARY,
      plTesting::LinuxPlatform(),
      "",
      "",
      "" },
    { "static library with an empty import suffix",
      plTarget::STATIC_LIBRARY,
      With(plTesting::LinuxPlatform(), { { "PLON_IMPORT_LIBRARY_SUFFIX", "" } }),
      "lib",
      "foo",
      ".a" },
    { "shared library without import libraries",
      plTarget::SHARED_LIBRARY,
      plTesting::LinuxPlatform(),
      "",
      "",
      "" },
    { "shared library on Windows",
      plTarget::SHARED_LIBRARY,
      plTesting::WindowsPlatform(),
      "",
      "foo",
      ".lib" },
    { "utility target", plTarget::UTILITY, plTesting::WindowsPlatform(), "", "foo", "" },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.What);
    TargetRun run(this->Work);
    run.Define(c.Platform);
    plTarget* t = run.Add(c.Type, "foo");
    t->SetProperty("LINKER_LANGUAGE", "C");
    // The stale values show that prefix and suffix are overwritten even where the answer is empty.
    std::string prefix = "stale";
    std::string base;
    std::string suffix = "stale";
    // The last argument asks for the import library's name and not for that of the target's main
    // file.
    t->GetFullNameComponents(prefix, base, suffix, nullptr, true);
    EXPECT_EQ(c.Prefix, prefix);
    EXPECT_EQ(c.Base, base);
    EXPECT_EQ(c.Suffix, suffix);
  }
}

// The properties run from the most to the least specific: kind with configuration, kind alone, the
// two configuration forms, then plain OUTPUT_NAME. The kind is LIBRARY because this is a shared
// library on a platform without DLLs.
TEST_F(TargetOutputTest, OutputNamePropertiesInPriorityOrder)
{
  TargetRun run(this->Work);
  run.Define(plTesting::LinuxPlatform());
  plTarget* t = run.Add(plTarget::SHARED_LIBRARY, "foo");
  TargetRun::SetProperties(t,
                           { { "OUTPUT_NAME", "plain" },
                             { "DEBUG_OUTPUT_NAME", "config_first" },
                             { "OUTPUT_NAME_DEBUG", "config_last" },
                             { "LIBRARY_OUTPUT_NAME", "kind" },
                             { "LIBRARY_OUTPUT_NAME_DEBUG", "kind_config" } });
  // Each round checks the strongest property still set and then removes it, so the next one shows.
  // The list must stay in order of priority, or a round would find a stronger name than its own.
  for (const char* winner : { "LIBRARY_OUTPUT_NAME_DEBUG",
                              "LIBRARY_OUTPUT_NAME",
                              "OUTPUT_NAME_DEBUG",
                              "DEBUG_OUTPUT_NAME",
                              "OUTPUT_NAME" }) {
    SCOPED_TRACE(winner);
    // The configuration is given in lower case, yet the properties ending in _DEBUG and starting
    // with DEBUG_ are found.
    EXPECT_EQ(t->GetProperty(winner), t->GetOutputName("debug", false));
    // A null value removes the property; an empty string would leave it set.
    t->SetProperty(winner, nullptr);
  }
  // With the five removed, the target's own name is left.
  EXPECT_EQ("foo", t->GetOutputName("debug", false));

  // Without a configuration only the configuration-free forms count.
  TargetRun::SetProperties(t, { { "OUTPUT_NAME_DEBUG", "d" }, { "OUTPUT_NAME", "p" } });
  EXPECT_EQ("p", t->GetOutputName(nullptr, false));
  EXPECT_EQ("p", t->GetOutputName("", false));
}

// On a DLL platform one shared library makes two files of different kinds: the DLL counts as
// RUNTIME and its import library as ARCHIVE. The LIBRARY properties are set only so that a wrong
// lookup would show in the paths.
TEST_F(TargetOutputTest, DllAndImportLibraryTakeTheirOwnKindOfName)
{
  TargetRun run(this->Work);
  run.Define(plTesting::WindowsPlatform());
  plTarget* t = run.Add(plTarget::SHARED_LIBRARY, "foo");
  TargetRun::SetProperties(t,
                           { { "LINKER_LANGUAGE", "C" },
                             { "RUNTIME_OUTPUT_NAME", "rt" },
                             { "ARCHIVE_OUTPUT_NAME", "ar" },
                             { "LIBRARY_OUTPUT_NAME", "unused" },
                             { "RUNTIME_OUTPUT_DIRECTORY", "/out/bin" },
                             { "ARCHIVE_OUTPUT_DIRECTORY", "/out/lib" },
                             { "LIBRARY_OUTPUT_DIRECTORY", "/out/unused" } });
  EXPECT_STREQ("RUNTIME", t->GetOutputTargetType(false));
  EXPECT_STREQ("ARCHIVE", t->GetOutputTargetType(true));
  // The directory and the name both follow the kind: /out/bin with rt for the DLL, /out/lib with
  // ar for the import library.
  EXPECT_EQ("/out/bin/rt.dll", t->GetFullPath(nullptr));
  EXPECT_EQ("/out/lib/ar.lib", t->GetFullPath(nullptr, true));
}

// The kind picks which group of output properties a target reads. A shared library is LIBRARY for
// both files until the platform has DLLs, then RUNTIME and ARCHIVE. A module's import library is
// ARCHIVE even without DLLs.
TEST_F(TargetOutputTest, OutputKindsAndRuleVariables)
{
  struct Case
  {
    plTarget::TargetType Type;
    // Defines WIN32 for the run. Of the table's types, the shared library appears both with and
    // without it, to show the switch.
    bool Dll;
    const char* Kind;
    const char* ImpKind;
    const char* Rule;
    const char* PrefixVar;
    // For a static library this is its ordinary suffix variable, since the archive is its own
    // import library; the other binary types use the import suffix.
    const char* ImpSuffixVar;
  } const cases[] = {
    { plTarget::EXECUTABLE,
      false,
      "RUNTIME",
      "ARCHIVE",
      "_LINK_EXECUTABLE",
      "",
      "PLON_IMPORT_LIBRARY_SUFFIX" },
    { plTarget::STATIC_LIBRARY,
      false,
      "ARCHIVE",
      "ARCHIVE",
      "_CREATE_STATIC_LIBRARY",
      "PLON_STATIC_LIBRARY_PREFIX",
      "PLON_STATIC_LIBRARY_SUFFIX" },
    { plTarget::SHARED_LIBRARY,
      false,
      "LIBRARY",
      "LIBRARY",
      "_CREATE_SHARED_LIBRARY",
      "PLON_SHARED_LIBRARY_PREFIX",
      "PLON_IMPORT_LIBRARY_SUFFIX" },
    { plTarget::SHARED_LIBRARY,
      true,
      "RUNTIME",
      "ARCHIVE",
      "_CREATE_SHARED_LIBRARY",
      "PLON_SHARED_LIBRARY_PREFIX",
      "PLON_IMPORT_LIBRARY_SUFFIX" },
    { plTarget::MODULE_LIBRARY,
      false,
      "LIBRARY",
      "ARCHIVE",
      "_CREATE_SHARED_MODULE",
      "PLON_SHARED_MODULE_PREFIX",
      "PLON_IMPORT_LIBRARY_SUFFIX" },
    { plTarget::UTILITY, false, "", "", "", "", "" },
    { plTarget::GLOBAL_TARGET, true, "", "", "", "", "" },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(plTarget::TargetTypeNames[c.Type]);
    TargetRun run(this->Work);
    if (c.Dll) {
      // Defined before the target is made, so the platform is settled by the time the target
      // exists.
      run.Define({ { "WIN32", "1" } });
    }
    plTarget* t = run.Add(c.Type, "t");
    EXPECT_STREQ(c.Kind, t->GetOutputTargetType(false));
    EXPECT_STREQ(c.ImpKind, t->GetOutputTargetType(true));
    // Targets that are not linked must answer with an empty string and not null: EXPECT_STREQ
    // treats the two as different.
    EXPECT_STREQ(c.Rule, t->GetCreateRuleVariable());
    EXPECT_STREQ(c.PrefixVar, t->GetPrefixVariableInternal(false));
    EXPECT_STREQ(c.ImpSuffixVar, t->GetSuffixVariableInternal(true));
  }
}

// The search goes from the configuration's property to the general one, then to the older
// OUTPUT_PATH variable and last to the directory's binary directory. Relative results are taken
// from that binary directory and collapsed, so rel/../out becomes S/out. A property set to empty
// ends the search: it gives S and not S/lib.
TEST_F(TargetOutputTest, OutputDirectoriesPerKindAndConfiguration)
{
  struct Case
  {
    const char* What;
    plTarget::TargetType Type;
    Variables Vars; // set in the target's directory before it is made
    Variables Props;
    const char* Config;
    // Asks for the import library's directory. For an executable this reads
    // ARCHIVE_OUTPUT_DIRECTORY and then EXECUTABLE_OUTPUT_PATH; RUNTIME_OUTPUT_DIRECTORY has no
    // say.
    bool Implib;
    const char* Expect; // "S" stands for the directory's binary directory
  } const cases[] = {
    { "nothing set", plTarget::SHARED_LIBRARY, {}, {}, nullptr, false, "S" },
    { "LIBRARY_OUTPUT_PATH is relative to the directory",
      plTarget::SHARED_LIBRARY,
      { { "LIBRARY_OUTPUT_PATH", "lib" } },
      {},
      nullptr,
      false,
      "S/lib" },
    { "the general property wins over LIBRARY_OUTPUT_PATH",
      plTarget::SHARED_LIBRARY,
      { { "LIBRARY_OUTPUT_PATH", "lib" } },
      { { "LIBRARY_OUTPUT_DIRECTORY", "/out/lib" } },
      nullptr,
      false,
      "/out/lib" },
    { "the configuration property wins",
      plTarget::SHARED_LIBRARY,
      {},
      { { "LIBRARY_OUTPUT_DIRECTORY", "/out/lib" },
        { "LIBRARY_OUTPUT_DIRECTORY_DEBUG", "/out/dbg" } },
      "debug",
      false,
      "/out/dbg" },
    { "another configuration's property is not read",
      plTarget::SHARED_LIBRARY,
      {},
      { { "LIBRARY_OUTPUT_DIRECTORY", "/out/lib" },
        { "LIBRARY_OUTPUT_DIRECTORY_DEBUG", "/out/dbg" } },
      "Release",
      false,
      "/out/lib" },
    { "a relative property is relative to the directory",
      plTarget::SHARED_LIBRARY,
      {},
      { { "LIBRARY_OUTPUT_DIRECTORY", "rel/../out" } },
      nullptr,
      false,
      "S/out" },
    { "the default comes from PLON_LIBRARY_OUTPUT_DIRECTORY",
      plTarget::SHARED_LIBRARY,
      { { "PLON_LIBRARY_OUTPUT_DIRECTORY", "/dflt" } },
      {},
      nullptr,
      false,
      "/dflt" },
    { "a property set empty stands for the directory",
      plTarget::SHARED_LIBRARY,
      { { "LIBRARY_OUTPUT_PATH", "lib" } },
      { { "LIBRARY_OUTPUT_DIRECTORY", "" } },
      nullptr,
      false,
      "S" },
    { "executable",
      plTarget::EXECUTABLE,
      { { "EXECUTABLE_OUTPUT_PATH", "bin" }, { "LIBRARY_OUTPUT_PATH", "lib" } },
      {},
      nullptr,
      false,
      "S/bin" },
    { "executable's import library falls back to EXECUTABLE_OUTPUT_PATH",
      plTarget::EXECUTABLE,
      { { "EXECUTABLE_OUTPUT_PATH", "bin" }, { "LIBRARY_OUTPUT_PATH", "lib" } },
      { { "RUNTIME_OUTPUT_DIRECTORY", "/rt" } },
      nullptr,
      true,
      "S/bin" },
    { "executable's import library reads ARCHIVE_OUTPUT_DIRECTORY",
      plTarget::EXECUTABLE,
      {},
      { { "ARCHIVE_OUTPUT_DIRECTORY", "/ar" }, { "RUNTIME_OUTPUT_DIRECTORY", "/rt" } },
      nullptr,
      true,
      "/ar" },
    { "static library",
      plTarget::STATIC_LIBRARY,
      { { "EXECUTABLE_OUTPUT_PATH", "bin" } },
      { { "LIBRARY_OUTPUT_DIRECTORY", "/unused" }, { "ARCHIVE_OUTPUT_DIRECTORY_DEBUG", "/ar" } },
      "Debug",
      true,
      "/ar" },
    { "module",
      plTarget::MODULE_LIBRARY,
      {},
      { { "LIBRARY_OUTPUT_DIRECTORY", "/lib" }, { "ARCHIVE_OUTPUT_DIRECTORY", "/ar" } },
      nullptr,
      false,
      "/lib" },
    { "module's import library",
      plTarget::MODULE_LIBRARY,
      {},
      { { "LIBRARY_OUTPUT_DIRECTORY", "/lib" }, { "ARCHIVE_OUTPUT_DIRECTORY", "/ar" } },
      nullptr,
      true,
      "/ar" },
    { "DLL",
      plTarget::SHARED_LIBRARY,
      { { "MINGW", "1" } },
      { { "RUNTIME_OUTPUT_DIRECTORY", "/rt" },
        { "ARCHIVE_OUTPUT_DIRECTORY", "/ar" },
        { "LIBRARY_OUTPUT_DIRECTORY", "/lib" } },
      nullptr,
      false,
      "/rt" },
    { "DLL's import library",
      plTarget::SHARED_LIBRARY,
      { { "MINGW", "1" } },
      { { "RUNTIME_OUTPUT_DIRECTORY", "/rt" },
        { "ARCHIVE_OUTPUT_DIRECTORY", "/ar" },
        { "LIBRARY_OUTPUT_DIRECTORY", "/lib" } },
      nullptr,
      true,
      "/ar" },
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.What);
    TargetRun run(this->Work);
    // A subdirectory is used so that a result taken from the top binary directory, Work/b, would
    // not pass for the target's own.
    std::string sub = this->Work + "/b/sub";
    plMakefile* mf = run.AddDirectory(sub);
    // Variables come before the target because some serve as defaults for its properties, as
    // PLON_LIBRARY_OUTPUT_DIRECTORY does for LIBRARY_OUTPUT_DIRECTORY.
    TargetRun::Define(mf, c.Vars);
    plTarget* t = run.Add(c.Type, "t", mf);
    TargetRun::SetProperties(t, c.Props);
    std::string expect = c.Expect;
    // "S/lib" becomes Work/b/sub/lib. Absolute expectations start with a slash and are left as
    // they are.
    if (expect[0] == 'S') {
      expect = sub + expect.substr(1);
    }
    EXPECT_EQ(expect, t->GetDirectory(c.Config, c.Implib));
  }
}

// A directory named for one configuration is already separate and is used as it stands. A general
// one would be shared, so the generator adds the configuration's name to it.
TEST_F(TargetOutputTest, OnlyTheGeneralPropertyGetsAConfigurationSubdirectory)
{
  // The other tests use the run's default generator, which adds no subdirectory: there Release
  // gives plain /out/lib.
  TargetRun run(this->Work, new PerConfigGenerator);
  plTarget* general = run.Add(plTarget::SHARED_LIBRARY, "general");
  general->SetProperty("LIBRARY_OUTPUT_DIRECTORY", "/out/lib");
  plTarget* perConfig = run.Add(plTarget::SHARED_LIBRARY, "perconfig");
  perConfig->SetProperty("LIBRARY_OUTPUT_DIRECTORY_DEBUG", "/out/dbg");

  EXPECT_EQ("/out/lib/Debug", general->GetDirectory("Debug"));
  // Without a configuration name there is nothing to add, and null and empty behave alike.
  EXPECT_EQ("/out/lib", general->GetDirectory(nullptr));
  EXPECT_EQ("/out/lib", general->GetDirectory(""));
  EXPECT_EQ("/out/dbg", perConfig->GetDirectory("Debug"));
  // Release has no property here, so the binary directory is used, and as a general directory it
  // gets the subdirectory too.
  EXPECT_EQ(this->Work + "/b/Release", perConfig->GetDirectory("Release"));
}

// Output directories must be set before anything asks for them. Once a configuration's entry
// exists, a later change of the property does not reach it.
TEST_F(TargetOutputTest, OutputDirectoriesAreFixedAtTheFirstRequest)
{
  TargetRun run(this->Work);
  plTarget* t = run.Add(plTarget::SHARED_LIBRARY, "t");
  t->SetProperty("LIBRARY_OUTPUT_DIRECTORY", "/first");
  // This request creates the entry for debug with the value /first.
  plTarget::OutputInfo* info = t->GetOutputInfo("debug");
  ASSERT_NE(nullptr, info);
  EXPECT_EQ("/first", info->OutDir);

  t->SetProperty("LIBRARY_OUTPUT_DIRECTORY", "/second");
  // Configuration names differing only in case share one entry.
  EXPECT_EQ(info, t->GetOutputInfo("Debug"));
  EXPECT_EQ("/first", t->GetDirectory("DEBUG"));
  // Release had not been asked for before the change, so its entry is computed now and takes the
  // new value. One target can thus end up with directories from different moments.
  EXPECT_EQ("/second", t->GetDirectory("Release"));
}

// Asking for the output of a target that builds no binary is reported as an error, but the callers
// carry on: the directory is empty and the full name is the target's name without affixes.
TEST_F(TargetOutputTest, NonBinaryTargetReportsAndGoesOn)
{
  TargetRun run(this->Work);
  plTarget* t = run.Add(plTarget::UTILITY, "docs");
  EXPECT_EQ(nullptr, t->GetOutputInfo(nullptr));
  EXPECT_TRUE(plSystemTools::GetErrorOccuredFlag());
  EXPECT_NE(std::string::npos,
            Log.Flat().find("plTarget::GetOutputInfo called for docs which has type UTILITY"))
    << Log.All();
  EXPECT_EQ("", t->GetDirectory(nullptr));
  EXPECT_EQ("docs", t->GetFullName(nullptr));

  plTarget* imported = run.Import(plTarget::SHARED_LIBRARY, "imp");
  // Drops the message about docs, so that the check below sees only what the imported target
  // causes.
  Log.Clear();
  // An imported target also gets null, but without a report.
  EXPECT_EQ(nullptr, imported->GetOutputInfo(nullptr));
  EXPECT_EQ("", Log.All());
}

// Without a configuration the location carries PLON_CFG_INTDIR as a directory, for the build tool
// to fill in. With one, the path is final and has the postfix. Both use the plain name libfoo.so,
// not the versioned libfoo.so.1.2.
TEST_F(TargetOutputTest, LocationWithAndWithoutConfiguration)
{
  TargetRun run(this->Work);
  run.Define(plTesting::LinuxPlatform());
  run.Define({ { "PLON_CFG_INTDIR", "$(Cfg)" } });
  plTarget* t = run.Add(plTarget::SHARED_LIBRARY, "foo");
  TargetRun::SetProperties(
    t, { { "LINKER_LANGUAGE", "C" }, { "DEBUG_POSTFIX", "_d" }, { "VERSION", "1.2" } });
  std::string b = this->Work + "/b";
  std::string plain = t->GetLocation(nullptr);
  std::string debug = t->GetLocation("Debug");
  EXPECT_EQ(b + "/$(Cfg)/libfoo.so", plain);
  EXPECT_EQ(b + "/libfoo_d.so", debug);

  // "." means no configuration directory and is left out of the path, so no "/./" appears. The
  // location follows the new value even though it was asked for before.
  run.Define({ { "PLON_CFG_INTDIR", "." } });
  EXPECT_EQ(b + "/libfoo.so", t->GetLocation(nullptr));

  plTarget* app = run.Add(plTarget::EXECUTABLE, "app");
  // APPLE is defined after app was made and still takes effect: with MACOSX_BUNDLE the location
  // moves into the bundle.
  run.Define({ { "APPLE", "1" } });
  app->SetProperty("MACOSX_BUNDLE", "1");
  EXPECT_EQ(b + "/app.app/Contents/MacOS/app", app->GetLocation(nullptr));
}

TEST_F(TargetOutputTest, VersionsParseTheLeadingNumbers)
{
  struct Case
  {
    const char* Version;
    int Major, Minor, Patch;
  } const cases[] = {
    { nullptr, 0, 0, 0 },   { "1", 1, 0, 0 },  { "2.5", 2, 5, 0 }, { "1.2.3", 1, 2, 3 },
    { "4.5.6.7", 4, 5, 6 }, { "x1", 0, 0, 0 }, { "3.x", 3, 0, 0 },
  };
  TargetRun run(this->Work);
  plTarget* t = run.Add(plTarget::SHARED_LIBRARY, "foo");
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Version ? c.Version : "(unset)");
    // Both properties get the same text, so the two calls that differ only in their first argument
    // can share the expected numbers.
    TargetRun::SetProperties(t, { { "VERSION", c.Version }, { "SOVERSION", c.Version } });
    // Starting from -1 shows that the call writes each number, even where the result is 0.
    int major = -1, minor = -1, patch = -1;
    t->GetTargetVersion(false, major, minor, patch);
    EXPECT_EQ(c.Major, major);
    EXPECT_EQ(c.Minor, minor);
    EXPECT_EQ(c.Patch, patch);
    major = minor = patch = -1;
    // True reads SOVERSION, false reads VERSION.
    t->GetTargetVersion(true, major, minor, patch);
    EXPECT_EQ(c.Major, major);
    EXPECT_EQ(c.Patch, patch);
    major = minor = -1;
    t->GetTargetVersion(major, minor);
    EXPECT_EQ(c.Major, major);
    EXPECT_EQ(c.Minor, minor);
  }

  // The framework version is FRAMEWORK_VERSION if set, else VERSION, else "A". VERSION still holds
  // the loop's last value and must go first; SOVERSION is left set and does not count.
  t->SetProperty("VERSION", nullptr);
  EXPECT_EQ("A", t->GetFrameworkVersion());
  t->SetProperty("VERSION", "2.1");
  EXPECT_EQ("2.1", t->GetFrameworkVersion());
  t->SetProperty("FRAMEWORK_VERSION", "B");
  EXPECT_EQ("B", t->GetFrameworkVersion());
}

// The macro is the target name made into a C identifier plus _EXPORTS: "my-lib.x" gives
// my_lib_x_EXPORTS, and "3d" gets an underscore in front because an identifier cannot start with a
// digit. DEFINE_SYMBOL replaces the whole name.
TEST_F(TargetOutputTest, ExportMacroOnlyForTargetsThatExport)
{
  struct Case
  {
    plTarget::TargetType Type;
    const char* Name;
    Variables Props;
    // Empty for a target that exports nothing: a static library, even with DEFINE_SYMBOL set, or
    // an executable without ENABLE_EXPORTS.
    const char* Expect;
  } const cases[] = {
    { plTarget::SHARED_LIBRARY, "my-lib.x", {}, "my_lib_x_EXPORTS" },
    { plTarget::SHARED_LIBRARY, "3d", {}, "_3d_EXPORTS" },
    { plTarget::MODULE_LIBRARY, "mod", {}, "mod_EXPORTS" },
    { plTarget::SHARED_LIBRARY, "foo", { { "DEFINE_SYMBOL", "FOO_BUILDING" } }, "FOO_BUILDING" },
    { plTarget::STATIC_LIBRARY, "foo", { { "DEFINE_SYMBOL", "X" } }, "" },
    { plTarget::EXECUTABLE, "app", {}, "" },
    { plTarget::EXECUTABLE, "app", { { "ENABLE_EXPORTS", "ON" } }, "app_EXPORTS" },
  };
  TargetRun run(this->Work);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.Name);
    plTarget* t = run.Add(c.Type, c.Name);
    TargetRun::SetProperties(t, c.Props);
    std::string first = t->GetExportMacro();
    EXPECT_EQ(c.Expect, first);
  }
}

// The configuration's list replaces the general one and is not merged with it: debug gives x86_64
// alone. Empty entries are dropped, so "i386;;ppc" yields two architectures.
TEST_F(TargetOutputTest, AppleArchitecturesPerConfiguration)
{
  TargetRun run(this->Work);
  plTarget* t = run.Add(plTarget::SHARED_LIBRARY, "foo");
  std::vector<std::string> archs;
  t->GetAppleArchs("Debug", archs);
  EXPECT_TRUE(archs.empty());

  TargetRun::SetProperties(
    t, { { "OSX_ARCHITECTURES", "i386;;ppc" }, { "OSX_ARCHITECTURES_DEBUG", "x86_64" } });
  t->GetAppleArchs("debug", archs);
  EXPECT_EQ((std::vector<std::string>{ "x86_64" }), archs);
  // Emptied by hand before each further call, so the checks do not depend on whether GetAppleArchs
  // clears the vector itself.
  archs.clear();
  t->GetAppleArchs("Release", archs);
  EXPECT_EQ((std::vector<std::string>{ "i386", "ppc" }), archs);
  archs.clear();
  t->GetAppleArchs(nullptr, archs);
  EXPECT_EQ((std::vector<std::string>{ "i386", "ppc" }), archs);
}

// The local naming calls are meant for targets built here. On an imported target both report the
// misuse, but they differ in what they leave in the output strings.
TEST_F(TargetOutputTest, ImportedTargetIsAskedForLocalNames)
{
  TargetRun run(this->Work);
  plTarget* t = run.Import(plTarget::SHARED_LIBRARY, "imp");
  // Only pdbName starts with a value, to show that GetLibraryNames leaves it alone.
  std::string name, soName, realName, impName, pdbName = "untouched";
  t->GetLibraryNames(name, soName, realName, impName, pdbName, nullptr);
  EXPECT_EQ("untouched", pdbName);
  EXPECT_NE(std::string::npos, Log.Flat().find("GetLibraryNames called on imported target: imp"));
  Log.Clear();
  t->GetExecutableNames(name, realName, impName, pdbName, nullptr);
  EXPECT_NE(std::string::npos,
            Log.Flat().find("GetExecutableNames called on imported target: imp"));
  // The computation goes on after the report.
  EXPECT_EQ("imp", name);
}

} // namespace
