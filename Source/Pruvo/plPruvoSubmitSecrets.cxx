#include "Pruvo/plPruvoSubmitSecrets.h"

#include "hosys/Base64.h"

#include <algorithm>
#include <cstring>

namespace {

std::string Base64(const std::string& text)
{
  std::vector<unsigned char> out(text.size() / 3 * 4 + 8);
  size_t n = plsysBase64_Encode(
    reinterpret_cast<const unsigned char*>(text.data()), text.size(), out.data(), 0);
  return std::string(out.begin(), out.begin() + n);
}

// Where a URL's authority ends: at a path, query, fragment, blank, quote or line end.
bool EndsAuthority(char c)
{
  return std::strchr("/?#\"'<> \t\r\n", c) != nullptr;
}

} // namespace

void plPruvoSubmitSecrets::AddWord(const std::string& word)
{
  if (!word.empty() &&
      std::find(this->Words.begin(), this->Words.end(), word) == this->Words.end()) {
    this->Words.push_back(word);
  }
}

void plPruvoSubmitSecrets::AddLogin(const std::string& user, const std::string& password)
{
  if (password.empty()) {
    return;
  }
  this->AddWord(password);
  this->AddWord(Base64(user + ":" + password));
}

void plPruvoSubmitSecrets::AddCredentials(const std::string& credentials)
{
  std::string::size_type colon = credentials.find(':');
  if (colon != std::string::npos) {
    this->AddLogin(credentials.substr(0, colon), credentials.substr(colon + 1));
  }
}

void plPruvoSubmitSecrets::AddURL(const std::string& url)
{
  std::string::size_type start = url.find("://");
  if (start == std::string::npos) {
    return;
  }
  start += 3;
  std::string::size_type end = start;
  while (end < url.size() && !EndsAuthority(url[end])) {
    ++end;
  }
  std::string::size_type at = url.rfind('@', end);
  if (at == std::string::npos || at < start) {
    return;
  }
  this->AddCredentials(url.substr(start, at - start));
}

void plPruvoSubmitSecrets::MaskKeywords(std::string& text)
{
  // FTP commands and HTTP headers that carry a login; Proxy-Authorization ends in the
  // Authorization keyword and is caught by it.
  static const char* const keywords[] = { "PASS ", "USER ", "Authorization:" };
  for (const char* keyword : keywords) {
    size_t length = std::strlen(keyword);
    for (std::string::size_type pos = text.find(keyword); pos != std::string::npos;
         pos = text.find(keyword, pos)) {
      std::string::size_type from = pos + length;
      if (from < text.size() && text[from] == ' ') {
        ++from;
      }
      std::string::size_type to = text.find_first_of("\r\n", from);
      if (to == std::string::npos) {
        to = text.size();
      }
      text.replace(from, to - from, Mask());
      pos = from + std::strlen(Mask());
    }
  }
}

void plPruvoSubmitSecrets::MaskURLLogins(std::string& text)
{
  for (std::string::size_type pos = text.find("://"); pos != std::string::npos;
       pos = text.find("://", pos)) {
    std::string::size_type start = pos + 3;
    std::string::size_type end = start;
    while (end < text.size() && !EndsAuthority(text[end])) {
      ++end;
    }
    std::string::size_type at = end > start ? text.rfind('@', end - 1) : std::string::npos;
    if (at != std::string::npos && at >= start) {
      text.replace(start, at - start, Mask());
      end = start + std::strlen(Mask()) + 1;
    }
    pos = end;
  }
}

void plPruvoSubmitSecrets::MaskWords(std::string& text) const
{
  for (const std::string& word : this->Words) {
    for (std::string::size_type pos = text.find(word); pos != std::string::npos;
         pos = text.find(word, pos)) {
      text.replace(pos, word.size(), Mask());
      pos += std::strlen(Mask());
    }
  }
}

std::string plPruvoSubmitSecrets::Scrub(const std::string& text) const
{
  std::string result = text;
  MaskKeywords(result);
  MaskURLLogins(result);
  this->MaskWords(result);
  return result;
}
