/*
 * Checks the cache in front of the system's library loader: one open per path, remembered
 * failures, and closing on replacement or flush. The fixture compiles a small C library once for
 * the suite. Its log tells how often the library was loaded, and Loaded tells whether it is still
 * mapped. SetUp removes the log and TearDown flushes the cache, since both would otherwise carry
 * over from one case to the next.
 */
#include "plDynamicLoader.h"

#include "plTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {

using plTesting::ReadFile;

// Builds a library that appends a line to a log file each time the system really loads it.
class plDynamicLoaderTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    char dirTemplate[] = "dlcache.XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dirTemplate));
    // With a null buffer getcwd allocates the result, hence the free below. The absolute path is
    // also compiled into the library, so its constructor finds the log from whatever directory it
    // runs in.
    char* cwd = getcwd(nullptr, 0);
    Dir = std::string(cwd) + "/" + dirTemplate;
    std::free(cwd);
    Log = Dir + "/loads.log";
    Library = Dir + "/libcached.so";
    std::string source = Dir + "/cached.c";
    {
      // The block closes the stream, so the source is completely written before the compiler reads
      // it.
      std::ofstream out(source.c_str());
      out << "#include <stdio.h>\n"
             "__attribute__((constructor)) static void plTestLoaded(void)\n"
             "{\n"
             "  FILE* f = fopen(\""
          << Log
          << "\", \"a\");\n"
             "  if (f) { fputs(\"load\\n\", f); fclose(f); }\n"
             "}\n"
             "int plTestCached(void) { return 5; }\n";
    }
    std::string command = "cc -shared -fPIC -o '" + Library + "' '" + source + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
  }

  void SetUp() override { std::remove(Log.c_str()); }
  void TearDown() override { plDynamicLoader::FlushCache(); }

  // Whether the system still has the library mapped, without loading it.
  static bool Loaded()
  {
    // RTLD_NOLOAD gives a handle only for a library that is already loaded. That handle counts as
    // a reference, so without the dlclose the probe itself would keep the library mapped.
    void* h = dlopen(Library.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (h) {
      dlclose(h);
    }
    return h != nullptr;
  }

  static std::string Dir;
  static std::string Log;
  static std::string Library;
};

std::string plDynamicLoaderTest::Dir;
std::string plDynamicLoaderTest::Log;
std::string plDynamicLoaderTest::Library;

TEST_F(plDynamicLoaderTest, SamePathOpensOnceUntilFlushed)
{
  plsys::DynamicLoader::LibraryHandle first = plDynamicLoader::OpenLibrary(Library.c_str());
  ASSERT_NE(nullptr, first);
  // An equal handle and a single log line would also result from two plain dlopen calls, which
  // just raise a reference count. What proves a single open is that one flush, further down,
  // unloads the library.
  EXPECT_EQ(first, plDynamicLoader::OpenLibrary(Library.c_str()));
  EXPECT_EQ("load\n", ReadFile(Log));
  typedef int (*Function)();
  Function f =
    reinterpret_cast<Function>(plsys::DynamicLoader::GetSymbolAddress(first, "plTestCached"));
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(5, f());

  // One open means one close unloads it.
  plDynamicLoader::FlushCache();
  EXPECT_FALSE(Loaded());

  EXPECT_NE(nullptr, plDynamicLoader::OpenLibrary(Library.c_str()));
  // The library was really unloaded, so opening it again runs the constructor a second time.
  EXPECT_EQ("load\nload\n", ReadFile(Log));
  EXPECT_TRUE(Loaded());
}

TEST_F(plDynamicLoaderTest, MissingLibraryIsTriedOnce)
{
  std::string missing = Dir + "/libmissing.so";
  // Reading the error also clears it, so a message left by an earlier call cannot be mistaken for
  // the one expected here.
  plsys::DynamicLoader::LastError();
  EXPECT_EQ(nullptr, plDynamicLoader::OpenLibrary(missing.c_str()));
  const char* error = plsys::DynamicLoader::LastError();
  ASSERT_NE(nullptr, error);
  EXPECT_NE(std::string::npos, std::string(error).find("libmissing.so")) << error;

  // Answered from the cache: the system loader is not asked again.
  EXPECT_EQ(nullptr, plDynamicLoader::OpenLibrary(missing.c_str()));
  EXPECT_EQ(nullptr, plsys::DynamicLoader::LastError());

  plsys::DynamicLoader::LibraryHandle h = nullptr;
  // True with a null handle means the path is known to fail; false would mean it has no entry.
  EXPECT_TRUE(plDynamicLoaderCache::GetInstance()->GetCacheFile(missing.c_str(), h));
  EXPECT_EQ(nullptr, h);

  // After a flush it is tried again.
  plDynamicLoader::FlushCache();
  EXPECT_EQ(nullptr, plDynamicLoader::OpenLibrary(missing.c_str()));
  EXPECT_NE(nullptr, plsys::DynamicLoader::LastError());
}

TEST_F(plDynamicLoaderTest, CacheEntriesAreReplacedAndFlushedOneByOne)
{
  plDynamicLoaderCache* cache = plDynamicLoaderCache::GetInstance();
  EXPECT_EQ(cache, plDynamicLoaderCache::GetInstance());

  plsys::DynamicLoader::LibraryHandle h = plsys::DynamicLoader::OpenLibrary(Library);
  ASSERT_NE(nullptr, h);
  // The cache takes over the handle and closes it later, which is why this case has no close call
  // of its own.
  cache->CacheFile("lib", h);
  plsys::DynamicLoader::LibraryHandle found = nullptr;
  EXPECT_TRUE(cache->GetCacheFile("lib", found));
  EXPECT_EQ(h, found);
  EXPECT_FALSE(cache->GetCacheFile("other", found));

  // Replacing an entry closes the library it held.
  cache->CacheFile("lib", nullptr);
  EXPECT_FALSE(Loaded());
  EXPECT_TRUE(cache->GetCacheFile("lib", found));
  EXPECT_EQ(nullptr, found);

  h = plsys::DynamicLoader::OpenLibrary(Library);
  cache->CacheFile("again", h);
  EXPECT_TRUE(cache->FlushCache("again"));
  EXPECT_FALSE(Loaded());
  // The entry went away with the first flush, so there is nothing left to remove.
  EXPECT_FALSE(cache->FlushCache("again"));
  EXPECT_FALSE(cache->GetCacheFile("again", found));
  // A null handle is forgotten without a close.
  EXPECT_TRUE(cache->FlushCache("lib"));
}

} // namespace
