/*
 * Runs one build command in place of the build tool and records it as an XML fragment when it
 * fails or prints warnings. The constructor splits the launcher's options from the real command
 * and, when a log directory is set in the environment, derives the log names; Run then starts the
 * child, judges its result and writes the fragment if needed. Output is passed on while it is also
 * copied to two log files, which are scanned for warnings, quoted in the fragment and removed by
 * the destructor. Without a log directory the child simply shares the launcher's output and
 * nothing is recorded. Either way the child's exit code becomes the launcher's own.
 */
#include "Pruvo/plPruvoLaunch.h"

#include "hosys/MD5.h"
#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plXMLSafe.h"
#include "plon.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

// The order must match the options array in ParseArguments, as both are read with the same index.
const char* const OptionNames[] = { "--output",      "--source",      "--language",
                                    "--target-name", "--target-type", "--build-dir" };

} // namespace

int plPruvoLaunch::Main(int argc, const char* const argv[])
{
  if (argc == 2) {
    std::cerr << "pruvo --launch: this mode is for internal Pruvo use only" << std::endl;
    return 1;
  }
  plPruvoLaunch self(argc, argv);
  return self.Run();
}

plPruvoLaunch::plPruvoLaunch(int argc, const char* const* argv)
{
  this->CWD = plsys::SystemTools::GetCurrentWorkingDirectory();
  if (!this->ParseArguments(argc, argv)) {
    return;
  }
  this->ComputeFileNames();
  // Created only after the arguments were parsed. Run is called in either case and gives up with
  // -1 when Process is null.
  this->Process = plsysProcess_New();
}

plPruvoLaunch::~plPruvoLaunch()
{
  plsysProcess_Delete(this->Process);
  // The log names are set only outside pass-through mode, so only then is there something to
  // remove.
  if (!this->Passthru) {
    plsys::SystemTools::RemoveFile(this->LogOut.c_str());
    plsys::SystemTools::RemoveFile(this->LogErr.c_str());
  }
}

// Reads options up to the "--" and takes the rest as the command. For pruvo --launch --language
// CXX -- g++ -c a.cxx the separator is argument 4, so arg0 is 5 and three real arguments remain. A
// word that is neither an option nor an awaited value, such as --launch, is skipped.
bool plPruvoLaunch::ParseArguments(int argc, const char* const* argv)
{
  std::string* options[] = { &this->OptionOutput,     &this->OptionSource,
                             &this->OptionLanguage,   &this->OptionTargetName,
                             &this->OptionTargetType, &this->OptionBuildDir };
  std::string* pending = nullptr;
  int arg0 = 0;
  for (int i = 1; !arg0 && i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) {
      arg0 = i + 1;
      continue;
    }
    bool isOption = false;
    for (size_t o = 0; o < sizeof(OptionNames) / sizeof(OptionNames[0]); ++o) {
      if (std::strcmp(arg, OptionNames[o]) == 0) {
        // The next word that is no option goes here. An option directly followed by another one
        // gets no value.
        pending = options[o];
        isOption = true;
        break;
      }
    }
    if (!isOption && pending) {
      *pending = arg;
      pending = nullptr;
    }
  }
  if (!arg0) {
    std::cerr << "No launch/command separator ('--') found!\n";
    return false;
  }
  if (this->OptionLanguage == "CXX") {
    this->OptionLanguage = "C++";
  }
  // RealArgV points into the caller's argv and is used again in RunChild, so argv must outlive
  // this object.
  this->RealArgC = argc - arg0;
  this->RealArgV = argv + arg0;
  for (int i = 0; i < this->RealArgC; ++i) {
    this->HandleRealArg(this->RealArgV[i]);
  }
  return true;
}

void plPruvoLaunch::HandleRealArg(const char* arg)
{
  // This copy is used for the hash and the XML; the child itself is given RealArgV.
  this->RealArgs.emplace_back(arg);
}

void plPruvoLaunch::ComputeFileNames()
{
  const char* d = std::getenv("PRUVO_LAUNCH_LOGS");
  if (!d || !*d) {
    return;
  }
  this->Passthru = false;
  this->LogDir = d;
  plsys::SystemTools::ConvertToUnixSlashes(this->LogDir);
  this->LogDir += "/";

  // A NUL after every piece keeps "ab" "c" apart from "a" "bc".
  plsysMD5* md5 = plsysMD5_New();
  plsysMD5_Initialize(md5);
  // The working directory is part of the hash, so the same command run in two directories gets two
  // fragments.
  plsysMD5_Append(md5, this->CWD.c_str(), static_cast<int>(this->CWD.size()) + 1);
  for (const std::string& a : this->RealArgs) {
    plsysMD5_Append(md5, a.c_str(), static_cast<int>(a.size()) + 1);
  }
  char hash[32];
  plsysMD5_FinalizeHex(md5, hash);
  plsysMD5_Delete(md5);
  // The hex digest fills all 32 characters and leaves no room for a terminating NUL, so the length
  // has to be given.
  this->LaunchHash.assign(hash, 32);

  // Identical commands may run at once under make -j: the logs are per process, only the
  // fragment (written by rename) is shared.
  std::string base = this->LogDir + "launch-" + this->LaunchHash + "-" + std::to_string(getpid());
  this->LogOut = base + "-out.txt";
  this->LogErr = base + "-err.txt";
}

// CheckResults returning true means there is nothing to report. The configuration is read only
// when a fragment is to be written, which spares the ordinary command that cost.
int plPruvoLaunch::Run()
{
  if (!this->Process) {
    std::cerr << "Could not allocate plsysProcess instance!\n";
    return -1;
  }
  this->RunChild();
  if (!this->CheckResults()) {
    this->LoadConfig();
    this->WriteXML();
  }
  return this->ExitCode;
}

void plPruvoLaunch::RunChild()
{
  // Nothing after the separator, or the shell's no-op ":", counts as success without starting a
  // process.
  if (this->RealArgs.empty() || this->RealArgs[0] == ":") {
    this->ExitCode = 0;
    return;
  }
  plsysProcess* cp = this->Process;
  // No count is passed, so the list has to end with a null pointer, as argv does.
  plsysProcess_SetCommand(cp, this->RealArgV);
  std::ofstream fout;
  std::ofstream ferr;
  if (this->Passthru) {
    plsysProcess_SetPipeShared(cp, plsysProcessPipe::STDOUT, 1);
    plsysProcess_SetPipeShared(cp, plsysProcessPipe::STDERR, 1);
  } else {
    fout.open(this->LogOut.c_str(), std::ios::out | std::ios::binary | std::ios::trunc);
    ferr.open(this->LogErr.c_str(), std::ios::out | std::ios::binary | std::ios::trunc);
  }
  plsysProcess_Execute(cp);
  if (!this->Passthru) {
    char* data = nullptr;
    int length = 0;
    int p;
    // Waits without a timeout and ends when the child's pipes have no more to give. Each piece is
    // flushed at once, so that the build's output appears as it is produced.
    while ((p = plsysProcess_WaitForData(cp, &data, &length, nullptr)) != 0) {
      if (p == plsysProcessPipe::STDOUT) {
        fout.write(data, length);
        std::cout.write(data, length);
        std::cout.flush();
        this->HaveOut = true;
      } else if (p == plsysProcessPipe::STDERR) {
        ferr.write(data, length);
        std::cerr.write(data, length);
        std::cerr.flush();
        this->HaveErr = true;
      }
    }
  }
  plsysProcess_WaitForExit(cp, nullptr);
  // A child that did not exit by itself has no exit value; 1 makes the build tool see a failure.
  // The fragment still tells the real cause through ExitCondition.
  this->ExitCode =
    plsysProcess_GetState(cp) == plsysProcessState::Exited ? plsysProcess_GetExitValue(cp) : 1;
}

bool plPruvoLaunch::IsError() const
{
  return this->ExitCode != 0;
}

// The exit code is looked at first, so the logs of a failed command are not scanned. RunChild's
// streams are closed by then, which means the logs are complete on disk.
bool plPruvoLaunch::CheckResults()
{
  if (this->Passthru) {
    return true;
  }
  if (this->IsError()) {
    return false;
  }
  if (this->HaveErr && this->ScrapeLog(this->LogErr)) {
    return false;
  }
  if (this->HaveOut && this->ScrapeLog(this->LogOut)) {
    return false;
  }
  return true;
}

// True at the first line that matches a warning rule and no suppress rule. A suppressed line does
// not end the search, and later lines can still match.
bool plPruvoLaunch::ScrapeLog(const std::string& path)
{
  this->LoadScrapeRules();
  std::ifstream fin(path.c_str(), std::ios::in | std::ios::binary);
  std::string line;
  while (fin && plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (Match(line, this->RegexWarning) && !Match(line, this->RegexWarningSuppress)) {
      return true;
    }
  }
  return false;
}

void plPruvoLaunch::LoadScrapeRules()
{
  // Both logs of one command may be scanned, but the rules must be added only once.
  if (this->ScrapeRulesLoaded) {
    return;
  }
  this->ScrapeRulesLoaded = true;
  // The word must stand at the start of the line or after a blank or colon: "a.c:3: warning: x"
  // matches, "nowarning" does not. The custom rules add to these three, while the suppress list
  // has no built-in entries.
  this->RegexWarning.emplace_back("(^|[ :])[Ww][Aa][Rr][Nn][Ii][Nn][Gg]");
  this->RegexWarning.emplace_back("(^|[ :])[Rr][Ee][Mm][Aa][Rr][Kk]");
  this->RegexWarning.emplace_back("(^|[ :])[Nn][Oo][Tt][Ee]");
  this->LoadScrapeRules("Warning", this->RegexWarning);
  this->LoadScrapeRules("WarningSuppress", this->RegexWarningSuppress);
}

void plPruvoLaunch::LoadScrapeRules(const char* purpose,
                                    std::vector<plsys::RegularExpression>& regexps)
{
  // The purpose is part of the file name, such as CustomWarning.txt. A missing file adds no rules,
  // and a line that does not compile as an expression is skipped.
  std::string fname = this->LogDir + "Custom" + purpose + ".txt";
  std::ifstream fin(fname.c_str(), std::ios::in | std::ios::binary);
  std::string line;
  plsys::RegularExpression rex;
  while (fin && plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (rex.compile(line.c_str())) {
      regexps.push_back(rex);
    }
  }
}

bool plPruvoLaunch::Match(const std::string& line, std::vector<plsys::RegularExpression>& regexps)
{
  for (plsys::RegularExpression& r : regexps) {
    if (r.find(line.c_str())) {
      return true;
    }
  }
  return false;
}

// Gets the source directory by running the launch configuration in a scratch interpreter that ends
// with this call. When the file is missing or cannot be read, SourceDir is left unchanged.
void plPruvoLaunch::LoadConfig()
{
  plon pl;
  plGlobalGenerator gg;
  gg.SetPlonInstance(&pl);
  std::unique_ptr<plLocalGenerator> lg(gg.CreateLocalGenerator());
  plMakefile* mf = lg->GetMakefile();
  std::string fname = this->LogDir + "PruvoLaunchConfig.plon";
  if (plsys::SystemTools::FileExists(fname.c_str()) && mf->ReadListFile(nullptr, fname.c_str())) {
    this->SourceDir = mf->GetSafeDefinition("PRUVO_SOURCE_DIRECTORY");
    plsys::SystemTools::ConvertToUnixSlashes(this->SourceDir);
  }
}

void plPruvoLaunch::WriteXML()
{
  // The name depends only on the kind of result and the command's hash, so running the same
  // command again with the same kind of result replaces its fragment.
  std::string fname =
    this->LogDir + (this->IsError() ? "error-" : "warning-") + this->LaunchHash + ".xml";
  plGeneratedFileStream fxml(fname.c_str());
  fxml << "\t<Failure type=\"" << (this->IsError() ? "Error" : "Warning") << "\">\n";
  this->WriteXMLAction(fxml);
  this->WriteXMLCommand(fxml);
  this->WriteXMLResult(fxml);
  this->WriteXMLLabels(fxml);
  fxml << "\t</Failure>\n";
}

// Null means that no output type is written: either the target type is not in the table or there
// is neither a target type nor a source. A source without a target type is taken as a compilation.
const char* plPruvoLaunch::OutputType() const
{
  static const char* const types[][2] = { { "EXECUTABLE", "executable" },
                                          { "SHARED_LIBRARY", "shared library" },
                                          { "MODULE_LIBRARY", "module library" },
                                          { "STATIC_LIBRARY", "static library" } };
  if (this->OptionTargetType.empty()) {
    return this->OptionSource.empty() ? nullptr : "object file";
  }
  for (const auto& t : types) {
    if (this->OptionTargetType == t[0]) {
      return t[1];
    }
  }
  return nullptr;
}

void plPruvoLaunch::WriteXMLAction(std::ostream& fxml)
{
  fxml << "\t\t<!-- Meta-information about the build action -->\n"
       << "\t\t<Action>\n";
  if (!this->OptionTargetName.empty()) {
    fxml << "\t\t\t<TargetName>" << plXMLSafe(this->OptionTargetName) << "</TargetName>\n";
  }
  if (!this->OptionLanguage.empty()) {
    fxml << "\t\t\t<Language>" << plXMLSafe(this->OptionLanguage) << "</Language>\n";
  }
  if (!this->OptionSource.empty()) {
    std::string source = this->OptionSource;
    plsys::SystemTools::ConvertToUnixSlashes(source);
    // Only a full path below the source directory is shortened: with /src as source directory,
    // /src/lib/a.c becomes lib/a.c. Other paths are written as given, with slashes converted.
    if (plsys::SystemTools::FileIsFullPath(this->SourceDir.c_str()) &&
        plsys::SystemTools::FileIsFullPath(source.c_str()) &&
        plsys::SystemTools::IsSubDirectory(source.c_str(), this->SourceDir.c_str())) {
      source = plSystemTools::RelativePath(this->SourceDir.c_str(), source.c_str());
    }
    fxml << "\t\t\t<SourceFile>" << plXMLSafe(source) << "</SourceFile>\n";
  }
  if (!this->OptionOutput.empty()) {
    fxml << "\t\t\t<OutputFile>" << plXMLSafe(this->OptionOutput) << "</OutputFile>\n";
  }
  if (const char* type = this->OutputType()) {
    fxml << "\t\t\t<OutputType>" << plXMLSafe(type) << "</OutputType>\n";
  }
  fxml << "\t\t</Action>\n";
}

void plPruvoLaunch::WriteXMLCommand(std::ostream& fxml)
{
  fxml << "\n"
       << "\t\t<!-- Details of command -->\n"
       << "\t\t<Command>\n";
  if (!this->CWD.empty()) {
    fxml << "\t\t\t<WorkingDirectory>" << plXMLSafe(this->CWD) << "</WorkingDirectory>\n";
  }
  for (const std::string& a : this->RealArgs) {
    fxml << "\t\t\t<Argument>" << plXMLSafe(a) << "</Argument>\n";
  }
  fxml << "\t\t</Command>\n";
}

// WriteXMLResult writes this text without escaping it, so the strings from the process library are
// escaped here.
std::string plPruvoLaunch::ExitCondition()
{
  plsysProcess* cp = this->Process;
  switch (plsysProcess_GetState(cp)) {
    case plsysProcessState::Starting:
      return "No process has been executed";
    case plsysProcessState::Error:
      return "Error administrating child process: " +
        plXMLSafe(plsysProcess_GetErrorString(cp)).str();
    case plsysProcessState::Exception:
      return "Terminated abnormally: " + plXMLSafe(plsysProcess_GetExceptionString(cp)).str();
    case plsysProcessState::Executing:
      return "The process is still executing";
    case plsysProcessState::Exited:
      return std::to_string(this->ExitCode);
    case plsysProcessState::Expired:
      return "Killed when timeout expired";
    case plsysProcessState::Killed:
      return "Killed by parent";
    case plsysProcessState::Disowned:
      return "Disowned";
  }
  return std::string();
}

void plPruvoLaunch::WriteXMLResult(std::ostream& fxml)
{
  fxml << "\n"
       << "\t\t<!-- Result of command -->\n"
       << "\t\t<Result>\n"
       << "\t\t\t<StdOut>";
  // The logs are read back from disk, so they must exist until the fragment is written; the
  // destructor removes them later.
  this->DumpFileToXML(fxml, this->LogOut);
  fxml << "</StdOut>\n"
       << "\t\t\t<StdErr>";
  this->DumpFileToXML(fxml, this->LogErr);
  fxml << "</StdErr>\n"
       << "\t\t\t<ExitCondition>" << this->ExitCondition() << "</ExitCondition>\n"
       << "\t\t</Result>\n";
}

void plPruvoLaunch::WriteXMLLabels(std::ostream& fxml)
{
  this->LoadLabels();
  if (this->Labels.empty()) {
    return;
  }
  fxml << "\n"
       << "\t\t<!-- Interested parties -->\n"
       << "\t\t<Labels>\n";
  for (const std::string& label : this->Labels) {
    fxml << "\t\t\t<Label>" << plXMLSafe(label) << "</Label>\n";
  }
  fxml << "\t\t</Labels>\n";
}

void plPruvoLaunch::DumpFileToXML(std::ostream& fxml, const std::string& fname)
{
  std::ifstream fin(fname.c_str(), std::ios::in | std::ios::binary);
  std::string line;
  // The separator goes before each line but the first, so a log of "a" and "b" ends without an
  // extra newline in the element.
  const char* sep = "";
  while (fin && plsys::SystemTools::GetLineFromStream(fin, line)) {
    fxml << sep << plXMLSafe(line).Quotes(false);
    sep = "\n";
  }
}

// In the label file a line that begins with a blank holds a label, and other lines name a source
// file. Labels before the first source belong to the whole target, later ones to the source above
// them. With " A", "/s/a.c", " B", "/s/b.c", " C" and the source /s/b.c, the result is A and C.
void plPruvoLaunch::LoadLabels()
{
  if (this->OptionBuildDir.empty() || this->OptionTargetName.empty()) {
    return;
  }
  std::string fname =
    this->OptionBuildDir + "/PlonFiles/" + this->OptionTargetName + ".dir/Labels.txt";
  std::ifstream fin(fname.c_str(), std::ios::in | std::ios::binary);
  if (!fin) {
    return;
  }
  std::string source = this->OptionSource;
  plsys::SystemTools::ConvertToUnixSlashes(source);
  bool inTarget = true;
  bool inSource = false;
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    if (line[0] == ' ') {
      if (inTarget || inSource) {
        this->Labels.insert(line.substr(1));
      }
      continue;
    }
    // Without a source only the target's labels are wanted, and after the matching source its
    // labels are complete; in both cases the next source line ends the search.
    if (this->OptionSource.empty() || inSource) {
      break;
    }
    inTarget = false;
    inSource = SourceMatches(line, source);
  }
}

bool plPruvoLaunch::SourceMatches(const std::string& line, const std::string& source)
{
  // An exact comparison of text: a relative path does not match the full path of the same file.
  return line == source;
}
