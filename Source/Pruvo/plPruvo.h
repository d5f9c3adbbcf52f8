// plPruvo: the test driver's central object.  It holds what one run knows (command-line
// options, configuration keys, model, tag, the dashboard parts and their files, the log) and
// owns the step handlers, which reach the state of the run through a pointer to it.
#ifndef plPruvo_h
#define plPruvo_h

#include <ctime>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

class plGeneratedFileStream;
class plMakefile;
class plPruvoGenericHandler;
class plPruvoStartCommand;

// Logs a message composed with stream syntax at one of the levels of plPruvo::LogType.
#define plPruvoLog(self, logType, msg)                                                             \
  do {                                                                                             \
    std::ostringstream plPruvoLogMessage;                                                          \
    plPruvoLogMessage << msg;                                                                      \
    (self)->Log(plPruvo::logType, __FILE__, __LINE__, plPruvoLogMessage.str().c_str());            \
  } while (0)

class plPruvo
{
public:
  enum Part
  {
    PartStart,
    PartUpdate,
    PartConfigure,
    PartBuild,
    PartTest,
    PartCoverage,
    PartMemCheck,
    PartSubmit,
    PartNotes,
    PartExtraFiles,
    PartCount // also the answer for a name that is no part
  };

  class PartInfo
  {
  public:
    void SetName(const std::string& name) { this->Name = name; }
    const std::string& GetName() const { return this->Name; }
    void Enable() { this->Enabled = true; }
    explicit operator bool() const { return this->Enabled; }
    std::vector<std::string> SubmitFiles;

  private:
    bool Enabled = false;
    std::string Name;
  };

  enum LogType
  {
    DEBUG = 0,
    OUTPUT,
    HANDLER_OUTPUT,
    HANDLER_VERBOSE_OUTPUT,
    WARNING,
    ERROR_MESSAGE,
    OTHER
  };

  enum HTTPMethod
  {
    HTTP_GET,
    HTTP_POST,
    HTTP_PUT
  };

  plPruvo();
  ~plPruvo();
  plPruvo(const plPruvo&) = delete;
  plPruvo& operator=(const plPruvo&) = delete;

  // ---- Command line and run modes ---------------------------------------------------------
  int Run(std::vector<std::string>& args, std::string* output = nullptr);
  void HandleCommandLineArguments(size_t& i, std::vector<std::string>& args);
  void HandleScriptArguments(size_t& i, std::vector<std::string>& args, bool& scriptRunGiven);
  static bool CheckArgument(const std::string& arg, const char* shortForm, const char* longForm);
  bool AddTestsForDashboardType(std::string& name);
  void FindRunningPlon();
  void SetNotesFiles(const char* files);
  void SetStopTime(std::string time);

  // ---- Initialisation, Testing directory and tag -----------------------------------------
  // command is null on the command-line road; newTag is the start command's new-tag flag
  // (off under APPEND) and counts only with a command.
  int Initialize(const char* binaryDir, plPruvoStartCommand* command, bool newTag = true);
  // The set-up of pruvo_start: the project's dashboard configuration, then Initialize.
  bool InitializeFromCommand(plPruvoStartCommand* command);
  void Finalize() {}
  void BlockTestErrorDiagnostics();
  void SetTestModel(int model);
  struct tm* GetNightlyTime(std::string time, bool tomorrowTag);
  void DetermineNextDayStop();
  std::string CurrentTime();
  static std::string CleanString(const std::string& str);
  // True for a tag of the form "YYYYMMDD-hhmm".
  static bool IsTagText(const std::string& tag);

  // ---- Configuration keys -----------------------------------------------------------------
  bool UpdatePruvoConfiguration();
  std::string GetPruvoConfiguration(const char* name);
  void SetPruvoConfiguration(const char* name, const char* value);
  void EmptyPruvoConfiguration() { this->PruvoConfiguration.clear(); }
  void AddPruvoConfigurationOverwrite(const char* encstr);
  bool SetPruvoConfigurationFromPlonVariable(plMakefile* mf,
                                             const char* dconfig,
                                             const char* plon_var);
  void SetConfigType(const char* ct);
  const std::string& GetConfigType() const { return this->ConfigType; }
  // Reads the key-file text into PruvoConfiguration by the key-file rules.
  void ParseConfigurationText(std::istream& in);

  // ---- Step processing and handlers -------------------------------------------------------
  plPruvoGenericHandler* GetHandler(const char* name);
  plPruvoGenericHandler* GetInitializedHandler(const char* name);
  int ExecuteHandler(const char* name);
  // Replaces the handler registered under the name (for embedders and test drivers); the
  // handler under "script" must be a plPruvoScriptHandler.
  void ReplaceHandler(const std::string& name, std::unique_ptr<plPruvoGenericHandler> handler);
  int ProcessTests();
  Part GetPartFromName(const char* name);
  bool SetTest(const char* name, bool report = true);
  PartInfo& GetPart(Part part) { return this->Parts[part]; }
  void AddSubmitFile(Part part, const char* name);
  bool PruvoFileExists(const std::string& filename);
  bool AddIfExists(Part part, const char* file);
  bool OpenOutputFile(const std::string& path,
                      const std::string& name,
                      plGeneratedFileStream& stream,
                      bool compress = false);
  std::string GetTestModelString();
  static int GetTestModelFromString(const char* str);
  int GetTestModel() const { return this->TestModel; }
  bool ShouldCompressTestOutput();
  void SetParallelLevel(int level);
  int GetParallelLevel() const { return this->ParallelLevel; }
  double GetRemainingTimeAllowed();

  std::string GetCurrentTag() { return this->CurrentTag; }
  std::string GetBinaryDir() { return this->BinaryDir; }
  bool GetShowOnly() const { return this->ShowOnly; }
  int GetMaxTestNameWidth() const { return this->MaxTestNameWidth; }
  void SetProduceXML(bool v) { this->ProduceXML = v; }
  bool GetProduceXML() const { return this->ProduceXML; }
  const char* GetSpecificTrack();
  void SetSpecificTrack(const char* track);
  bool GetTomorrowTag() const { return this->TomorrowTag; }
  double GetTimeOut() const { return this->TimeOut; }
  void SetTimeOut(double t) { this->TimeOut = t; }
  // The time-out of a test that has none of its own: --timeout, else the configuration key.
  double GetDefaultTestTimeOut() const
  {
    return this->GlobalTimeout != 0 ? this->GlobalTimeout : this->TimeOut;
  }
  bool GetVerbose() const { return this->Verbose; }
  bool GetExtraVerbose() const { return this->ExtraVerbose; }
  bool GetUseHTTP10() const { return this->UseHTTP10; }
  bool GetDebug() const { return this->Debug; }
  bool GetQuiet() const { return this->Quiet; }
  int GetSubmitIndex() const { return this->SubmitIndex; }
  int GetVoskServerVersion() const { return this->VoskServerVersion; }
  void SetSuppressUpdatingConfiguration(bool v) { this->SuppressUpdatingConfiguration = v; }
  const std::vector<std::string>& GetInitialCommandLineArguments() const
  {
    return this->InitialCommandLineArguments;
  }
  const std::string& GetNotesFiles() const { return this->NotesFiles; }
  bool GetNextDayStopTime() const { return this->NextDayStopTime; }
  const std::string& GetPruvoSelf() const { return this->PruvoSelf; }
  const std::string& GetPlonSelf() const { return this->PlonSelf; }
  const std::string& GetScheduleType() const { return this->ScheduleType; }
  void SetScheduleType(const std::string& type) { this->ScheduleType = type; }
  bool GetLabelSummary() const { return this->LabelSummary; }
  bool GetPrintLabels() const { return this->PrintLabels; }
  bool GetBatchJobs() const { return this->BatchJobs; }
  bool GetFailover() const { return this->Failover; }
  const std::string& GetStopTime() const { return this->StopTime; }
  int GetLastStopTimeout() const { return this->LastStopTimeout; }
  void SetLastStopTimeout(int left) { this->LastStopTimeout = left; }
  bool GetOutputTestOutputOnTestFailure() const { return this->OutputTestOutputOnTestFailure; }
  void SetMaxTestNameWidth(int width) { this->MaxTestNameWidth = width; }

  // ---- Running commands, builds and nested test runs ---------------------------------------
  // Final process state (plsysProcessState), or 0 for a command line without a word.
  int RunMakeCommand(const char* command,
                     std::string* output,
                     int* retVal,
                     const char* dir,
                     int timeout,
                     std::ostream* ofs);
  // A driver-of-itself command runs in this process through a nested plPruvo (state Exited).
  int RunTest(std::vector<const char*> args,
              std::string* output,
              int* retVal,
              std::ostream* logfile,
              double testTimeOut,
              std::vector<std::string>* environment);
  bool RunCommand(const char* command,
                  std::string* stdOut,
                  std::string* stdErr,
                  int* retVal = nullptr,
                  const char* dir = nullptr,
                  double timeout = 0.0);
  void OutputTestErrors(std::vector<char> const& process_output);

  // ---- Custom configuration files ---------------------------------------------------------
  int ReadCustomConfigurationFileTree(const char* dir, plMakefile* mf);
  void PopulateCustomVector(plMakefile* mf, const char* definition, std::vector<std::string>& vec);
  void PopulateCustomInteger(plMakefile* mf, const char* def, int& value);
  std::string GetShortPathToFile(const char* fname);
  std::string GetCostDataFile();

  // ---- Logging ----------------------------------------------------------------------------
  void Log(int logType, const char* file, int line, const char* msg);
  void InitStreams();
  void SetOutputLogFileName(const char* name);
  void SetStreams(std::ostream* out, std::ostream* err);

  // ---- Dashboard server queries -----------------------------------------------------------
  static int HTTPRequest(std::string url,
                         HTTPMethod method,
                         std::string& response,
                         std::string fields = "",
                         std::string putFile = "",
                         int timeout = 0);
  std::string GetPanloVersion();
  // The version URL for the configured drop site and location.
  std::string GetPanloVersionURL();
  static std::string MakeURLSafe(const std::string& str);
  static std::string DecodeURL(const std::string& str);

  // ---- Result files -----------------------------------------------------------------------
  void StartXML(std::ostream& os, bool append);
  void AddSiteProperties(std::ostream& os);
  void EndXML(std::ostream& os);
  int GenerateNotesFile(const char* files);
  int GenerateNotesFile(const std::vector<std::string>& files);
  int GeneratePruvoNotesOutput(std::ostream& os, const std::vector<std::string>& files);
  bool SubmitExtraFiles(const char* extraFiles);
  bool SubmitExtraFiles(const std::vector<std::string>& files);

private:
  void CreateHandlers();
  // Runs one of the first six steps when its part is enabled and more than 120 s are left.
  bool StepHasTime();
  int RunStep(Part part, const char* handler, bool reread, int bit);
  void CollectNotesDirectory();
  bool MakeTestingDirectory(const std::string& dir);
  bool DecideTag(const std::string& testingDir, bool commandGiven, bool newTag);
  void LogDashboardChoices(const char* const* choices);
  void SetTestAndMemcheckOption(const char* name, const std::string& value);

  std::string ConfigType;
  std::string ScheduleType;
  std::string StopTime;
  bool NextDayStopTime = false;
  bool Verbose = false;
  bool ExtraVerbose = false;
  bool ProduceXML = false;
  bool LabelSummary = true;
  bool UseHTTP10 = false;
  bool PrintLabels = false;
  bool Failover = false;
  bool BatchJobs = false;
  bool ForceNewPruvoProcess = false;
  bool ScriptMode = false;
  bool CompressTestOutputChecked = false;
  std::map<std::string, std::unique_ptr<plPruvoGenericHandler>> TestingHandlers;
  bool ShowOnly = false;
  std::map<std::string, std::string> PruvoConfiguration;
  std::map<std::string, std::string> PruvoConfigurationOverwrites;
  PartInfo Parts[PartCount];
  std::map<std::string, Part> PartMap;
  std::string CurrentTag;
  bool TomorrowTag = false;
  int TestModel = 0;
  std::string SpecificTrack;
  double TimeOut = 0;
  double GlobalTimeout = 0;
  int LastStopTimeout = 86400;
  int MaxTestNameWidth = 30;
  int ParallelLevel = 1;
  std::string PlonSelf;
  std::string PruvoSelf;
  std::string BinaryDir;
  std::string NotesFiles;
  bool InteractiveDebugMode = true;
  bool CompressXMLFiles = false;
  bool CompressTestOutput = true;
  std::ostream* StreamOut;
  std::ostream* StreamErr;
  bool SuppressUpdatingConfiguration = false;
  bool Debug = false;
  bool ShowLineNumbers = false;
  bool Quiet = false;
  int VoskServerVersion = 1;
  std::vector<std::string> InitialCommandLineArguments;
  int SubmitIndex = 0;
  std::unique_ptr<plGeneratedFileStream> OutputLogFile;
  int OutputLogFileLastTag = -1;
  bool OutputTestOutputOnTestFailure = false;
};

#endif
