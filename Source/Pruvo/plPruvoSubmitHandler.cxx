#include "Pruvo/plPruvoSubmitHandler.h"

#include "Pruvo/plPruvoSubmitTransfer.h"
#include "hosys/Process.h"
#include "hosys/SystemTools.h"
#include "hosys/WorkingDirectory.h"
#include "plGeneratedFileStream.h"
#include "plSystemTools.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

plPruvoSubmitHandler::plPruvoSubmitHandler()
{
  this->Initialize();
}

plPruvoSubmitHandler::~plPruvoSubmitHandler()
{
  this->SubmitLog = nullptr;
}

bool plPruvoSubmitHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoSubmitHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

void plPruvoSubmitHandler::Initialize()
{
  for (bool& selected : this->PartSelected) {
    selected = true;
  }
  this->PanloSite = false;
  this->ServerWarnings = false;
  this->ServerErrors = false;
  this->plPruvoGenericHandler::Initialize();
  this->HttpProxyHost.clear();
  this->HttpProxyKind = 0;
  this->HttpProxyCredentials.clear();
  this->FtpProxyHost.clear();
  this->FtpProxyKind = 0;
  this->SubmitLog = nullptr;
  this->SelectedFiles.clear();
}

void plPruvoSubmitHandler::SelectParts(const std::set<plPruvo::Part>& parts)
{
  for (int p = plPruvo::PartStart; p < plPruvo::PartCount; ++p) {
    this->PartSelected[p] = parts.count(static_cast<plPruvo::Part>(p)) > 0;
  }
}

void plPruvoSubmitHandler::SelectFiles(const std::set<std::string>& files)
{
  this->SelectedFiles.insert(files.begin(), files.end());
}

std::string plPruvoSubmitHandler::GetSubmitResultsPrefix()
{
  return this->TestDriver->GetPruvoConfiguration("Site") + "___" +
    this->TestDriver->GetPruvoConfiguration("BuildName") + "___" +
    this->TestDriver->GetCurrentTag() + "-" + this->TestDriver->GetTestModelString() + "___XML___";
}

void plPruvoSubmitHandler::Say(int level, const char* file, int line, const std::string& text)
{
  this->TestDriver->Log(level, file, line, this->Secrets.Scrub(text).c_str());
}

void plPruvoSubmitHandler::WriteLog(const std::string& text)
{
  if (this->SubmitLog) {
    *this->SubmitLog << this->Secrets.Scrub(text);
  }
}

// ---- The step -----------------------------------------------------------------------------

namespace {

// Proxy kind by the *_PROXY_TYPE variable; any other value is an HTTP proxy.
int ProxyKind(const char* type)
{
  if (!type) {
    return 1;
  }
  if (std::strcmp(type, "SOCKS4") == 0) {
    return 2;
  }
  if (std::strcmp(type, "SOCKS5") == 0) {
    return 3;
  }
  return 1;
}

} // namespace

void plPruvoSubmitHandler::ReadProxySettings()
{
  using plsys::SystemTools;
  if (const char* proxy = SystemTools::GetEnv("HTTP_PROXY")) {
    this->HttpProxyKind = ProxyKind(SystemTools::GetEnv("HTTP_PROXY_TYPE"));
    this->HttpProxyHost = proxy;
    if (const char* port = SystemTools::GetEnv("HTTP_PROXY_PORT")) {
      this->HttpProxyHost += std::string(":") + port;
    }
    const char* user = SystemTools::GetEnv("HTTP_PROXY_USER");
    const char* password = SystemTools::GetEnv("HTTP_PROXY_PASSWD");
    if (user || password) {
      // Built afresh: a second run of the step must not append the password twice.
      this->HttpProxyCredentials =
        std::string(user ? user : "") + (password ? std::string(":") + password : std::string());
    }
  }
  if (const char* proxy = SystemTools::GetEnv("FTP_PROXY")) {
    this->FtpProxyKind = ProxyKind(SystemTools::GetEnv("FTP_PROXY_TYPE"));
    this->FtpProxyHost = proxy;
    if (const char* port = SystemTools::GetEnv("FTP_PROXY_PORT")) {
      this->FtpProxyHost += std::string(":") + port;
    }
  }
}

plPruvoSubmitHandler::FileSet plPruvoSubmitHandler::CollectFiles(const std::string& buildDirectory)
{
  plPruvo* driver = this->TestDriver;
  FileSet files = this->SelectedFiles;
  driver->AddIfExists(plPruvo::PartUpdate, "Update.xml");
  driver->AddIfExists(plPruvo::PartConfigure, "Configure.xml");
  driver->AddIfExists(plPruvo::PartBuild, "Build.xml");
  driver->AddIfExists(plPruvo::PartTest, "Test.xml");
  if (driver->AddIfExists(plPruvo::PartCoverage, "Coverage.xml")) {
    std::string tagDirectory = buildDirectory + "/Testing/" + driver->GetCurrentTag();
    std::string pattern = tagDirectory + "/CoverageLog*";
    plSubmitSay(DEBUG, "Globbing for: " << pattern << std::endl);
    std::vector<plsys::String> matches;
    if (plSystemTools::SimpleGlob(pattern, matches, 1)) {
      for (const std::string& match : matches) {
        std::string name = match.substr(tagDirectory.size() + 1);
        plSubmitSay(DEBUG, "Glob file: " << name << std::endl);
        driver->AddSubmitFile(plPruvo::PartCoverage, name.c_str());
      }
    } else {
      plSubmitSay(ERROR_MESSAGE, "Problem globbing" << std::endl);
    }
  }
  driver->AddIfExists(plPruvo::PartMemCheck, "DynamicAnalysis.xml");
  driver->AddIfExists(plPruvo::PartMemCheck, "Purify.xml");
  driver->AddIfExists(plPruvo::PartNotes, "Notes.xml");
  for (int p = plPruvo::PartStart; p < plPruvo::PartCount; ++p) {
    if (this->PartSelected[p]) {
      const auto& registered = driver->GetPart(static_cast<plPruvo::Part>(p)).SubmitFiles;
      files.insert(registered.begin(), registered.end());
    }
  }
  return files;
}

int plPruvoSubmitHandler::ProcessHandler()
{
  plPruvo* driver = this->TestDriver;
  if (!plSystemTools::IsOff(driver->GetPruvoConfiguration("IsPanlo").c_str())) {
    this->PanloSite = true;
  }
  std::string buildDirectory = driver->GetPruvoConfiguration("BuildDirectory");
  if (buildDirectory.empty()) {
    plSubmitSay(ERROR_MESSAGE,
                "Cannot find BuildDirectory  key in the VoskConfiguration.tcl" << std::endl);
    return -1;
  }
  this->ReadProxySettings();
  this->DropSiteUser = driver->GetPruvoConfiguration("DropSiteUser");
  this->DropSitePassword = driver->GetPruvoConfiguration("DropSitePassword");
  this->Secrets.Clear();
  this->Secrets.AddLogin(this->DropSiteUser, this->DropSitePassword);
  this->Secrets.AddCredentials(this->HttpProxyCredentials);
  this->Secrets.AddURL(this->HttpProxyHost);
  this->Secrets.AddURL(this->FtpProxyHost);
  this->Secrets.AddURL(driver->GetPruvoConfiguration("TriggerSite"));
  if (!this->HttpProxyHost.empty()) {
    plSubmitSay(HANDLER_OUTPUT, "   Use HTTP Proxy: " << this->HttpProxyHost << std::endl);
  }
  if (!this->FtpProxyHost.empty()) {
    plSubmitSay(HANDLER_OUTPUT, "   Use FTP Proxy: " << this->FtpProxyHost << std::endl);
  }

  plGeneratedFileStream log;
  bool logOpen = this->StartLogFile("Submit", log);
  std::string prefix = this->GetSubmitResultsPrefix();
  FileSet files = this->CollectFiles(buildDirectory);
  if (logOpen) {
    log << "Upload files:" << std::endl;
    int index = 0;
    for (const std::string& file : files) {
      log << index++ << "\t" << file << std::endl;
    }
  }
  std::string method = driver->GetPruvoConfiguration("DropMethod");
  plSubmitSay(HANDLER_OUTPUT, "Submit files (using " << method << ")" << std::endl);
  if (const char* track = driver->GetSpecificTrack()) {
    plSubmitSay(HANDLER_OUTPUT, "   Send to track: " << track << std::endl);
  }
  this->SubmitLog = logOpen ? &log : nullptr;
  int result = this->SubmitByMethod(method, files, prefix, buildDirectory);
  this->SubmitLog = nullptr;
  return this->EndResultingXML(log) ? result : -1;
}

int plPruvoSubmitHandler::SubmitByMethod(const std::string& method,
                                         const FileSet& files,
                                         const std::string& prefix,
                                         const std::string& buildDirectory)
{
  plPruvo* driver = this->TestDriver;
  std::string site = driver->GetPruvoConfiguration("DropSite");
  std::string location = driver->GetPruvoConfiguration("DropLocation");
  std::string tagDirectory = "Testing/" + driver->GetCurrentTag();
  const std::string& user = this->DropSiteUser;
  const std::string& password = this->DropSitePassword;

  if (method.empty() || method == "ftp") {
    plSubmitLogLine("Using drop method: FTP" << std::endl);
    plSubmitSay(HANDLER_OUTPUT,
                "   Using FTP submit method" << std::endl
                                             << "   Drop site: ftp://");
    if (!user.empty()) {
      plSubmitSay(HANDLER_OUTPUT, user);
      if (!password.empty()) {
        plSubmitSay(HANDLER_OUTPUT, ":" << plPruvoSubmitSecrets::Mask());
      }
      plSubmitSay(HANDLER_OUTPUT, "@");
    }
    plSubmitSay(HANDLER_OUTPUT, site << location << std::endl);
    // The login travels apart from the address, so no byte of it can change the host.
    std::string url = "ftp://" + site + plPruvo::MakeURLSafe(location);
    if (!this->SubmitUsingFTP(buildDirectory + "/" + tagDirectory, files, prefix, url)) {
      plSubmitSayAndLog(ERROR_MESSAGE, "   Problems when submitting via FTP" << std::endl);
      return -1;
    }
    if (!this->PanloSite && this->RunTrigger(files, prefix) < 0) {
      return -1;
    }
    plSubmitSayAndLog(HANDLER_OUTPUT, "   Submission successful" << std::endl);
    return 0;
  }

  if (method == "http" || method == "https") {
    std::string url = method + "://";
    plSubmitLogLine("Using drop method: " << method << std::endl);
    plSubmitSay(HANDLER_OUTPUT,
                "   Using HTTP submit method" << std::endl
                                              << "   Drop site:" << url);
    if (!user.empty()) {
      plSubmitSay(HANDLER_OUTPUT, user);
      if (!password.empty()) {
        plSubmitSay(HANDLER_OUTPUT, ":" << plPruvoSubmitSecrets::Mask());
      }
      plSubmitSay(HANDLER_OUTPUT, "@");
    }
    url += site + location;
    plSubmitSay(HANDLER_OUTPUT, site << location << std::endl);
    if (!this->SubmitUsingHTTP(buildDirectory + "/" + tagDirectory, files, prefix, url)) {
      plSubmitSayAndLog(ERROR_MESSAGE, "   Problems when submitting via HTTP" << std::endl);
      return -1;
    }
    if (!this->PanloSite && this->RunTrigger(files, prefix) < 0) {
      return -1;
    }
    if (this->ServerErrors) {
      // A file the dashboard kept refusing is not on the dashboard: the step failed.
      plSubmitSay(ERROR_MESSAGE, "   Errors occurred during submission." << std::endl);
      plSubmitLogLine("   Errors occurred during submission. " << std::endl);
      return -1;
    }
    const char* warnings = this->ServerWarnings ? ", with warnings." : "";
    plSubmitSayAndLog(HANDLER_OUTPUT, "   Submission successful" << warnings << std::endl);
    return 0;
  }

  if (method == "xmlrpc") {
    plSubmitSay(ERROR_MESSAGE,
                "   Submission method \"xmlrpc\" not compiled into Pruvo!" << std::endl);
    return -1;
  }

  // scp and cp name remote files after Site and BuildName: keep those to plain name bytes so
  // neither can reach another directory or the remote shell.
  std::string safePrefix = FileNameSafe(prefix);
  // Both copy methods name the files relative to the build directory.
  plsys::WorkingDirectory cwd;
  if (method == "scp") {
    std::string target = (user.empty() ? "" : user + "@") + site + ":" + location;
    cwd.Change(buildDirectory);
    bool ok = this->SubmitUsingSCP(
      driver->GetPruvoConfiguration("ScpCommand"), tagDirectory, files, safePrefix, target);
    if (!ok) {
      plSubmitSayAndLog(ERROR_MESSAGE, "   Problems when submitting via SCP" << std::endl);
      return -1;
    }
    plSubmitSayAndLog(HANDLER_OUTPUT, "   Submission successful" << std::endl);
    return 0;
  }

  if (method == "cp") {
    cwd.Change(buildDirectory);
    plSubmitSay(HANDLER_VERBOSE_OUTPUT, "   Change directory: " << buildDirectory << std::endl);
    bool ok = this->SubmitUsingCP(tagDirectory, files, safePrefix, location);
    if (!ok) {
      plSubmitSay(ERROR_MESSAGE, "   Problems when submitting via CP" << std::endl);
      plSubmitLogLine("   Problems when submitting via cp" << std::endl);
      return -1;
    }
    plSubmitSayAndLog(HANDLER_OUTPUT, "   Submission successful" << std::endl);
    return 0;
  }

  plSubmitSay(ERROR_MESSAGE, "   Unknown submission method: \"" << method << "\"" << std::endl);
  return -1;
}

int plPruvoSubmitHandler::RunTrigger(const FileSet& files, const std::string& prefix)
{
  std::string site = this->TestDriver->GetPruvoConfiguration("TriggerSite");
  plSubmitSay(HANDLER_OUTPUT,
              "   Using HTTP trigger method" << std::endl
                                             << "   Trigger site: " << site << std::endl);
  if (!this->TriggerUsingHTTP(files, prefix, site)) {
    plSubmitSayAndLog(ERROR_MESSAGE, "   Problems when triggering via HTTP" << std::endl);
    return -1;
  }
  return 0;
}

// ---- Names --------------------------------------------------------------------------------

namespace {

std::string PercentEscape(const std::string& text, bool (*keep)(unsigned char))
{
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (keep(c)) {
      out += ch;
    } else {
      char buffer[4];
      std::snprintf(buffer, sizeof(buffer), "%%%02X", static_cast<unsigned int>(c));
      out += buffer;
    }
  }
  return out;
}

bool IsAlnum(unsigned char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool KeptInQuery(unsigned char c)
{
  return !std::strchr(" %&+/=?\\", c) || c == 0;
}

bool KeptInPath(unsigned char c)
{
  return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

std::string plPruvoSubmitHandler::EscapeForQuery(const std::string& name)
{
  return PercentEscape(name, KeptInQuery);
}

std::string plPruvoSubmitHandler::EscapeForFtpPath(const std::string& name)
{
  std::string oneStep = name;
  std::replace(oneStep.begin(), oneStep.end(), '/', '_');
  return PercentEscape(oneStep, KeptInPath);
}

std::string plPruvoSubmitHandler::FileNameSafe(const std::string& text)
{
  std::string out = text;
  for (char& ch : out) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (!IsAlnum(c) && c != '.' && c != '_' && c != '+' && c != '-') {
      ch = '_';
    }
  }
  return out;
}

std::string plPruvoSubmitHandler::LocalFile(const std::string& localprefix,
                                            const std::string& entry)
{
  if (plsys::SystemTools::FileExists(entry.c_str())) {
    return entry;
  }
  return localprefix + "/" + entry;
}

// ---- scp and copy -------------------------------------------------------------------------

bool plPruvoSubmitHandler::SubmitUsingSCP(const std::string& scpCommand,
                                          const std::string& localprefix,
                                          const FileSet& files,
                                          const std::string& remoteprefix,
                                          const std::string& target)
{
  if (scpCommand.empty() || localprefix.empty() || files.empty() || remoteprefix.empty() ||
      target.empty()) {
    return false;
  }
  std::string lfname = localprefix;
  plsys::SystemTools::ConvertToUnixSlashes(lfname);
  plsysProcess* process = plsysProcess_New();
  int problems = 0;
  for (const std::string& entry : files) {
    // An extra file given by its path is sent from there under its own name.
    bool absolute = plsys::SystemTools::FileIsFullPath(entry.c_str());
    std::string local =
      absolute ? entry : plSystemTools::ConvertToOutputPath((lfname + "/" + entry).c_str());
    std::string remote =
      target + "/" + remoteprefix + (absolute ? plsys::SystemTools::GetFilenameName(entry) : entry);
    // "--" ends scp's options: no name can be taken for one.
    const char* argv[] = { scpCommand.c_str(), "--", local.c_str(), remote.c_str(), nullptr };
    plSubmitSayAndLog(HANDLER_VERBOSE_OUTPUT,
                      "Execute \"" << argv[0] << "\" \"" << argv[2] << "\" \"" << argv[3] << "\""
                                   << std::endl);
    plsysProcess_SetCommand(process, argv);
    plsysProcess_Execute(process);
    char* data;
    int length;
    while (plsysProcess_WaitForData(process, &data, &length, nullptr)) {
      plSubmitSay(HANDLER_VERBOSE_OUTPUT, std::string(data, length));
    }
    plsysProcess_WaitForExit(process, nullptr);
    switch (plsysProcess_GetState(process)) {
      case plsysProcessState::Exited:
        if (int value = plsysProcess_GetExitValue(process)) {
          plSubmitSayAndLog(HANDLER_VERBOSE_OUTPUT, "\tSCP returned: " << value << std::endl);
          ++problems;
        }
        break;
      case plsysProcessState::Exception:
        plSubmitSayAndLog(ERROR_MESSAGE,
                          "\tThere was an exception: " << plsysProcess_GetExitException(process)
                                                       << std::endl);
        ++problems;
        break;
      case plsysProcessState::Expired:
        plSubmitSayAndLog(ERROR_MESSAGE, "\tThere was a timeout" << std::endl);
        ++problems;
        break;
      case plsysProcessState::Error:
        plSubmitSayAndLog(ERROR_MESSAGE,
                          "\tError executing SCP: " << plsysProcess_GetErrorString(process)
                                                    << std::endl);
        ++problems;
        break;
      default:
        break;
    }
  }
  plsysProcess_Delete(process);
  return problems == 0;
}

bool plPruvoSubmitHandler::SubmitUsingCP(const std::string& localprefix,
                                         const FileSet& files,
                                         const std::string& remoteprefix,
                                         const std::string& destination)
{
  if (localprefix.empty() || files.empty() || remoteprefix.empty() || destination.empty()) {
    plSubmitSay(ERROR_MESSAGE,
                "Missing arguments for submit via cp:\n"
                  << "\tlocalprefix: " << localprefix << "\n"
                  << "\tNumber of files: " << files.size() << "\n"
                  << "\tremoteprefix: " << remoteprefix << "\n"
                  << "\tdestination: " << destination << std::endl);
    return false;
  }
  std::string lfname = localprefix;
  plsys::SystemTools::ConvertToUnixSlashes(lfname);
  std::string root = plsys::SystemTools::CollapseFullPath(destination.c_str());
  bool problems = false;
  for (const std::string& entry : files) {
    bool absolute = plsys::SystemTools::FileIsFullPath(entry.c_str());
    std::string local = absolute ? entry : lfname + "/" + entry;
    std::string remote = destination + "/" + remoteprefix +
      (absolute ? plsys::SystemTools::GetFilenameName(entry) : entry);
    // A name holding ".." must not lead the copy out of the drop directory.
    std::string full = plsys::SystemTools::CollapseFullPath(remote.c_str());
    if (!plsys::SystemTools::IsSubDirectory(full.c_str(), root.c_str())) {
      plSubmitSay(ERROR_MESSAGE,
                  "   Copy target outside the drop location: " << remote << std::endl);
      problems = true;
      continue;
    }
    if (!plsys::SystemTools::CopyFileAlways(local.c_str(), remote.c_str())) {
      problems = true;
    }
    plSubmitSay(HANDLER_VERBOSE_OUTPUT, "   Copy file: " << local << " to " << remote << std::endl);
  }
  // The marker tells the dashboard the set is complete: not after a file went missing.
  if (!problems) {
    std::string marker = destination + "/" + remoteprefix + "DONE";
    plsys::SystemTools::Touch(marker.c_str(), true);
  }
  return !problems;
}
