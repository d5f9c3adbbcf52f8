// The string part of plsys::SystemTools: case conversion, character removal and replacement,
// substring tests, cropping, splitting, escaping and format-length estimates.
#include "hosys/SystemTools.h"

#include <cctype>
#include <cstring>

namespace plsys {

namespace {

// The ctype functions take an unsigned char value; a plain char above 0x7f would be negative.
inline int Upper(char c)
{
  return std::toupper(static_cast<unsigned char>(c));
}

inline int Lower(char c)
{
  return std::tolower(static_cast<unsigned char>(c));
}

inline bool IsSpace(char c)
{
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

inline bool IsAlpha(char c)
{
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

inline bool IsUpper(char c)
{
  return std::isupper(static_cast<unsigned char>(c)) != 0;
}

char* NewCopy(const char* s, size_t len)
{
  char* copy = new char[len + 1];
  std::memcpy(copy, s, len);
  copy[len] = '\0';
  return copy;
}

} // namespace

std::string SystemTools::Capitalized(const std::string& s)
{
  std::string n = s;
  for (size_t i = 0; i < n.size(); ++i) {
    n[i] = static_cast<char>(i == 0 ? Upper(n[i]) : Lower(n[i]));
  }
  return n;
}

std::string SystemTools::CapitalizedWords(const std::string& s)
{
  std::string n = s;
  for (size_t i = 0; i < n.size(); ++i) {
    if (IsAlpha(n[i]) && (i == 0 || IsSpace(n[i - 1]))) {
      n[i] = static_cast<char>(Upper(n[i]));
    }
  }
  return n;
}

std::string SystemTools::UnCapitalizedWords(const std::string& s)
{
  std::string n = s;
  for (size_t i = 0; i < n.size(); ++i) {
    if (IsAlpha(n[i]) && (i == 0 || IsSpace(n[i - 1]))) {
      n[i] = static_cast<char>(Lower(n[i]));
    }
  }
  return n;
}

std::string SystemTools::AddSpaceBetweenCapitalizedWords(const std::string& s)
{
  std::string n;
  n.reserve(s.size() + s.size() / 4);
  for (size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && IsUpper(s[i]) && !IsSpace(s[i - 1]) && !IsUpper(s[i - 1])) {
      n += ' ';
    }
    n += s[i];
  }
  return n;
}

std::string SystemTools::LowerCase(const std::string& s)
{
  std::string n = s;
  for (char& c : n) {
    c = static_cast<char>(Lower(c));
  }
  return n;
}

std::string SystemTools::UpperCase(const std::string& s)
{
  std::string n = s;
  for (char& c : n) {
    c = static_cast<char>(Upper(c));
  }
  return n;
}

char* SystemTools::AppendStrings(const char* str1, const char* str2)
{
  if (!str1) {
    return SystemTools::DuplicateString(str2);
  }
  if (!str2) {
    return SystemTools::DuplicateString(str1);
  }
  size_t len1 = std::strlen(str1);
  size_t len2 = std::strlen(str2);
  char* n = new char[len1 + len2 + 1];
  std::memcpy(n, str1, len1);
  std::memcpy(n + len1, str2, len2 + 1);
  return n;
}

char* SystemTools::AppendStrings(const char* str1, const char* str2, const char* str3)
{
  if (!str1 && !str2 && !str3) {
    return nullptr;
  }
  size_t len1 = str1 ? std::strlen(str1) : 0;
  size_t len2 = str2 ? std::strlen(str2) : 0;
  size_t len3 = str3 ? std::strlen(str3) : 0;
  char* n = new char[len1 + len2 + len3 + 1];
  char* p = n;
  if (str1) {
    std::memcpy(p, str1, len1);
    p += len1;
  }
  if (str2) {
    std::memcpy(p, str2, len2);
    p += len2;
  }
  if (str3) {
    std::memcpy(p, str3, len3);
    p += len3;
  }
  *p = '\0';
  return n;
}

char* SystemTools::DuplicateString(const char* str)
{
  return str ? NewCopy(str, std::strlen(str)) : nullptr;
}

size_t SystemTools::CountChar(const char* str, char c)
{
  size_t count = 0;
  if (str) {
    for (; *str; ++str) {
      if (*str == c) {
        ++count;
      }
    }
  }
  return count;
}

char* SystemTools::RemoveChars(const char* str, const char* toremove)
{
  if (!str) {
    return nullptr;
  }
  char* n = new char[std::strlen(str) + 1];
  char* p = n;
  for (; *str; ++str) {
    if (!toremove || !std::strchr(toremove, *str)) {
      *p++ = *str;
    }
  }
  *p = '\0';
  return n;
}

char* SystemTools::RemoveCharsButUpperHex(const char* str)
{
  if (!str) {
    return nullptr;
  }
  char* n = new char[std::strlen(str) + 1];
  char* p = n;
  for (; *str; ++str) {
    if ((*str >= '0' && *str <= '9') || (*str >= 'A' && *str <= 'F')) {
      *p++ = *str;
    }
  }
  *p = '\0';
  return n;
}

char* SystemTools::ReplaceChars(char* str, const char* toreplace, char replacement)
{
  if (str && toreplace) {
    for (char* p = str; *p; ++p) {
      if (std::strchr(toreplace, *p)) {
        *p = replacement;
      }
    }
  }
  return str;
}

void SystemTools::ReplaceString(std::string& source, const char* replace, const char* with)
{
  if (!replace || !*replace) {
    return;
  }
  const size_t replaceLen = std::strlen(replace);
  size_t pos = source.find(replace, 0, replaceLen);
  if (pos == std::string::npos) {
    return;
  }
  if (!with) {
    with = "";
  }
  // Built in one pass, so a long text with many occurrences stays linear.
  std::string rest;
  rest.reserve(source.size());
  size_t start = 0;
  while (pos != std::string::npos) {
    rest.append(source, start, pos - start);
    rest += with;
    start = pos + replaceLen;
    pos = source.find(replace, start, replaceLen);
  }
  rest.append(source, start, std::string::npos);
  source.swap(rest);
}

bool SystemTools::StringStartsWith(const char* str1, const char* str2)
{
  if (!str1 || !str2) {
    return false;
  }
  return std::strncmp(str1, str2, std::strlen(str2)) == 0;
}

bool SystemTools::StringEndsWith(const char* str1, const char* str2)
{
  if (!str1 || !str2) {
    return false;
  }
  size_t len1 = std::strlen(str1);
  size_t len2 = std::strlen(str2);
  return len1 >= len2 && std::memcmp(str1 + len1 - len2, str2, len2) == 0;
}

const char* SystemTools::FindLastString(const char* str1, const char* str2)
{
  if (!str1 || !str2) {
    return nullptr;
  }
  size_t len1 = std::strlen(str1);
  size_t len2 = std::strlen(str2);
  if (len1 < len2) {
    return nullptr;
  }
  for (size_t i = len1 - len2 + 1; i-- > 0;) {
    if (std::memcmp(str1 + i, str2, len2) == 0) {
      return str1 + i;
    }
  }
  return nullptr;
}

std::string SystemTools::CropString(const std::string& s, size_t max_len)
{
  if (s.empty() || max_len == 0 || s.size() <= max_len) {
    return s;
  }
  size_t half = max_len / 2;
  std::string n = s.substr(0, half) + s.substr(s.size() - (max_len - half));
  if (max_len > 2) {
    n[half] = '.';
    if (max_len > 3) {
      n[half - 1] = '.';
      if (max_len > 4) {
        n[half + 1] = '.';
      }
    }
  }
  return n;
}

std::vector<plsys::String> SystemTools::SplitString(const char* p, char separator, bool isPath)
{
  std::vector<plsys::String> parts;
  std::string path = p ? p : "";
  if (path.empty()) {
    return parts;
  }
  if (isPath && path[0] == '/') {
    path.erase(path.begin());
    parts.emplace_back("/");
  }
  size_t pos = 0;
  size_t next;
  // The search starts one character after the part's start, so a separator there stays in it.
  while ((next = path.find(separator, pos + 1)) != std::string::npos) {
    parts.emplace_back(path.substr(pos, next - pos));
    pos = next + 1;
  }
  parts.emplace_back(path.substr(pos));
  return parts;
}

int SystemTools::EstimateFormatLength(const char* format, va_list ap)
{
  if (!format) {
    return 0;
  }
  va_list args;
  va_copy(args, ap);
  size_t length = std::strlen(format);
  const char* cur = format;
  while (*cur) {
    if (*cur++ != '%') {
      continue;
    }
    if (*cur == '%') {
      ++cur;
      continue;
    }
    while (*cur && !IsAlpha(*cur)) {
      ++cur;
    }
    // A "%" without a conversion letter before the end takes no argument.
    if (!*cur) {
      break;
    }
    switch (*cur) {
      case 's': {
        const char* s = va_arg(args, const char*);
        if (s) {
          length += std::strlen(s);
        }
        break;
      }
      case 'e':
      case 'f':
      case 'g':
        static_cast<void>(va_arg(args, double));
        length += 64;
        break;
      default:
        static_cast<void>(va_arg(args, int));
        length += 64;
        break;
    }
    ++cur;
  }
  va_end(args);
  return static_cast<int>(length);
}

std::string SystemTools::EscapeChars(const char* str, const char* chars_to_escape, char escape_char)
{
  std::string n;
  if (!str) {
    return n;
  }
  if (!chars_to_escape || !*chars_to_escape) {
    n = str;
    return n;
  }
  n.reserve(std::strlen(str));
  for (; *str; ++str) {
    if (std::strchr(chars_to_escape, *str)) {
      n += escape_char;
    }
    n += *str;
  }
  return n;
}

} // namespace plsys
