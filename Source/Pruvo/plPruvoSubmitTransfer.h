// plPruvoSubmitTransfer: one libcurl easy handle of the submission step with its reply, debug
// and error buffers, and the settings every transfer of the step shares (proxy, login).  The
// object owns the handle; plPruvoSubmitTransfer::Library holds libcurl's global state for
// the length of one transfer function.
#ifndef plPruvoSubmitTransfer_h
#define plPruvoSubmitTransfer_h

#include "plCurlLibrary.h"

#include <string>

class plPruvoSubmitTransfer
{
public:
  // Loads libcurl and initialises it globally; cleans up when it goes.
  class Library
  {
  public:
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    bool IsLoaded() const { return this->Loaded; }
    const std::string& GetError() const { return this->Error; }

  private:
    bool Loaded = false;
    std::string Error;
  };

  plPruvoSubmitTransfer();
  ~plPruvoSubmitTransfer();
  plPruvoSubmitTransfer(const plPruvoSubmitTransfer&) = delete;
  plPruvoSubmitTransfer& operator=(const plPruvoSubmitTransfer&) = delete;

  // False when libcurl gave no handle.
  bool IsValid() const { return this->Handle != nullptr; }
  template<typename T>
  void Set(CURLoption option, T value)
  {
    PL_CURL(curl_easy_setopt)(this->Handle, option, value);
  }
  // kind: 0 none, 2 SOCKS4, 3 SOCKS5, any other an HTTP proxy (which alone takes credentials).
  void SetProxy(const std::string& host, int kind, const std::string& credentials);
  // The login goes to libcurl apart from the URL, so it never shows in a logged address.
  void SetLogin(const std::string& user, const std::string& password);
  // Sends the open file as the request body.
  void SetUpload(FILE* file, long size);
  // Empties the buffers and runs the transfer; true when it worked.
  bool Perform();

  const std::string& GetReply() const { return this->Reply; }
  const std::string& GetDebugText() const { return this->DebugText; }
  const char* GetErrorText() const { return this->ErrorText; }
  void SetReply(const std::string& reply) { this->Reply = reply; }

private:
  CURL* Handle = nullptr;
  std::string Reply;
  std::string DebugText;
  char ErrorText[CURL_ERROR_SIZE];
};

// The callbacks, with the signatures libcurl expects: each appends to a std::string.
size_t plPruvoSubmitHandlerWriteMemoryCallback(void* data, size_t size, size_t count, void* buf);
int plPruvoSubmitHandlerCurlDebugCallback(CURL*, curl_infotype, char* data, size_t size, void* buf);

#endif
