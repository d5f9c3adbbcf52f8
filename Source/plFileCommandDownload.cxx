// file(DOWNLOAD): fetches a URL into a file with libcurl.  The body goes to a temporary file
// beside the target, which replaces the target only after the transfer and the checksum
// succeeded, so a failed or unverified download never stands where the target is expected.
#include "plFileCommand.h"

#include "plFileReplacement.h"
#include "plGeneratedFileTemporaries.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include "hosys/SystemTools.h"

#include "plCurlLibrary.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

size_t plFileCommandWriteMemoryCallback(void* ptr, size_t size, size_t nmemb, void* data)
{
  FILE* fout = static_cast<FILE*>(data);
  return std::fwrite(ptr, size, nmemb, fout) * size;
}

// Whether a line of request headers carries credentials, which never go into the log.
bool IsCredentialHeader(const char* line, std::size_t length)
{
  static const char* const names[] = { "Authorization:", "Proxy-Authorization:" };
  for (const char* name : names) {
    std::size_t const n = std::strlen(name);
    if (length >= n && strncasecmp(line, name, n) == 0) {
      return true;
    }
  }
  return false;
}

int plFileCommandCurlDebugCallback(CURL*, curl_infotype type, char* chPtr, size_t size, void* data)
{
  std::vector<char>* log = static_cast<std::vector<char>*>(data);
  if (type != CURLINFO_HEADER_OUT) {
    log->insert(log->end(), chPtr, chPtr + size);
    return 0;
  }
  // Request headers come as one block; drop credential lines from it.
  const char* p = chPtr;
  const char* const end = chPtr + size;
  while (p < end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', end - p));
    const char* next = eol ? eol + 1 : end;
    if (!IsCredentialHeader(p, next - p)) {
      log->insert(log->end(), p, next);
    }
    p = next;
  }
  return 0;
}

struct cURLProgressHelper
{
  int CurrentPercentage = -1;
  plMakefile* Makefile;
  explicit cURLProgressHelper(plMakefile* mf)
    : Makefile(mf)
  {
  }
};

int plFileCommandCurlProgressCallback(void* clientp,
                                      curl_off_t dltotalBytes,
                                      curl_off_t dlnowBytes,
                                      curl_off_t,
                                      curl_off_t)
{
  double const dltotal = static_cast<double>(dltotalBytes);
  double const dlnow = static_cast<double>(dlnowBytes);
  cURLProgressHelper* helper = static_cast<cURLProgressHelper*>(clientp);
  int const percentage = dltotal == 0.0 ? 100 : static_cast<int>(dlnow / dltotal * 100.0 + 0.5);
  if (percentage != helper->CurrentPercentage) {
    helper->CurrentPercentage = percentage;
    std::string const status = "[download " + std::to_string(percentage) + "% complete]";
    helper->Makefile->DisplayStatus(status.c_str(), -1);
  }
  return 0;
}

class cURLEasyGuard
{
public:
  explicit cURLEasyGuard(CURL* easy)
    : Easy(easy)
  {
  }
  ~cURLEasyGuard()
  {
    if (this->Easy) {
      PL_CURL(curl_easy_cleanup)(this->Easy);
    }
  }
  cURLEasyGuard(const cURLEasyGuard&) = delete;
  cURLEasyGuard& operator=(const cURLEasyGuard&) = delete;
  void release() { this->Easy = nullptr; }

private:
  CURL* Easy;
};

// libcurl's global state for the length of one call.
class cURLGlobalGuard
{
public:
  cURLGlobalGuard() { PL_CURL(curl_global_init)(CURL_GLOBAL_ALL); }
  ~cURLGlobalGuard() { PL_CURL(curl_global_cleanup)(); }
  cURLGlobalGuard(const cURLGlobalGuard&) = delete;
  cURLGlobalGuard& operator=(const cURLGlobalGuard&) = delete;
};

// The temporary file of one download, beside the target (see plFileReplacement): the leftovers
// of killed downloads of the target are removed first, and the temporary is removed unless it
// was moved over the target.
class TemporaryDownload
{
public:
  explicit TemporaryDownload(std::string const& target)
    : Replacement(target)
  {
    int fd = this->Replacement.Open();
    if (fd < 0) {
      return;
    }
    this->Stream = ::fdopen(fd, "wb");
    if (!this->Stream) {
      ::close(fd);
      this->Replacement.Discard();
    }
  }
  ~TemporaryDownload() { this->Close(); }
  TemporaryDownload(const TemporaryDownload&) = delete;
  TemporaryDownload& operator=(const TemporaryDownload&) = delete;

  FILE* GetStream() const { return this->Stream; }
  std::string const& GetPath() const { return this->Replacement.GetTemporaryName(); }
  // False when buffered data could not be written.
  bool Close()
  {
    bool ok = true;
    if (this->Stream) {
      ok = std::fflush(this->Stream) == 0;
      ok = std::fclose(this->Stream) == 0 && ok;
      this->Stream = nullptr;
    }
    return ok;
  }
  // The finished file gets the mode any newly created file would get; false with errno set.
  bool MoveIntoPlace()
  {
    return this->Replacement.SetMode(plGeneratedFileTemporaries::NewFileMode()) &&
      this->Replacement.Commit();
  }

private:
  plFileReplacement Replacement;
  FILE* Stream = nullptr;
};

} // namespace

bool plFileCommand::HandleDownloadCommand(std::vector<std::string> const& args)
{
  if (args.size() < 3) {
    this->SetError("DOWNLOAD must be called with at least three arguments.");
    return false;
  }
  std::string const& url = args[1];
  std::string const& file = args[2];
  long timeout = 0;
  std::string verboseLog;
  std::string statusVar;
  std::string expectedMD5sum;
  bool showProgress = false;

  for (std::size_t i = 3; i < args.size(); ++i) {
    struct ValueOption
    {
      const char* keyword;
      std::string* value;
      const char* missing;
    };
    std::string timeoutText;
    ValueOption const options[] = {
      { "TIMEOUT", &timeoutText, "DOWNLOAD missing time for TIMEOUT." },
      { "LOG", &verboseLog, "DOWNLOAD missing VAR for LOG." },
      { "STATUS", &statusVar, "DOWNLOAD missing VAR for STATUS." },
      { "EXPECTED_MD5", &expectedMD5sum, "DOWNLOAD missing sum value for EXPECTED_MD5." },
    };
    if (args[i] == "SHOW_PROGRESS") {
      showProgress = true;
      continue;
    }
    for (ValueOption const& option : options) {
      if (args[i] == option.keyword) {
        if (++i == args.size()) {
          this->SetError(option.missing);
          return false;
        }
        *option.value = args[i];
        if (option.value == &timeoutText) {
          timeout = std::atol(timeoutText.c_str());
        }
        break;
      }
    }
  }
  expectedMD5sum = plsys::SystemTools::LowerCase(expectedMD5sum);

  if (plsys::SystemTools::FileExists(file.c_str()) && !expectedMD5sum.empty()) {
    char computedMD5[32];
    if (!plSystemTools::ComputeFileMD5(file.c_str(), computedMD5)) {
      this->SetError("DOWNLOAD cannot compute MD5 sum on pre-existing file");
      return false;
    }
    std::string const actualMD5sum = plsys::SystemTools::LowerCase(std::string(computedMD5, 32));
    if (expectedMD5sum == actualMD5sum) {
      this->Makefile->DisplayStatus(
        "FILE(DOWNLOAD) returning early: file already exists with expected MD5 sum", -1);
      if (!statusVar.empty()) {
        this->Makefile->AddDefinition(
          statusVar, "0;\"returning early: file already exists with expected MD5 sum\"");
      }
      return true;
    }
  }

  std::string const dir = plsys::SystemTools::GetFilenamePath(file);
  if (!plsys::SystemTools::FileExists(dir.c_str()) &&
      !plsys::SystemTools::MakeDirectory(dir.c_str())) {
    this->SetError("DOWNLOAD error: cannot create directory '" + dir +
                   "' - Specify file by full path name and verify that you have directory "
                   "creation and file write privileges.");
    return false;
  }

  TemporaryDownload download(file);
  if (!download.GetStream()) {
    this->SetError("DOWNLOAD cannot open file for write.");
    return false;
  }

  std::string loadError;
  if (!plCurlLibrary::Load(&loadError)) {
    this->SetError("DOWNLOAD " + loadError);
    return false;
  }
  cURLGlobalGuard global;
  CURL* curl = PL_CURL(curl_easy_init)();
  if (!curl) {
    this->SetError("DOWNLOAD error initializing curl.");
    return false;
  }
  cURLEasyGuard easyGuard(curl);
  std::vector<char> chunkDebug;
  cURLProgressHelper helper(this->Makefile);

  auto setopt = [this](CURLcode res, const char* what) {
    if (res != CURLE_OK) {
      this->SetError(std::string("DOWNLOAD cannot set ") + what + ": " +
                     PL_CURL(curl_easy_strerror)(res));
      return false;
    }
    return true;
  };
  if (!setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_URL, url.c_str()), "url") ||
      !setopt(
        PL_CURL(curl_easy_setopt)(curl, CURLOPT_WRITEFUNCTION, plFileCommandWriteMemoryCallback),
        "write function") ||
      !setopt(
        PL_CURL(curl_easy_setopt)(curl, CURLOPT_DEBUGFUNCTION, plFileCommandCurlDebugCallback),
        "debug function") ||
      !setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_WRITEDATA, download.GetStream()),
              "write data") ||
      !setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_DEBUGDATA, &chunkDebug), "debug data") ||
      !setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_FOLLOWLOCATION, 1L),
              "follow-redirect option")) {
    return false;
  }
  // A redirect may lead only to the network protocols, and only a few times; an HTTP error
  // status fails the transfer instead of storing the error page.
  if (!setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp"),
              "redirect protocols") ||
      !setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_MAXREDIRS, 10L), "redirect limit") ||
      !setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_FAILONERROR, 1L), "fail-on-error option")) {
    return false;
  }
  if (!verboseLog.empty() &&
      !setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_VERBOSE, 1L), "verbose")) {
    return false;
  }
  if (timeout > 0 &&
      !setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_TIMEOUT, timeout), "timeout")) {
    return false;
  }
  if (showProgress &&
      (!setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_NOPROGRESS, 0L), "noprogress value") ||
       !setopt(PL_CURL(curl_easy_setopt)(
                 curl, CURLOPT_XFERINFOFUNCTION, plFileCommandCurlProgressCallback),
               "progress function") ||
       !setopt(PL_CURL(curl_easy_setopt)(curl, CURLOPT_XFERINFODATA, &helper), "progress data"))) {
    return false;
  }

  CURLcode const res = PL_CURL(curl_easy_perform)(curl);
  easyGuard.release();
  PL_CURL(curl_easy_cleanup)(curl);

  std::string const status =
    std::to_string(int(res)) + ";\"" + PL_CURL(curl_easy_strerror)(res) + "\"";
  if (!statusVar.empty()) {
    this->Makefile->AddDefinition(statusVar, status.c_str());
  }
  bool const written = download.Close();
  auto storeLog = [&]() {
    if (!chunkDebug.empty() && !verboseLog.empty()) {
      chunkDebug.push_back(0);
      this->Makefile->AddDefinition(verboseLog, chunkDebug.data());
    }
  };
  if (res != CURLE_OK) {
    storeLog();
    this->SetError("DOWNLOAD failed for \"" + url + "\" with status " + status);
    return false;
  }
  if (!written) {
    this->SetError("DOWNLOAD cannot open file for write.");
    return false;
  }

  if (!expectedMD5sum.empty()) {
    char computedMD5[32];
    if (!plSystemTools::ComputeFileMD5(download.GetPath().c_str(), computedMD5)) {
      this->SetError("DOWNLOAD cannot compute MD5 sum on downloaded file");
      return false;
    }
    std::string const actualMD5sum = plsys::SystemTools::LowerCase(std::string(computedMD5, 32));
    if (expectedMD5sum != actualMD5sum) {
      this->SetError("DOWNLOAD MD5 mismatch\n  for file: [" + file + "]\n    expected MD5 sum: [" +
                     expectedMD5sum + "]\n      actual MD5 sum: [" + actualMD5sum + "]\n");
      return false;
    }
  }
  if (!download.MoveIntoPlace()) {
    this->SetError("DOWNLOAD cannot move the downloaded file to " + file + ": " +
                   plsys::SystemTools::GetLastSystemError());
    return false;
  }
  storeLog();
  return true;
}
