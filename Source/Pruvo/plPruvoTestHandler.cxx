#include "Pruvo/plPruvoTestHandler.h"

#include "Pruvo/plProcess.h"
#include "Pruvo/plPruvoInterruption.h"
#include "Pruvo/plPruvoMultiProcessHandler.h"
#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plSystemTools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <memory>
#include <ostream>

namespace {

const char* const StatusTexts[] = { "Not Run",     "Timeout",   "SEGFAULT",    "ILLEGAL",
                                    "INTERRUPT",   "NUMERICAL", "OTHER_FAULT", "Failed",
                                    "BAD_COMMAND", "Completed" };

std::string SecondsText(double seconds)
{
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%6.2f sec", seconds);
  return buf;
}

} // namespace

plPruvoTestHandler::plPruvoTestHandler()
{
  this->MeasurementPattern.compile("(<VoskMeasurement[^<]*</VoskMeasurement[a-zA-Z]*>)");
  this->MeasurementBlockPattern.compile("(<VoskMeasurement.*/VoskMeasurement[a-zA-Z]*>)");
}

plPruvoTestHandler::~plPruvoTestHandler() = default;

bool plPruvoTestHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoTestHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

std::string plPruvoTestHandler::GetTestStatus(int status)
{
  if (status < NOT_RUN || status > COMPLETED) {
    return "No Status";
  }
  return StatusTexts[status];
}

void plPruvoTestHandler::Initialize()
{
  this->plPruvoGenericHandler::Initialize();
  this->TestingDuration = -1;
  this->ResultList.clear();
  this->IgnoredTestNames.clear();
  this->PreTestCommands.clear();
  this->PostTestCommands.clear();
  this->SelectedNumbers.clear();
  this->TestRecords.clear();
  this->StartTimeText.clear();
  this->EndTimeText.clear();
  this->IncludeNameText.clear();
  this->ExcludeNameText.clear();
  this->NumberList.clear();
  this->PassedOutputLimit = 1024;
  this->FailedOutputLimit = 307200;
  this->IncludeLabelsOn = false;
  this->ExcludeLabelsOn = false;
  this->IncludeNamesOn = false;
  this->ExcludeNamesOn = false;
  this->ExcludeNamesFirst = false;
  this->UnionMode = false;
  this->IncludeLabelPattern.compile("");
  this->ExcludeLabelPattern.compile("");
}

void plPruvoTestHandler::PopulateCustomVectors(plMakefile* mf)
{
  plPruvo* d = this->TestDriver;
  d->PopulateCustomVector(mf, "PRUVO_CUSTOM_PRE_TEST", this->PreTestCommands);
  d->PopulateCustomVector(mf, "PRUVO_CUSTOM_POST_TEST", this->PostTestCommands);
  d->PopulateCustomVector(mf, "PRUVO_CUSTOM_TESTS_IGNORE", this->IgnoredTestNames);
  d->PopulateCustomInteger(
    mf, "PRUVO_CUSTOM_MAXIMUM_PASSED_TEST_OUTPUT_SIZE", this->PassedOutputLimit);
  d->PopulateCustomInteger(
    mf, "PRUVO_CUSTOM_MAXIMUM_FAILED_TEST_OUTPUT_SIZE", this->FailedOutputLimit);
}

void plPruvoTestHandler::ReadOptions()
{
  if (const char* val = this->GetOption("TestsToRunInformation")) {
    this->SetTestsToRunInformation(val);
  }
  const char* val = this->GetOption("UseUnion");
  this->UnionMode = val && plSystemTools::IsOn(val);
  if ((val = this->GetOption("ScheduleRandom")) && plSystemTools::IsOn(val)) {
    this->TestDriver->SetScheduleType("Random");
  }
  if ((val = this->GetOption("ParallelLevel"))) {
    this->TestDriver->SetParallelLevel(std::atoi(val));
  }
  if ((val = this->GetOption("LabelRegularExpression"))) {
    this->IncludeLabelsOn = true;
    this->IncludeLabelText = val;
  }
  if ((val = this->GetOption("ExcludeLabelRegularExpression"))) {
    this->ExcludeLabelsOn = true;
    this->ExcludeLabelPattern.compile(val);
  }
  if ((val = this->GetOption("IncludeRegularExpression"))) {
    this->UseIncludeRegExp();
    this->SetIncludeRegExp(val);
  }
  if ((val = this->GetOption("ExcludeRegularExpression"))) {
    this->UseExcludeRegExp();
    this->SetExcludeRegExp(val);
  }
}

int plPruvoTestHandler::ProcessHandler()
{
  const char* what = this->MemoryCheckMode ? "Memory check" : "Test";
  this->ReadOptions();
  this->ResultList.clear();
  plPruvoLog(this->TestDriver,
             HANDLER_OUTPUT,
             what << " project " << plsys::SystemTools::GetCurrentWorkingDirectory() << std::endl);
  if (!this->PreProcessHandler()) {
    return -1;
  }

  // Declared before the log, so that the log is complete when an interrupt ends pruvo.
  plPruvoInterruption interruption;
  plGeneratedFileStream mLogFile;
  this->StartLogFile(this->MemoryCheckMode ? "DynamicAnalysis" : "Test", mLogFile);
  this->LogStream = &mLogFile;

  std::vector<plsys::String> passed;
  std::vector<plsys::String> failed;
  double start = plProcess::Now();
  this->ProcessDirectory(passed, failed);
  double end = plProcess::Now();

  if (passed.empty() && failed.empty()) {
    if (!this->TestDriver->GetShowOnly() && !this->TestDriver->GetPrintLabels()) {
      plPruvoLog(this->TestDriver, ERROR_MESSAGE, "No tests were found!!!" << std::endl);
    }
  } else {
    this->PrintSummary(passed, failed, end - start);
  }

  // A dashboard that never gets the results must not read the run as passed.
  bool written = !this->TestDriver->GetProduceXML() || this->WriteResultFile();

  if (plPruvoInterruption::Signal()) {
    this->LogStream = nullptr;
    mLogFile.Close();
    plPruvoInterruption::Resend();
  }
  // The post-test commands run only after a complete run.
  if (!written || !this->PostProcessHandler()) {
    this->LogStream = nullptr;
    return -1;
  }
  this->LogStream = nullptr;
  // A log that is missing or cut short (a full disk) loses the tests' output: the run failed.
  bool logged = this->EndResultingXML(mLogFile);
  return failed.empty() && logged ? 0 : -1;
}

bool plPruvoTestHandler::WriteResultFile()
{
  plGeneratedFileStream xmlfile;
  if (!this->StartResultingXML(this->MemoryCheckMode ? plPruvo::PartMemCheck : plPruvo::PartTest,
                               this->MemoryCheckMode ? "DynamicAnalysis" : "Test",
                               xmlfile)) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Cannot create " << (this->MemoryCheckMode ? "memory check" : "testing")
                                << " XML file" << std::endl);
    return false;
  }
  this->GenerateVoskOutput(xmlfile);
  return this->EndResultingXML(xmlfile);
}

void plPruvoTestHandler::PrintSummary(const std::vector<plsys::String>& passed,
                                      const std::vector<plsys::String>& failed,
                                      double elapsed)
{
  plPruvo* d = this->TestDriver;
  size_t total = passed.size() + failed.size();
  if (this->VerboseOutput && !passed.empty() && (this->IncludeNamesOn || this->ExcludeNamesOn)) {
    plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, std::endl << "The following tests passed:" << std::endl);
    for (const plsys::String& name : passed) {
      plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "\t" << name << std::endl);
    }
  }
  float percent = float(passed.size()) * 100.0f / float(total);
  // A run with a failure never reads as complete, however many tests passed.
  if (!failed.empty() && percent > 99) {
    percent = 99;
  }
  plPruvoLog(d,
             HANDLER_OUTPUT,
             std::endl
               << static_cast<int>(percent + 0.5) << "% tests passed, " << failed.size()
               << " tests failed out of " << total << std::endl);
  if (d->GetLabelSummary()) {
    this->PrintLabelSummary();
  }
  plPruvoLog(d, HANDLER_OUTPUT, "\nTotal Test time (real) = " << SecondsText(elapsed) << "\n");
  if (failed.empty()) {
    return;
  }
  plPruvoLog(d, HANDLER_OUTPUT, std::endl << "The following tests FAILED:" << std::endl);
  plGeneratedFileStream ofs;
  this->StartLogFile("TestsFailed", ofs);
  for (const plPruvoTestResult& r : this->ResultList) {
    if (r.Status == COMPLETED) {
      continue;
    }
    ofs << r.TestIndex << ":" << r.Name << std::endl;
    plPruvoLog(d,
               HANDLER_OUTPUT,
               "\t" << std::setw(3) << r.TestIndex << " - " << r.Name << " ("
                    << GetTestStatus(r.Status) << ")" << std::endl);
  }
  ofs.Close();
}

void plPruvoTestHandler::ProcessDirectory(std::vector<plsys::String>& passed,
                                          std::vector<plsys::String>& failed)
{
  plPruvo* d = this->TestDriver;
  this->ComputeTestList();
  this->StartTimeText = d->CurrentTime();
  double start = plProcess::Now();
  this->StartTimeSeconds = static_cast<unsigned int>(start);

  std::unique_ptr<plPruvoMultiProcessHandler> scheduler = plPruvoMultiProcessHandler::New(d);
  scheduler->SetParallelLevel(static_cast<size_t>(this->GetParallelLevel()));
  scheduler->SetTestHandler(this);

  *this->LogStream << "Start testing: " << d->CurrentTime() << std::endl
                   << "----------------------------------------------------------" << std::endl;

  bool randomSchedule = d->GetScheduleType() == "Random";
  if (randomSchedule) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
  }
  // Names resolve to the first selected test of that name.
  std::map<std::string, int> indexByName;
  for (const plPruvoTestProperties& p : this->TestRecords) {
    indexByName.emplace(p.Name, p.Index);
  }
  plPruvoMultiProcessHandler::TestMap tests;
  plPruvoMultiProcessHandler::PropertiesMap properties;
  for (plPruvoTestProperties& p : this->TestRecords) {
    if (randomSchedule) {
      p.Cost = static_cast<float>(std::rand());
    }
    if (p.Timeout == 0 && d->GetDefaultTestTimeOut() != 0) {
      p.Timeout = d->GetDefaultTestTimeOut();
    }
    plPruvoMultiProcessHandler::TestSet depends;
    for (const std::string& name : p.Depends) {
      auto it = indexByName.find(name);
      if (it != indexByName.end()) {
        depends.insert(it->second);
      }
    }
    tests[p.Index] = depends;
    properties[p.Index] = &p;
  }
  scheduler->SetTests(tests, properties);
  scheduler->SetPassFailVectors(&passed, &failed);
  this->ResultList.clear();
  if (d->GetPrintLabels()) {
    scheduler->PrintLabels();
  } else if (d->GetShowOnly()) {
    scheduler->PrintTestList();
  } else {
    scheduler->RunTests();
  }
  scheduler.reset();

  this->EndTimeText = d->CurrentTime();
  double end = plProcess::Now();
  this->EndTimeSeconds = static_cast<unsigned int>(end);
  this->TestingDuration = end - start;
  *this->LogStream << "End testing: " << d->CurrentTime() << std::endl;
}

void plPruvoTestHandler::PrintLabelSummary()
{
  std::set<std::string> labels;
  std::map<std::string, double> times;
  size_t width = 0;
  for (const plPruvoTestProperties& p : this->TestRecords) {
    for (const std::string& l : p.Labels) {
      width = std::max(width, l.size());
      labels.insert(l);
      times.emplace(l, 0.0);
    }
  }
  for (const plPruvoTestResult& r : this->ResultList) {
    if (r.Properties) {
      for (const std::string& l : r.Properties->Labels) {
        times[l] += r.ExecutionTime;
      }
    }
  }
  if (labels.empty()) {
    return;
  }
  plPruvo* d = this->TestDriver;
  plPruvoLog(d, HANDLER_OUTPUT, "\nLabel Time Summary:");
  for (const std::string& l : labels) {
    std::string label = l;
    label.resize(width + 3, ' ');
    std::string time = SecondsText(times[l]);
    plPruvoLog(d, HANDLER_OUTPUT, "\n" << label << " = " << time);
    if (this->LogStream) {
      *this->LogStream << "\n" << l << " = " << time << "\n";
    }
  }
  if (this->LogStream) {
    *this->LogStream << "\n";
  }
  plPruvoLog(d, HANDLER_OUTPUT, "\n");
}

int plPruvoTestHandler::GetParallelLevel()
{
  return this->TestDriver->GetParallelLevel();
}

int plPruvoTestHandler::PreProcessHandler()
{
  return this->ExecuteCommands(this->PreTestCommands, "pre-test");
}

int plPruvoTestHandler::PostProcessHandler()
{
  return this->ExecuteCommands(this->PostTestCommands, "post-test");
}

int plPruvoTestHandler::ExecuteCommands(const std::vector<std::string>& commands, const char* step)
{
  for (const std::string& cmd : commands) {
    plPruvoLog(this->TestDriver, HANDLER_VERBOSE_OUTPUT, "Run command: " << cmd << std::endl);
    int retVal = 0;
    if (!plSystemTools::RunSingleCommand(cmd.c_str(), nullptr, &retVal) || retVal != 0) {
      plPruvoLog(this->TestDriver, ERROR_MESSAGE, "Problem running command: " << cmd << std::endl);
      plPruvoLog(this->TestDriver,
                 ERROR_MESSAGE,
                 "Problem executing " << step << " command(s)." << std::endl);
      return 0;
    }
  }
  return 1;
}

void plPruvoTestHandler::CleanTestOutput(std::string& output, size_t length)
{
  if (length == 0 || output.size() <= length ||
      output.find("PRUVO_FULL_OUTPUT") != std::string::npos) {
    return;
  }
  // Cut at a character boundary so that the result stays valid UTF-8.
  size_t end = length;
  while (end > 0 && (static_cast<unsigned char>(output[end]) & 0xC0) == 0x80) {
    --end;
  }
  output.erase(end);
  output += "...\nThe rest of the test output was removed since it exceeds the threshold of ";
  output += std::to_string(length);
  output += " bytes.\n";
}
