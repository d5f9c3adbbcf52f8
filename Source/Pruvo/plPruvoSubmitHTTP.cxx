// The transfers of plPruvoSubmitHandler that run over libcurl: the HTTP(S) upload with its
// retries and the reading of the dashboard's reply, the FTP upload and the trigger request.
#include "Pruvo/plPruvoSubmitHandler.h"

#include "Pruvo/plPruvoSubmitTransfer.h"
#include "hosys/SystemTools.h"
#include "plSystemTools.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* QuerySeparator(const std::string& url)
{
  return url.find('?') == std::string::npos ? "?" : "&";
}

// What an old dashboard's checksum failure looks like; the internal test replays it.
const char* const ChecksumFailedReply = "<panlo version=\"1.7.0\">\n"
                                        "  <status>ERROR</status>\n"
                                        "  <message>Checksum failed for file.</message>\n"
                                        "</panlo>\n";

// The option when it is set and not empty, else the configuration key, read like atoi.
int OptionOrKey(const char* option, const std::string& key)
{
  return std::atoi(option && *option ? option : key.c_str());
}

} // namespace

// ---- Reply reader -------------------------------------------------------------------------

void plPruvoSubmitHandler::ResponseParser::StartElement(const char*, const char**)
{
  this->CurrentText.clear();
}

void plPruvoSubmitHandler::ResponseParser::CharacterDataHandler(const char* data, int length)
{
  this->CurrentText.append(data, length);
}

void plPruvoSubmitHandler::ResponseParser::EndElement(const char* name)
{
  if (std::strcmp(name, "status") == 0) {
    std::string status = plsys::SystemTools::UpperCase(this->CurrentText);
    if (status == "OK" || status == "SUCCESS") {
      this->ReplyStatus = 0;
    } else if (status == "WARNING") {
      this->ReplyStatus = 1;
    } else {
      this->ReplyStatus = 2;
    }
  } else if (std::strcmp(name, "message") == 0) {
    this->ReplyMessage = this->CurrentText;
  }
}

int plPruvoSubmitHandler::ParseResponse(const std::string& reply)
{
  if (reply.find("<panlo") != std::string::npos) {
    ResponseParser parser;
    bool wellFormed = parser.Parse(reply.c_str()) != 0;
    if (parser.ReplyStatus != 0) {
      plSubmitSay(HANDLER_OUTPUT, "   Submission failed: " << parser.ReplyMessage << std::endl);
      return 2;
    }
    // The status said OK: the message may well speak of errors it has none of.
    if (wellFormed) {
      return 0;
    }
  }
  std::string upper = plsys::SystemTools::UpperCase(reply);
  bool warning = upper.find("WARNING") != std::string::npos;
  bool error = upper.find("ERROR") != std::string::npos;
  if (warning) {
    this->ServerWarnings = true;
  }
  if (warning || error) {
    plSubmitSay(HANDLER_OUTPUT, "   Server Response:\n" << reply << "\n");
  }
  return error ? 2 : (warning ? 1 : 0);
}

// ---- HTTP upload --------------------------------------------------------------------------

void plPruvoSubmitHandler::RetrySettings(int& delay, int& count)
{
  plPruvo* driver = this->TestDriver;
  delay = OptionOrKey(this->GetOption("RetryDelay"),
                      driver->GetPruvoConfiguration("PruvoSubmitRetryDelay"));
  count = OptionOrKey(this->GetOption("RetryCount"),
                      driver->GetPruvoConfiguration("PruvoSubmitRetryCount"));
}

void plPruvoSubmitHandler::ReportUploadFailure(const std::string& localFile,
                                               const plPruvoSubmitTransfer& transfer)
{
  plSubmitSayAndLog(ERROR_MESSAGE, "   Error when uploading file: " << localFile << std::endl);
  plSubmitSayAndLog(ERROR_MESSAGE,
                    "   Error message was: " << transfer.GetErrorText() << std::endl);
  if (!transfer.GetReply().empty()) {
    plSubmitLogLine("   Curl output was: " << transfer.GetReply() << std::endl);
    plSubmitSay(ERROR_MESSAGE, "CURL output: [" << transfer.GetReply() << "]" << std::endl);
  }
}

bool plPruvoSubmitHandler::ReplyRefuses(const plPruvoSubmitTransfer& transfer)
{
  if (transfer.GetReply().empty()) {
    return false;
  }
  plSubmitSay(DEBUG, "CURL output: [" << transfer.GetReply() << "]" << std::endl);
  return this->ParseResponse(transfer.GetReply()) == 2;
}

void plPruvoSubmitHandler::SayTransferOutput(const plPruvoSubmitTransfer& transfer)
{
  if (!transfer.GetReply().empty()) {
    plSubmitSay(DEBUG, "CURL output: [" << transfer.GetReply() << "]" << std::endl);
  }
  if (!transfer.GetDebugText().empty()) {
    plSubmitSay(DEBUG, "CURL debug output: [" << transfer.GetDebugText() << "]" << std::endl);
  }
}

FILE* plPruvoSubmitHandler::OpenUpload(const std::string& localFile)
{
  FILE* file = nullptr;
  if (plsys::SystemTools::FileExists(localFile.c_str(), true)) {
    file = std::fopen(localFile.c_str(), "rb");
  }
  if (!file) {
    plSubmitSay(ERROR_MESSAGE, "   Cannot find file: " << localFile << std::endl);
  }
  return file;
}

bool plPruvoSubmitHandler::ForEachTransfer(const FileSet& files, const TransferFunction& send)
{
  plPruvoSubmitTransfer::Library library;
  if (!library.IsLoaded()) {
    plSubmitSay(ERROR_MESSAGE, library.GetError() << std::endl);
    return false;
  }
  for (const std::string& entry : files) {
    plPruvoSubmitTransfer transfer;
    if (transfer.IsValid() && !send(entry, transfer)) {
      return false;
    }
  }
  return true;
}

bool plPruvoSubmitHandler::UploadWithRetries(plPruvoSubmitTransfer& transfer,
                                             FILE*& file,
                                             const std::string& localFile,
                                             bool& replyError)
{
  bool internalTest = plSystemTools::IsOn(this->GetOption("InternalTest"));
  bool ok = transfer.Perform();
  if (internalTest &&
      plSystemTools::VersionCompare(
        plSystemTools::CompareLess, this->TestDriver->GetPanloVersion().c_str(), "1.7")) {
    transfer.SetReply(ChecksumFailedReply);
  }
  replyError = this->ReplyRefuses(transfer);
  if (!transfer.GetDebugText().empty()) {
    plSubmitSay(DEBUG, "CURL debug output: [" << transfer.GetDebugText() << "]" << std::endl);
  }
  if (ok && !replyError) {
    return true;
  }
  int delay;
  int count;
  this->RetrySettings(delay, count);
  for (int attempt = 1; attempt <= count; ++attempt) {
    plSubmitSay(HANDLER_OUTPUT, "   Submit failed, waiting " << delay << " seconds...\n");
    // The system clock counts whole seconds; the wait must last the full delay.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(delay);
    while (std::chrono::steady_clock::now() < until) {
      plsys::SystemTools::Delay(100);
    }
    plSubmitSay(HANDLER_OUTPUT,
                "   Retry submission: Attempt " << attempt << " of " << count << std::endl);
    std::fclose(file);
    file = std::fopen(localFile.c_str(), "rb");
    if (!file) {
      plSubmitSay(ERROR_MESSAGE, "   Cannot find file: " << localFile << std::endl);
      return false;
    }
    transfer.SetUpload(file, static_cast<long>(plsys::SystemTools::FileLength(localFile.c_str())));
    ok = transfer.Perform();
    replyError = this->ReplyRefuses(transfer);
    if (ok && !replyError) {
      break;
    }
  }
  return ok;
}

bool plPruvoSubmitHandler::SubmitUsingHTTP(const std::string& localprefix,
                                           const FileSet& files,
                                           const std::string& remoteprefix,
                                           const std::string& url)
{
  std::vector<std::string> words;
  plSystemTools::ExpandListArgument(this->TestDriver->GetPruvoConfiguration("CurlOptions"), words);
  bool verifyPeerOff = false;
  bool verifyHostOff = false;
  for (const std::string& word : words) {
    verifyPeerOff = verifyPeerOff || word == "CURLOPT_SSL_VERIFYPEER_OFF";
    verifyHostOff = verifyHostOff || word == "CURLOPT_SSL_VERIFYHOST_OFF";
  }
  bool internalTest = plSystemTools::IsOn(this->GetOption("InternalTest"));
  auto send = [&](const std::string& entry, plPruvoSubmitTransfer& transfer) {
    if (verifyPeerOff) {
      plSubmitSay(HANDLER_VERBOSE_OUTPUT, "  Set CURLOPT_SSL_VERIFYPEER to off\n");
      transfer.Set(CURLOPT_SSL_VERIFYPEER, 0L);
    }
    if (verifyHostOff) {
      plSubmitSay(HANDLER_VERBOSE_OUTPUT, "  Set CURLOPT_SSL_VERIFYHOST to off\n");
      transfer.Set(CURLOPT_SSL_VERIFYHOST, 0L);
    }
    transfer.SetProxy(this->HttpProxyHost, this->HttpProxyKind, this->HttpProxyCredentials);
    if (this->TestDriver->GetUseHTTP10()) {
      transfer.Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    }
    transfer.Set(CURLOPT_FAILONERROR, 1L);
    transfer.Set(CURLOPT_UPLOAD, 1L);
    transfer.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    transfer.Set(CURLOPT_LOW_SPEED_TIME, 120L);
    if (!this->DropSiteUser.empty()) {
      transfer.SetLogin(this->DropSiteUser, this->DropSitePassword);
    }
    std::string local = this->LocalFile(localprefix, entry);
    std::string remote = remoteprefix + plsys::SystemTools::GetFilenameName(entry);
    plSubmitLogLine("\tUpload file: " << local << " to " << remote << std::endl);
    FILE* file = this->OpenUpload(local);
    if (!file) {
      return false;
    }
    std::string md5 = "bad_md5sum";
    if (!internalTest) {
      char digest[33] = { 0 };
      plSystemTools::ComputeFileMD5(local.c_str(), digest);
      md5 = digest;
    }
    std::string upload =
      url + QuerySeparator(url) + "FileName=" + EscapeForQuery(remote) + "&MD5=" + md5;
    long size = static_cast<long>(plsys::SystemTools::FileLength(local.c_str()));
    plSubmitSay(HANDLER_VERBOSE_OUTPUT,
                "   Upload file: " << local << " to " << upload << " Size: " << size << std::endl);
    transfer.Set(CURLOPT_URL, upload.c_str());
    transfer.SetUpload(file, size);
    bool replyError = false;
    bool ok = this->UploadWithRetries(transfer, file, local, replyError);
    if (file) {
      std::fclose(file);
    }
    if (!ok) {
      this->ReportUploadFailure(local, transfer);
      return false;
    }
    // Each file is judged by its own last reply; one refused file fails the step.
    if (replyError) {
      this->ServerErrors = true;
    }
    plSubmitSay(HANDLER_OUTPUT, "   Uploaded: " << local << std::endl);
    return true;
  };
  return this->ForEachTransfer(files, send);
}

// ---- FTP upload ---------------------------------------------------------------------------

bool plPruvoSubmitHandler::SubmitUsingFTP(const std::string& localprefix,
                                          const FileSet& files,
                                          const std::string& remoteprefix,
                                          const std::string& url)
{
  auto send = [&](const std::string& entry, plPruvoSubmitTransfer& transfer) {
    transfer.SetProxy(this->FtpProxyHost, this->FtpProxyKind, std::string());
    transfer.Set(CURLOPT_UPLOAD, 1L);
    transfer.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    transfer.Set(CURLOPT_LOW_SPEED_TIME, 120L);
    if (!this->DropSiteUser.empty() || !this->DropSitePassword.empty()) {
      transfer.SetLogin(this->DropSiteUser, this->DropSitePassword);
    }
    std::string local = this->LocalFile(localprefix, entry);
    // One path step: a slash or ".." in the build name stays part of the file name.
    std::string upload =
      url + "/" + EscapeForFtpPath(remoteprefix + plsys::SystemTools::GetFilenameName(entry));
    FILE* file = this->OpenUpload(local);
    if (!file) {
      return false;
    }
    plSubmitLogLine("\tUpload file: " << local << " to " << upload << std::endl);
    plSubmitSay(HANDLER_VERBOSE_OUTPUT,
                "   Upload file: " << local << " to " << upload << std::endl);
    transfer.Set(CURLOPT_URL, upload.c_str());
    transfer.SetUpload(file, static_cast<long>(plsys::SystemTools::FileLength(local.c_str())));
    bool ok = transfer.Perform();
    this->SayTransferOutput(transfer);
    std::fclose(file);
    if (!ok) {
      this->ReportUploadFailure(local, transfer);
      return false;
    }
    plSubmitSay(HANDLER_OUTPUT, "   Uploaded: " << local << std::endl);
    return true;
  };
  return this->ForEachTransfer(files, send);
}

// ---- Trigger ------------------------------------------------------------------------------

bool plPruvoSubmitHandler::TriggerUsingHTTP(const FileSet& files,
                                            const std::string& remoteprefix,
                                            const std::string& url)
{
  auto send = [&](const std::string& entry, plPruvoSubmitTransfer& transfer) {
    transfer.SetProxy(this->HttpProxyHost, this->HttpProxyKind, this->HttpProxyCredentials);
    std::string trigger = url + QuerySeparator(url) +
      "xmlfile=" + EscapeForQuery(remoteprefix + plsys::SystemTools::GetFilenameName(entry));
    plSubmitLogLine("Trigger url: " << trigger << std::endl);
    plSubmitSay(HANDLER_VERBOSE_OUTPUT, "   Trigger url: " << trigger << std::endl);
    transfer.Set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
    transfer.Set(CURLOPT_URL, trigger.c_str());
    if (!transfer.Perform()) {
      plSubmitSay(ERROR_MESSAGE, "   Error when triggering: " << trigger << std::endl);
      plSubmitSay(ERROR_MESSAGE, "   Error message was: " << transfer.GetErrorText() << std::endl);
      plSubmitLogLine("\tTriggering failed with error: " << transfer.GetErrorText() << std::endl
                                                         << "   Error message was: "
                                                         << transfer.GetErrorText() << std::endl);
      if (!transfer.GetReply().empty()) {
        plSubmitLogLine("   Curl output was: " << transfer.GetReply() << std::endl);
        plSubmitSay(ERROR_MESSAGE, "CURL output: [" << transfer.GetReply() << "]" << std::endl);
      }
      return false;
    }
    this->SayTransferOutput(transfer);
    plSubmitSay(HANDLER_VERBOSE_OUTPUT, std::endl);
    return true;
  };
  if (!this->ForEachTransfer(files, send)) {
    return false;
  }
  plSubmitSay(HANDLER_OUTPUT, "   Vosk server triggered..." << std::endl);
  return true;
}
