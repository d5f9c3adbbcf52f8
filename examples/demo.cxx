// A short tour of the core library over the examples directory: find the example files, digest
// them, pick a version out with a regular expression, run a pipeline of child processes with
// quoted arguments, split a script list and pack the example into a tar.gz that is listed again.
// Run by "make demo" until the programs themselves exist.
#include "hosys/Glob.h"
#include "hosys/MD5.h"
#include "hosys/Process.h"
#include "hosys/RegularExpression.h"
#include "hosys/System.h"
#include "hosys/SystemTools.h"
#include "plSystemTools.h"
#include "plVersion.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FileMD5(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string content = text.str();
  plsysMD5* md5 = plsysMD5_New();
  plsysMD5_Initialize(md5);
  plsysMD5_Append(md5, content.data(), static_cast<int>(content.size()));
  char hex[33] = { 0 };
  plsysMD5_FinalizeHex(md5, hex);
  plsysMD5_Delete(md5);
  return hex;
}

std::string QuoteForShell(const std::string& arg)
{
  std::vector<char> out(plsysSystem_Shell_GetArgumentSizeForUnix(arg.c_str(), 0));
  plsysSystem_Shell_GetArgumentForUnix(arg.c_str(), out.data(), 0);
  return out.data();
}

// Runs "printf ... | tr a-z A-Z" and returns what the pipeline printed.
std::string RunPipeline(const std::string& text)
{
  const char* printfCmd[] = { "printf", "%s\\n", text.c_str(), nullptr };
  const char* trCmd[] = { "tr", "a-z", "A-Z", nullptr };
  plsysProcess* cp = plsysProcess_New();
  plsysProcess_SetCommand(cp, printfCmd);
  plsysProcess_AddCommand(cp, trCmd);
  plsysProcess_SetTimeout(cp, 10);
  plsysProcess_Execute(cp);
  std::string output;
  char* data;
  int length;
  while (plsysProcess_WaitForData(cp, &data, &length, nullptr) != plsysProcessPipe::None) {
    output.append(data, length);
  }
  plsysProcess_WaitForExit(cp, nullptr);
  if (plsysProcess_GetState(cp) != plsysProcessState::Exited) {
    output = std::string("(pipeline failed: ") + plsysProcess_GetErrorString(cp) + ")\n";
  }
  plsysProcess_Delete(cp);
  return output;
}

} // namespace

int main(int argc, char* argv[])
{
  if (argc < 2) {
    std::fprintf(stderr, "usage: demo <examples directory>\n");
    return 1;
  }
  std::string dir = plsys::SystemTools::CollapseFullPath(argv[1]);

  plsys::Glob glob;
  glob.SetRecursive(true);
  glob.SetRelative(dir.c_str());
  if (!glob.FindFiles(dir + "/*")) {
    std::fprintf(stderr, "cannot list %s\n", dir.c_str());
    return 1;
  }
  std::printf("Files of the example, with their MD5 digests:\n");
  for (const std::string& file : glob.GetFiles()) {
    std::printf("  %s  %s\n", FileMD5(dir + "/" + file).c_str(), file.c_str());
  }

  plsys::RegularExpression version("([0-9]+)\\.([0-9]+)\\.([0-9]+)");
  std::string text = std::string("plon version ") + plVersion::GetPlonVersion();
  if (version.find(text)) {
    std::printf("In \"%s\": major %s, minor %s, patch %s\n",
                text.c_str(),
                version.group_text(1).c_str(),
                version.group_text(2).c_str(),
                version.group_text(3).c_str());
  }

  std::string tricky = "it's a [test] of $HOME";
  std::printf("Quoted for a shell: %s\n", QuoteForShell(tricky).c_str());
  std::printf("Through a pipeline: %s", RunPipeline(tricky).c_str());
  std::printf("Relative path from %s to /usr/share/doc: %s\n",
              dir.c_str(),
              plsys::SystemTools::RelativePath(dir.c_str(), "/usr/share/doc").c_str());

  std::vector<std::string> items;
  plSystemTools::ExpandListArgument("a;b\\;c;[d;e];;f", items);
  std::printf("The list a;b\\;c;[d;e];;f has %zu items:", items.size());
  for (const std::string& item : items) {
    std::printf(" <%s>", item.c_str());
  }
  std::printf("\n");

  // Packs the example project, relative to the current (scratch) directory, and lists it.
  if (!plsys::SystemTools::CopyADirectory((dir + "/hello").c_str(), "hello")) {
    std::fprintf(stderr, "cannot copy the example project\n");
    return 1;
  }
  std::vector<plsys::String> files = { "hello/PlonLists.txt", "hello/hello.c" };
  if (!plSystemTools::CreateTar("hello.tar.gz", files, true, false, false)) {
    return 1;
  }
  std::printf("hello.tar.gz holds:\n");
  std::fflush(stdout);
  return plSystemTools::ListTar("hello.tar.gz", true, false) ? 0 : 1;
}
