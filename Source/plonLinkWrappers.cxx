// The Visual Studio link wrappers of the tool mode (vs_link_exe, vs_link_dll): run the link
// command named on the command line, then the resource compiler and the manifest tool, so the
// finished program or library carries its manifest.  Each call is one process, no state kept.
#include "plon.h"

#include "plSystemTools.h"

#include "hosys/String.h"
#include "hosys/SystemTools.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The magic value the manifest tool ends with when /notify_update changed the manifest.
const int ManifestUpdated = 1090650113;

void WriteOut(const std::string& text)
{
  std::fwrite(text.data(), 1, text.size(), stdout);
}

bool StartsWith(const std::string& text, const char* prefix)
{
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool EqualsIgnoreCase(const std::string& text, const char* word)
{
  std::string::size_type i = 0;
  for (; i < text.size() && word[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(word[i]))) {
      return false;
    }
  }
  return i == text.size() && !word[i];
}

// The full path of a tool of the tool chain.  When it is not on the search path the bare name
// stays, so the failed start names the missing tool.
std::string FindTool(const char* name)
{
  std::string found = plsys::SystemTools::FindProgram(name);
  return found.empty() ? std::string(name) : found;
}

// Appends the words of every line of a response file; one that cannot be read adds nothing.
void ExpandResponseFile(const std::string& path, std::vector<std::string>& out)
{
  std::ifstream fin(path.c_str());
  if (!fin) {
    return;
  }
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    plSystemTools::ParseWindowsCommandLine(line.c_str(), out);
  }
}

} // namespace

int plon::VisualStudioLink(std::vector<std::string>& args, int type)
{
  if (args.size() < 2) {
    return -1;
  }
  bool const verbose = plsys::SystemTools::GetEnv("VERBOSE") != nullptr;

  // The response files of the build tree ("@PlonFiles...") are the linker's to read.
  std::vector<std::string> expandedArgs;
  for (std::string const& arg : args) {
    if (!arg.empty() && arg[0] == '@' && !StartsWith(arg, "@PlonFiles")) {
      ExpandResponseFile(arg.substr(1), expandedArgs);
    } else {
      expandedArgs.push_back(arg);
    }
  }

  bool incremental = false;
  bool hasManifest = true;
  for (std::string const& arg : expandedArgs) {
    if (EqualsIgnoreCase(arg, "/INCREMENTAL:YES") || EqualsIgnoreCase(arg, "/INCREMENTAL")) {
      incremental = true;
    }
    if (EqualsIgnoreCase(arg, "/MANIFEST:NO")) {
      hasManifest = false;
    }
  }

  if (incremental && hasManifest) {
    if (verbose) {
      WriteOut("Visual Studio Incremental Link with embeded manifests\n");
    }
    return plon::VisualStudioLinkIncremental(expandedArgs, type, verbose);
  }
  if (verbose) {
    WriteOut(incremental ? "Visual Studio Incremental Link without manifests\n"
                         : "Visual Studio Non-Incremental Link\n");
  }
  return plon::VisualStudioLinkNonIncremental(expandedArgs, type, hasManifest, verbose);
}

int plon::ParseVisualStudioLinkCommand(std::vector<std::string>& args,
                                       std::vector<std::string>& command,
                                       std::string& targetName)
{
  if (args.size() < 3) {
    return -1;
  }
  command.push_back(args[2]);
  for (std::vector<std::string>::size_type i = 3; i < args.size(); ++i) {
    std::string const& arg = args[i];
    command.push_back(arg);
    if (StartsWith(arg, "/Fe")) {
      targetName = arg.substr(3);
    } else if (StartsWith(arg, "/out:")) {
      targetName = arg.substr(5);
    }
  }
  return (targetName.empty() || command.empty()) ? -1 : 0;
}

bool plon::RunCommand(const char* comment,
                      std::vector<std::string>& command,
                      bool verbose,
                      int* retCodeOut)
{
  if (verbose) {
    std::string echo = std::string(comment) + ":\n";
    for (std::string const& word : command) {
      echo += word;
      echo += ' ';
    }
    echo += '\n';
    WriteOut(echo);
  }
  std::fflush(stdout);

  std::vector<plsys::String> const argv(command.begin(), command.end());
  std::string output;
  int retCode = 0;
  bool const exited = plSystemTools::RunSingleCommand(argv, &output, &retCode, nullptr, false, 0.0);

  // The resource compiler always prints its banner; only a failing run's output matters.
  if (!(exited && retCode == 0 && output.find("Resource Compiler Version") != std::string::npos)) {
    WriteOut(output);
  }

  // A tool that never ran to a normal exit did not do its step, whatever the exit value says.
  if (!exited) {
    if (!output.empty() && output.back() != '\n') {
      WriteOut("\n");
    }
    WriteOut(std::string(comment) + " failed. " + (command.empty() ? std::string() : command[0]) +
             " did not run to a normal exit.\n");
    std::fflush(stdout);
    return false;
  }
  if (retCodeOut) {
    *retCodeOut = retCode;
    std::fflush(stdout);
    return true;
  }
  if (retCode != 0) {
    WriteOut(std::string(comment) + " failed. with " + std::to_string(retCode) + "\n");
  }
  std::fflush(stdout);
  return retCode == 0;
}

int plon::VisualStudioLinkIncremental(std::vector<std::string>& args, int type, bool verbose)
{
  std::vector<std::string> linkCommand;
  std::string targetName;
  if (plon::ParseVisualStudioLinkCommand(args, linkCommand, targetName) == -1) {
    return -1;
  }
  std::string const manifestArg = "/MANIFESTFILE:" + targetName + ".intermediate.manifest";
  std::string const resourceScript = targetName + ".resource.txt";
  std::string const embedManifest = targetName + ".embed.manifest";
  std::string const compiledResource = embedManifest + ".res";
  std::vector<std::string> rcCommand(1, FindTool("rc.exe"));
  std::vector<std::string> mtCommand(1, FindTool("mt.exe"));

  if (verbose) {
    WriteOut("Create " + resourceScript + "\n");
  }
  {
    std::ofstream fout(resourceScript.c_str());
    if (!fout) {
      return -1;
    }
    fout << type << " /* CREATEPROCESS_MANIFEST_RESOURCE_ID */ 24 /* RT_MANIFEST */ \""
         << plsys::SystemTools::CollapseFullPath(embedManifest.c_str()) << "\"";
    fout.close();
    // A truncated script would embed a wrong manifest without any tool noticing.
    if (!fout) {
      return -1;
    }
  }

  linkCommand.push_back("/MANIFEST");
  linkCommand.push_back(manifestArg);
  if (!plsys::SystemTools::FileExists(embedManifest.c_str())) {
    if (verbose) {
      WriteOut("Create empty: " + embedManifest + "\n");
    }
    std::ofstream empty(embedManifest.c_str());
  }
  linkCommand.push_back(compiledResource);
  rcCommand.push_back("/fo" + compiledResource);
  rcCommand.push_back(resourceScript);

  if (!plon::RunCommand("RC Pass 1", rcCommand, verbose)) {
    return -1;
  }
  if (!plon::RunCommand("LINK Pass 1", linkCommand, verbose)) {
    return -1;
  }

  mtCommand.push_back("/nologo");
  mtCommand.push_back("/out:" + embedManifest);
  mtCommand.push_back("/notify_update");
  mtCommand.push_back("/manifest");
  mtCommand.push_back(targetName + ".intermediate.manifest");
  int mtRet = 0;
  if (!plon::RunCommand("MT", mtCommand, verbose, &mtRet)) {
    return -1;
  }
  return plon::FinishVisualStudioIncrementalLink(mtRet, rcCommand, linkCommand, verbose);
}

int plon::FinishVisualStudioIncrementalLink(int mtExitValue,
                                            std::vector<std::string>& rcCommand,
                                            std::vector<std::string>& linkCommand,
                                            bool verbose)
{
  if (mtExitValue == 0) {
    return 0;
  }
  if (mtExitValue != ManifestUpdated) {
    return mtExitValue;
  }
  if (!plon::RunCommand("RC Pass 2", rcCommand, verbose)) {
    return -1;
  }
  if (!plon::RunCommand("FINAL LINK", linkCommand, verbose)) {
    return -1;
  }
  return 0;
}

int plon::VisualStudioLinkNonIncremental(std::vector<std::string>& args,
                                         int type,
                                         bool hasManifest,
                                         bool verbose)
{
  std::vector<std::string> linkCommand;
  std::string targetName;
  if (plon::ParseVisualStudioLinkCommand(args, linkCommand, targetName) == -1) {
    return -1;
  }
  linkCommand.push_back("/MANIFEST");
  if (!plon::RunCommand("LINK", linkCommand, verbose)) {
    return -1;
  }
  if (!hasManifest) {
    return 0;
  }
  std::vector<std::string> mtCommand(1, FindTool("mt.exe"));
  mtCommand.push_back("/nologo");
  mtCommand.push_back("/manifest");
  mtCommand.push_back(targetName + ".manifest");
  std::string resource = "/outputresource:" + targetName + ";#";
  if (type == 1) {
    resource += "1";
  } else if (type == 2) {
    resource += "2";
  }
  mtCommand.push_back(resource);
  if (!plon::RunCommand("MT", mtCommand, verbose)) {
    return -1;
  }
  return 0;
}
