#include "Pruvo/plPruvoSubmitTransfer.h"

#include <cstdio>

size_t plPruvoSubmitHandlerWriteMemoryCallback(void* data, size_t size, size_t count, void* buf)
{
  size_t length = size * count;
  static_cast<std::string*>(buf)->append(static_cast<const char*>(data), length);
  return length;
}

int plPruvoSubmitHandlerCurlDebugCallback(CURL*, curl_infotype, char* data, size_t size, void* buf)
{
  static_cast<std::string*>(buf)->append(data, size);
  return 0;
}

plPruvoSubmitTransfer::Library::Library()
{
  this->Loaded = plCurlLibrary::Load(&this->Error);
  if (this->Loaded) {
    PL_CURL(curl_global_init)(CURL_GLOBAL_ALL);
  }
}

plPruvoSubmitTransfer::Library::~Library()
{
  if (this->Loaded) {
    PL_CURL(curl_global_cleanup)();
  }
}

plPruvoSubmitTransfer::plPruvoSubmitTransfer()
{
  this->ErrorText[0] = 0;
  this->Handle = PL_CURL(curl_easy_init)();
  if (!this->Handle) {
    return;
  }
  this->Set(CURLOPT_VERBOSE, 1L);
  this->Set(CURLOPT_ERRORBUFFER, this->ErrorText);
  this->Set(CURLOPT_WRITEFUNCTION, plPruvoSubmitHandlerWriteMemoryCallback);
  this->Set(CURLOPT_WRITEDATA, &this->Reply);
  this->Set(CURLOPT_DEBUGFUNCTION, plPruvoSubmitHandlerCurlDebugCallback);
  this->Set(CURLOPT_DEBUGDATA, &this->DebugText);
}

plPruvoSubmitTransfer::~plPruvoSubmitTransfer()
{
  if (this->Handle) {
    PL_CURL(curl_easy_cleanup)(this->Handle);
  }
}

void plPruvoSubmitTransfer::SetProxy(const std::string& host,
                                     int kind,
                                     const std::string& credentials)
{
  if (kind <= 0) {
    return;
  }
  this->Set(CURLOPT_PROXY, host.c_str());
  switch (kind) {
    case 2:
      this->Set(CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_SOCKS4));
      break;
    case 3:
      this->Set(CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_SOCKS5));
      break;
    default:
      this->Set(CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
      if (!credentials.empty()) {
        this->Set(CURLOPT_PROXYUSERPWD, credentials.c_str());
      }
  }
}

void plPruvoSubmitTransfer::SetLogin(const std::string& user, const std::string& password)
{
  this->Set(CURLOPT_USERNAME, user.c_str());
  this->Set(CURLOPT_PASSWORD, password.c_str());
}

void plPruvoSubmitTransfer::SetUpload(FILE* file, long size)
{
  this->Set(CURLOPT_READDATA, file);
  this->Set(CURLOPT_INFILESIZE, size);
}

bool plPruvoSubmitTransfer::Perform()
{
  this->Reply.clear();
  this->DebugText.clear();
  this->ErrorText[0] = 0;
  CURLcode code = PL_CURL(curl_easy_perform)(this->Handle);
  if (code != CURLE_OK && !this->ErrorText[0]) {
    std::snprintf(
      this->ErrorText, sizeof(this->ErrorText), "%s", PL_CURL(curl_easy_strerror)(code));
  }
  return code == CURLE_OK;
}
