// Dashboard server queries of plPruvo over libcurl (the version query) and the two URL text
// conversions used by the submission and update steps.
#include "Pruvo/plPruvo.h"

#include "Pruvo/plPruvoSubmitTransfer.h"
#include "hosys/SystemTools.h"

#include <cstdio>

namespace {

// The reply of a version query is a short text; more than this is no version.
const size_t MaximumReplySize = 4096;

// libcurl may call this several times for one reply, so each piece is added to what the string
// already holds. The limit counts that earlier text too.
size_t HTTPResponseCallback(void* ptr, size_t size, size_t nmemb, void* data)
{
  size_t realsize = size * nmemb;
  std::string* response = static_cast<std::string*>(data);
  if (response->size() + realsize > MaximumReplySize) {
    return 0; // ends the transfer with a write error
  }
  response->append(static_cast<const char*>(ptr), realsize);
  return realsize;
}

// Gives 0 to 15 for a hexadecimal digit of either case and -1 for another character: 'c' gives 12,
// 'g' gives -1.
int HexValue(char c)
{
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

} // namespace

// Returns the libcurl result code, 0 on success, or -1 when the library or the file to upload is
// missing and no transfer was tried. In the -1 cases response holds an error text, so a caller
// must look at the return value before using it.
int plPruvo::HTTPRequest(std::string url,
                         HTTPMethod method,
                         std::string& response,
                         std::string fields,
                         std::string putFile,
                         int timeout)
{
  plPruvoSubmitTransfer::Library library;
  if (!library.IsLoaded()) {
    response = library.GetError();
    return -1;
  }
  CURL* curl = PL_CURL(curl_easy_init)();
  FILE* file = nullptr;
  switch (method) {
    case HTTP_GET:
      if (!fields.empty()) {
        url += "?" + fields;
      }
      break;
    case HTTP_POST:
      PL_CURL(curl_easy_setopt)(curl, CURLOPT_POST, 1L);
      // libcurl keeps this pointer and does not copy the text. The by-value parameter fields lives
      // until the transfer is over.
      PL_CURL(curl_easy_setopt)(curl, CURLOPT_POSTFIELDS, fields.c_str());
      break;
    case HTTP_PUT:
      if (!plsys::SystemTools::FileExists(putFile.c_str())) {
        response = "Error: File ";
        response += putFile + " does not exist.\n";
        PL_CURL(curl_easy_cleanup)(curl);
        return -1;
      }
      PL_CURL(curl_easy_setopt)(curl, CURLOPT_UPLOAD, 1L);
      file = std::fopen(putFile.c_str(), "rb");
      PL_CURL(curl_easy_setopt)(curl, CURLOPT_READDATA, file);
      break;
  }
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_URL, url.c_str());
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_TIMEOUT, static_cast<long>(timeout));
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // A redirect may not lead to another protocol (file:, ftp: ...) nor loop without end.
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_MAXREDIRS, 10L);
#if LIBCURL_VERSION_NUM >= 0x075500
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  PL_CURL(curl_easy_setopt)
  (curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  PL_CURL(curl_easy_setopt)
  (curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_WRITEFUNCTION, HTTPResponseCallback);
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_WRITEDATA, &response);
  // Without this a reply with status 400 or above would count as success, and its error page would
  // be taken for the answer.
  PL_CURL(curl_easy_setopt)(curl, CURLOPT_FAILONERROR, 1L);
  CURLcode res = PL_CURL(curl_easy_perform)(curl);
  PL_CURL(curl_easy_cleanup)(curl);
  // The upload reads from the file during curl_easy_perform, so it is closed only after that.
  if (file) {
    std::fclose(file);
  }
  return static_cast<int>(res);
}

std::string plPruvo::GetPanloVersionURL()
{
  std::string scheme =
    this->GetPruvoConfiguration("DropMethod") == "https" ? "https://" : "http://";
  std::string url = scheme + this->GetPruvoConfiguration("DropSite");
  std::string location = this->GetPruvoConfiguration("DropLocation");
  // The submit script and whatever follows it are cut off: "/vosk/submit.php?project=X" becomes
  // "/vosk/api/getversion.php". Where the script name is not found, pos is npos and the whole
  // location is kept.
  std::string::size_type pos = location.find("/submit.php");
  url += location.substr(0, pos) + "/api/getversion.php";
  return url;
}

std::string plPruvo::GetPanloVersion()
{
  std::string response;
  // The short timeout of 3 seconds keeps an unreachable server from holding up the caller, who
  // then gets the configured version instead.
  if (HTTPRequest(this->GetPanloVersionURL(), HTTP_GET, response, "", "", 3) != 0) {
    return this->GetPruvoConfiguration("PanloVersion");
  }
  return response;
}

std::string plPruvo::MakeURLSafe(const std::string& str)
{
  std::string result;
  result.reserve(str.size());
  for (char ch : str) {
    // Where char is signed, bytes from 128 up would be negative; the cast lets the test for c >
    // 126 catch them.
    unsigned char c = static_cast<unsigned char>(ch);
    bool escape =
      (c > 126 || c < 32 || c == '&' || c == '%' || c == '+' || c == '=' || c == '@') && c != '\t';
    if (escape) {
      char buffer[10];
      std::snprintf(buffer, sizeof(buffer), "%02x;", static_cast<unsigned int>(c));
      result += buffer;
    } else {
      result += ch;
    }
  }
  return result;
}

std::string plPruvo::DecodeURL(const std::string& in)
{
  std::string out;
  const char* s = in.c_str();
  for (; *s; ++s) {
    // Testing s[1] before s[2] stops at the terminating NUL, so a '%' near the end of the text is
    // never read past.
    if (*s == '%' && s[1] && s[2]) {
      int hi = HexValue(s[1]);
      int lo = HexValue(s[2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        // Two steps here and one by the loop pass the whole sequence. A '%' without two hex digits
        // is copied as it stands: "%41%zz" becomes "A%zz".
        s += 2;
        continue;
      }
    }
    out += *s;
  }
  return out;
}
