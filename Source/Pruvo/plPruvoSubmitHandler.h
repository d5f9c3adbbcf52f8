// plPruvoSubmitHandler: the submission step: gathers the result files of the selected dashboard
// parts and the extra files, names them for the dashboard and sends them by HTTP(S), FTP, scp
// or a copy, with the trigger request of older dashboards.  Owned by the plPruvo that
// registers it under "submit".
#ifndef plPruvoSubmitHandler_h
#define plPruvoSubmitHandler_h

#include "Pruvo/plPruvoGenericHandler.h"
#include "Pruvo/plPruvoSubmitSecrets.h"
#include "plXMLParser.h"

#include <cstdio>
#include <functional>
#include <iosfwd>
#include <set>
#include <sstream>
#include <string>

class plPruvoSubmitTransfer;

class plPruvoSubmitHandler : public plPruvoGenericHandler
{
public:
  plPruvoSubmitHandler();
  ~plPruvoSubmitHandler() override;
  const char* GetNameOfClass() override { return "plPruvoSubmitHandler"; }
  bool IsA(const char* type) override;
  int ProcessHandler() override;
  void Initialize() override;

  // The parts whose registered files are sent; the set replaces the previous selection.
  void SelectParts(const std::set<plPruvo::Part>& parts);
  // Files sent besides the parts' files; the selection grows until Initialize.
  void SelectFiles(const std::set<std::string>& files);
  // Site___BuildName___TAG-Model___XML___, the name every file is stored under plus its own.
  std::string GetSubmitResultsPrefix();

  using FileSet = std::set<std::string>;
  bool SubmitUsingHTTP(const std::string& localprefix,
                       const FileSet& files,
                       const std::string& remoteprefix,
                       const std::string& url);
  bool SubmitUsingFTP(const std::string& localprefix,
                      const FileSet& files,
                      const std::string& remoteprefix,
                      const std::string& url);
  bool SubmitUsingSCP(const std::string& scpCommand,
                      const std::string& localprefix,
                      const FileSet& files,
                      const std::string& remoteprefix,
                      const std::string& target);
  bool SubmitUsingCP(const std::string& localprefix,
                     const FileSet& files,
                     const std::string& remoteprefix,
                     const std::string& destination);
  bool TriggerUsingHTTP(const FileSet& files,
                        const std::string& remoteprefix,
                        const std::string& url);
  // Reads one server reply; the result is 0 for a good reply, else 1 (warning) or 2 (error).
  int ParseResponse(const std::string& reply);

  // Reader of the dashboard's XML reply: its status and message.
  class ResponseParser : public plXMLParser
  {
  public:
    int ReplyStatus = 0; // 0 ok, 1 warning, 2 error
    std::string ReplyMessage;

  protected:
    void StartElement(const char* name, const char** atts) override;
    void EndElement(const char* name) override;
    void CharacterDataHandler(const char* data, int length) override;

  private:
    std::string CurrentText;
  };

  // The remote name in a query: blanks and the query's own characters as %XX.
  static std::string EscapeForQuery(const std::string& name);
  // The remote name as the last step of an FTP URL: every byte but the unreserved ones as %XX,
  // and a slash as "_" (libcurl takes even an escaped slash for a change of directory).
  static std::string EscapeForFtpPath(const std::string& name);
  // Site or build name as part of a file name: bytes other than [A-Za-z0-9._+-] become "_".
  static std::string FileNameSafe(const std::string& text);

private:
  // The transfer by DropMethod with its messages: 0, or -1 when the step failed.
  int SubmitByMethod(const std::string& method,
                     const FileSet& files,
                     const std::string& prefix,
                     const std::string& buildDirectory);
  int RunTrigger(const FileSet& files, const std::string& prefix);
  void ReadProxySettings();
  FileSet CollectFiles(const std::string& buildDirectory);
  // The file a set entry names: the entry itself when that path exists, else in localprefix.
  std::string LocalFile(const std::string& localprefix, const std::string& entry);
  // One upload with the retries the step allows (the file is reopened for each); true when the
  // last transfer worked, replyError whether the last reply refused the file.
  bool UploadWithRetries(plPruvoSubmitTransfer& transfer,
                         FILE*& file,
                         const std::string& localFile,
                         bool& replyError);
  void RetrySettings(int& delay, int& count);
  // The messages of an upload that failed for good, on the console and in the submit log.
  void ReportUploadFailure(const std::string& localFile, const plPruvoSubmitTransfer& transfer);
  // Logs and reads the reply of the last transfer: whether it refused the file.
  bool ReplyRefuses(const plPruvoSubmitTransfer& transfer);
  // The reply and debug text of the last transfer, at debug level.
  void SayTransferOutput(const plPruvoSubmitTransfer& transfer);
  // The file to upload opened for reading, or null after saying it cannot be found.
  FILE* OpenUpload(const std::string& localFile);
  // Sends every file of the set through a transfer of its own (files whose transfer libcurl
  // cannot create are passed over); false when libcurl cannot be loaded or a send fails, which
  // ends the loop.
  using TransferFunction = std::function<bool(const std::string&, plPruvoSubmitTransfer&)>;
  bool ForEachTransfer(const FileSet& files, const TransferFunction& send);

  // Every message of the step goes through here, scrubbed of the drop-site secrets.
  void Say(int level, const char* file, int line, const std::string& text);
  void WriteLog(const std::string& text);

  std::string HttpProxyHost;
  int HttpProxyKind = 0;
  std::string HttpProxyCredentials;
  std::string FtpProxyHost;
  int FtpProxyKind = 0;
  std::ostream* SubmitLog = nullptr;
  bool PartSelected[plPruvo::PartCount];
  bool PanloSite = false;
  bool ServerWarnings = false;
  bool ServerErrors = false;
  FileSet SelectedFiles;
  // The drop-site login, handed to libcurl apart from the URL.
  std::string DropSiteUser;
  std::string DropSitePassword;
  plPruvoSubmitSecrets Secrets;
};

// Inside the handler's members: a message composed with stream syntax, scrubbed by Say; a line
// of the submit log, scrubbed by WriteLog.
#define plSubmitSay(level, msg)                                                                    \
  do {                                                                                             \
    std::ostringstream plSubmitText;                                                               \
    plSubmitText << msg;                                                                           \
    this->Say(plPruvo::level, __FILE__, __LINE__, plSubmitText.str());                             \
  } while (0)

#define plSubmitLogLine(msg)                                                                       \
  do {                                                                                             \
    std::ostringstream plSubmitText;                                                               \
    plSubmitText << msg;                                                                           \
    this->WriteLog(plSubmitText.str());                                                            \
  } while (0)

// Both at once: the same text to the console at that level and into the submit log.
#define plSubmitSayAndLog(level, msg)                                                              \
  do {                                                                                             \
    std::ostringstream plSubmitText;                                                               \
    plSubmitText << msg;                                                                           \
    this->Say(plPruvo::level, __FILE__, __LINE__, plSubmitText.str());                             \
    this->WriteLog(plSubmitText.str());                                                            \
  } while (0)

#endif
