// plPruvoSubmitSecrets: the passwords a submission knows (drop site, proxy, trigger site) and
// the scrubbing of every text the step logs, so that none of them is shown in the clear.
// A value object of the submit handler.
#ifndef plPruvoSubmitSecrets_h
#define plPruvoSubmitSecrets_h

#include <string>
#include <vector>

class plPruvoSubmitSecrets
{
public:
  // Remembers a login: the password and the Base64 forms a server sees.
  void AddLogin(const std::string& user, const std::string& password);
  // Remembers "user:password" credentials as one text (proxy settings).
  void AddCredentials(const std::string& credentials);
  // Remembers the login of a URL's user information, if it holds one.
  void AddURL(const std::string& url);
  void Clear() { this->Words.clear(); }

  // The text with the rest of each line after a login keyword, every remembered secret and
  // the user information of every URL replaced by "******".
  std::string Scrub(const std::string& text) const;

  static const char* Mask() { return "******"; }

private:
  void AddWord(const std::string& word);
  static void MaskKeywords(std::string& text);
  static void MaskURLLogins(std::string& text);
  void MaskWords(std::string& text) const;

  std::vector<std::string> Words;
};

#endif
