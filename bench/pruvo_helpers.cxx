// Throughput of the test driver's shared helpers: result-file headers (machine facts read
// anew each time), plXMLSafe over text and Base64 over bytes.  Prints one line per measure;
// bench/pruvo_helpers.sh sets the figures beside base64 -w0 on the same amount of data.
#include "Pruvo/plPruvo.h"
#include "hosys/Base64.h"
#include "plXMLSafe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Log-like text: mostly ASCII, some markup characters, some two-byte UTF-8.
std::string SampleText(size_t size)
{
  static const char* const pieces[] = {
    "compiling source file ", "a < b && c > d ",       "\"quoted\" ",
    "caf\xC3\xA9 ",           "warning: unused 'x'\n", "path/to/file.cxx:12 "
  };
  std::string text;
  // The last piece may overshoot size by less than its own length, which the spare 64 bytes cover,
  // so the text never reallocates.
  text.reserve(size + 64);
  for (size_t i = 0; text.size() < size; ++i) {
    // Since 7 leaves remainder 1 when divided by 6, the index equals i % 6 and the pieces follow
    // in order.
    text += pieces[(i * 7) % 6];
  }
  // Cuts to the exact size, possibly inside a piece or between the two bytes of the accented
  // letter.
  text.resize(size);
  return text;
}

} // namespace

int main(int argc, char** argv)
{
  // The optional argument is a size in MiB; text that is not a number gives 0.
  size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
  size_t size = mib * 1024 * 1024;

  // A writable array, because mkdtemp replaces the X characters in place.
  char dir[] = "/tmp/pruvo-bench.XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) {
    return 1;
  }
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // Initialize is given the directory.
  std::ofstream(std::string(dir) + "/PruvoConfiguration.ini") << "Site: bench\nBuildName: b\n";
  plPruvo pruvo;
  std::ostringstream quiet;
  pruvo.SetStreams(&quiet, &quiet);
  pruvo.SetProduceXML(true);
  pruvo.Initialize(dir, nullptr);
  auto t0 = std::chrono::steady_clock::now();
  size_t bytes = 0;
  for (int i = 0; i < 1000; ++i) {
    std::ostringstream header;
    pruvo.StartXML(header, false);
    pruvo.EndXML(header);
    bytes += header.str().size();
  }
  std::printf("headers: 1000 in %.3f s (%zu bytes)\n", Seconds(t0), bytes);
  // The measures below work in memory and on /dev/null, so the directory can go now.
  std::string cleanup = std::string("rm -rf ") + dir;
  if (std::system(cleanup.c_str()) != 0) {
    return 1;
  }

  std::string text = SampleText(size);
  std::ofstream sink("/dev/null");
  t0 = std::chrono::steady_clock::now();
  sink << plXMLSafe(text);
  // Pushes out buffered text before the clock is read.
  sink.flush();
  std::printf("plXMLSafe: %zu MiB in %.3f s\n", mib, Seconds(t0));

  // Base64 writes 4 characters per started group of 3 bytes. The division drops a partial group,
  // which the extra 8 makes up for: 64 MiB is 22,369,621 groups and one byte over, needing
  // 89,478,488 characters, and 89,478,492 are reserved.
  std::string encoded(size / 3 * 4 + 8, '\0');
  t0 = std::chrono::steady_clock::now();
  size_t n = plsysBase64_Encode(reinterpret_cast<const unsigned char*>(text.data()),
                                size,
                                reinterpret_cast<unsigned char*>(&encoded[0]),
                                0);
  std::printf("Base64 encode: %zu MiB in %.3f s\n", mib, Seconds(t0));
  encoded.resize(n);
  std::string decoded(size, '\0');
  t0 = std::chrono::steady_clock::now();
  // The length passed is that of the original bytes, not of the encoded text.
  size_t m = plsysBase64_Decode(reinterpret_cast<const unsigned char*>(encoded.c_str()),
                                size,
                                reinterpret_cast<unsigned char*>(&decoded[0]),
                                0);
  std::printf("Base64 decode: %zu MiB in %.3f s\n", mib, Seconds(t0));
  // The exit status doubles as a check: 0 only if the round trip restored both length and content.
  return m == size && decoded == text ? 0 : 1;
}
