// Fuzz target of the script parser: any bytes either parse into well-formed calls or give
// exactly one parse-error message; a file and the same text in memory give the same calls.
#include "plListFileCache.h"

#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::vector<std::string>* Messages = nullptr;

void Collect(const char* message, const char*, bool&, void*)
{
  Messages->push_back(message);
}

bool IsIdentifier(const std::string& name)
{
  if (name.size() < 2 || !(isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
    return false;
  }
  for (char c : name) {
    if (!(isalnum(static_cast<unsigned char>(c)) || c == '_')) {
      return false;
    }
  }
  return true;
}

void CheckOutcome(bool ok, const plListFile& lf, const std::string& path)
{
  if (ok ? !Messages->empty() : Messages->size() != 1) {
    abort();
  }
  if (!ok && Messages->front().compare(0, 34, "Plon Error: Error in plon code at\n") != 0) {
    abort();
  }
  long long line = 0;
  for (const plListFileFunction& f : lf.Functions) {
    if (f.Line == 0 && f.Name == "PROJECT" && f.FilePath.empty()) {
      continue; // the implicit project call
    }
    if (!IsIdentifier(f.Name) || f.Line <= line || f.FilePath != path) {
      abort();
    }
    line = f.Line;
    long long argLine = f.Line;
    int depth = 0;
    for (const plListFileArgument& a : f.Arguments) {
      if (a.Line < argLine || a.FilePath != plListFile::InternPath(path)) {
        abort();
      }
      argLine = a.Line;
      if (!a.Quoted) {
        depth += a.Value == "(" ? 1 : a.Value == ")" ? -1 : 0;
        if (depth < 0) {
          abort();
        }
      }
    }
    if (depth != 0) {
      abort();
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static std::vector<std::string> messages;
  static std::string path = "/tmp/plListFileParserFuzz." + std::to_string(getpid()) + ".plon";
  Messages = &messages;
  plSystemTools::SetErrorCallback(Collect);

  // The string input ends at the first zero byte, as a C string does; the file gets the same.
  std::string const text(reinterpret_cast<const char*>(data), size);
  std::string const cText = text.c_str();

  messages.clear();
  plSystemTools::ResetErrorOccuredFlag();
  plListFile fromString;
  bool const stringOk = fromString.ParseString(cText.c_str(), path.c_str(), nullptr);
  CheckOutcome(stringOk, fromString, path);
  std::string const stringMessage = messages.empty() ? "" : messages.front();

  FILE* f = fopen(path.c_str(), "wb");
  if (!f) {
    return 0;
  }
  fwrite(cText.data(), 1, cText.size(), f);
  fclose(f);

  messages.clear();
  plMakefile mf;
  plListFile fromFile;
  bool const fileOk = fromFile.ParseFile(path.c_str(), true, &mf);
  CheckOutcome(fileOk, fromFile, path);
  std::string const fileMessage = messages.empty() ? "" : messages.front();

  // Apart from the top-level additions the two inputs agree call by call.
  std::size_t skip = fromFile.Functions.size() - fromString.Functions.size();
  if (fileOk != stringOk || fileMessage != stringMessage || skip > 1 ||
      (fileOk ? fromFile.ModifiedTime == 0 : fromFile.ModifiedTime != 0)) {
    abort();
  }
  for (std::size_t i = 0; i < fromString.Functions.size(); ++i) {
    const plListFileFunction& a = fromString.Functions[i];
    const plListFileFunction& b = fromFile.Functions[i + skip];
    if (a.Name != b.Name || a.Line != b.Line || a.Arguments != b.Arguments) {
      abort();
    }
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
