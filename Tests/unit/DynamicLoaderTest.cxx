/*
 * Compiles a small C library with the system's compiler, then opens it, looks up its symbols and
 * closes it through plsys::DynamicLoader. The cases share the library's path, which the suite's
 * set-up stores in a static member. LastError hands out a pending message once and then returns
 * null, so a case first calls it to drop an older message and reads the new one right after the
 * call that failed.
 */
#include "hosys/DynamicLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// Builds a small shared library in the test's directory once for all cases.
class DynamicLoaderTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dirTemplate[] = "dltest.XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dirTemplate));
    char* cwd = getcwd(nullptr, 0);
    // A full path stays valid if the working directory changes later.
    Library = std::string(cwd) + "/" + dirTemplate + "/libplugin.so";
    // Called with a null buffer, getcwd allocates the result, and the caller has to free it.
    std::free(cwd);
    std::string source = Library + ".c";
    {
      // The block ends the stream's life, so the source is flushed to disk before the compiler
      // reads it.
      std::ofstream out(source.c_str());
      out << "int plTestAnswer(void) { return 42; }\n"
             "int plTestValue = 7;\n"
             // Never called: with lazy binding the open must not need this function.
             "extern void plTestMissingFunction(void);\n"
             "void plTestCallsMissing(void) { plTestMissingFunction(); }\n";
    }
    // The quotes keep a path with spaces together in the shell. A shared library may be linked
    // with plTestMissingFunction still undefined.
    std::string command = "cc -shared -fPIC -o '" + Library + "' '" + source + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
  }

  static std::string Library;
};

std::string DynamicLoaderTest::Library;

TEST_F(DynamicLoaderTest, OpenLookUpAndClose)
{
  plsys::DynamicLoader::LastError(); // forget any earlier error
  plsys::DynamicLoader::LibraryHandle lib = plsys::DynamicLoader::OpenLibrary(Library);
  ASSERT_NE(nullptr, lib) << plsys::DynamicLoader::LastError();
  EXPECT_EQ(nullptr, plsys::DynamicLoader::LastError());

  typedef int (*AnswerFunction)();
  AnswerFunction answer =
    reinterpret_cast<AnswerFunction>(plsys::DynamicLoader::GetSymbolAddress(lib, "plTestAnswer"));
  ASSERT_NE(nullptr, answer);
  EXPECT_EQ(42, answer());
  int* value = reinterpret_cast<int*>(plsys::DynamicLoader::GetSymbolAddress(lib, "plTestValue"));
  ASSERT_NE(nullptr, value);
  EXPECT_EQ(7, *value);

  // Opened without making its symbols global.
  EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, "plTestAnswer"));

  // Closing answers 1 on success and 0 for a null handle, as the last case shows.
  EXPECT_EQ(1, plsys::DynamicLoader::CloseLibrary(lib));
}

TEST_F(DynamicLoaderTest, MissingSymbolSetsTheErrorOnce)
{
  plsys::DynamicLoader::LibraryHandle lib = plsys::DynamicLoader::OpenLibrary(Library);
  ASSERT_NE(nullptr, lib);
  plsys::DynamicLoader::LastError();
  EXPECT_EQ(nullptr, plsys::DynamicLoader::GetSymbolAddress(lib, "plTestNoSuchSymbol"));
  const char* error = plsys::DynamicLoader::LastError();
  ASSERT_NE(nullptr, error);
  EXPECT_NE(std::string::npos, std::string(error).find("plTestNoSuchSymbol"));
  EXPECT_EQ(nullptr, plsys::DynamicLoader::LastError());

  // A null handle is no library: nothing is found, even a symbol of the process itself.
  EXPECT_EQ(nullptr, plsys::DynamicLoader::GetSymbolAddress(nullptr, "malloc"));

  EXPECT_EQ(1, plsys::DynamicLoader::CloseLibrary(lib));
}

TEST_F(DynamicLoaderTest, FailedOpenAndNullClose)
{
  plsys::DynamicLoader::LastError();
  std::string missing = Library + ".missing";
  EXPECT_EQ(nullptr, plsys::DynamicLoader::OpenLibrary(missing));
  const char* error = plsys::DynamicLoader::LastError();
  ASSERT_NE(nullptr, error);
  EXPECT_NE(std::string::npos, std::string(error).find("libplugin.so.missing"));
  EXPECT_EQ(nullptr, plsys::DynamicLoader::LastError());

  // A file that is not a shared library.
  std::string notLibrary = Library + ".c";
  // The source left by the set-up exists and can be read, so this failure comes from its content
  // and not from a missing file.
  EXPECT_EQ(nullptr, plsys::DynamicLoader::OpenLibrary(notLibrary));
  EXPECT_NE(nullptr, plsys::DynamicLoader::LastError());

  EXPECT_EQ(0, plsys::DynamicLoader::CloseLibrary(nullptr));
}

} // namespace
