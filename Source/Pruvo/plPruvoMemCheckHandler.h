// plPruvoMemCheckHandler: the memory-check step: the selected tests under a memory checker,
// with the defects the checker reports counted per test into "DynamicAnalysis.xml".
// Owned by the plPruvo that registers it; runs the tests as the test step does.
#ifndef plPruvoMemCheckHandler_h
#define plPruvoMemCheckHandler_h

#include "Pruvo/plPruvoTestHandler.h"

#include <string>
#include <vector>

class plPruvoMemCheckHandler : public plPruvoTestHandler
{
public:
  enum
  {
    UNKNOWN = 0,
    VALGRIND,
    PURIFY,
    BOUNDS_CHECKER
  };
  // The number of defect types.
  static const int NO_MEMORY_FAULT = 22;

  plPruvoMemCheckHandler();
  const char* GetNameOfClass() override { return "plPruvoMemCheckHandler"; }
  bool IsA(const char* type) override;
  void PopulateCustomVectors(plMakefile* mf) override;
  void Initialize() override;
  int PreProcessHandler() override;
  int PostProcessHandler() override;
  void GenerateTestCommand(std::vector<std::string>& args) override;
  void GenerateVoskOutput(std::ostream& os) override;
  std::string GetMemoryCheckerCommand() override { return this->MemoryTester; }

  bool InitializeMemoryChecking();
  // Counts the defects the checker reported in a test's output and makes its log text; true
  // when there were none.
  bool ProcessMemCheckOutput(const std::string& str, std::string& log, int* results);
  bool ProcessMemCheckValgrindOutput(const std::string& str, std::string& log, int* results);
  bool ProcessMemCheckPurifyOutput(const std::string& str, std::string& log, int* results);
  bool ProcessMemCheckBoundsCheckerOutput(const std::string& str, std::string& log, int* results);
  // Append the checker's report file to a finished test's output.
  void PostProcessPurifyTest(plPruvoTestResult& result);
  void PostProcessBoundsCheckerTest(plPruvoTestResult& result);
  int GetMemoryTesterStyle() const { return this->MemoryTesterStyle; }
  // Purify and the bounds checker write every test's report to the same file.
  int GetParallelLevel() override;

private:
  // Appends head and the checker log file; false when the file cannot be read.
  bool AppendReportFile(plPruvoTestResult& result, const char* head);

  std::string BoundsCheckerDPBDFile;
  std::string BoundsCheckerXMLFile;
  std::string MemoryTester;
  std::vector<std::string> MemoryTesterOptions;
  int MemoryTesterStyle = UNKNOWN;
  std::string MemoryTesterOutputFile;
  int MemoryTesterGlobalResults[NO_MEMORY_FAULT] = {};
  std::vector<std::string> CustomPreMemCheck;
  std::vector<std::string> CustomPostMemCheck;
};

#endif
