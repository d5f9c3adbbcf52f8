#include "Pruvo/plPruvoTestCommand.h"

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoGenericHandler.h"
#include "plMakefile.h"

#include <cstdlib>
#include <cstring>

plPruvoTestCommand::plPruvoTestCommand()
{
  this->KeywordNames[KeywordStart] = "START";
  this->KeywordNames[KeywordEnd] = "END";
  this->KeywordNames[KeywordStride] = "STRIDE";
  this->KeywordNames[KeywordExclude] = "EXCLUDE";
  this->KeywordNames[KeywordInclude] = "INCLUDE";
  this->KeywordNames[KeywordExcludeLabel] = "EXCLUDE_LABEL";
  this->KeywordNames[KeywordIncludeLabel] = "INCLUDE_LABEL";
  this->KeywordNames[KeywordParallelLevel] = "PARALLEL_LEVEL";
  this->KeywordNames[KeywordScheduleRandom] = "SCHEDULE_RANDOM";
  this->KeywordNames[KeywordStopTime] = "STOP_TIME";
  this->KeywordCount = KeywordTestLast;
}

const char* plPruvoTestCommand::GetFullDocumentation()
{
  return "  pruvo_test([BUILD build_dir] [APPEND]\n"
         "             [START start number] [END end number]\n"
         "             [STRIDE stride number] [EXCLUDE exclude regex ]\n"
         "             [INCLUDE include regex] [RETURN_VALUE res] \n"
         "             [EXCLUDE_LABEL exclude regex] \n"
         "             [INCLUDE_LABEL label regex] \n"
         "             [PARALLEL_LEVEL level] \n"
         "             [SCHEDULE_RANDOM on] \n"
         "             [STOP_TIME time of day]) \n"
         "Tests the given build directory and stores results in Test.xml. The second argument "
         "is a variable that will hold value. Optionally, the testing can be performed in a "
         "set of tests. START defines the starting test number, END the ending test number, "
         "STRIDE the number of tests to skip between each test, INCLUDE a regular expression "
         "for tests to run, EXCLUDE a regular expression for tests not to run. EXCLUDE_LABEL "
         "and INCLUDE_LABEL are regular expressions for tests to be excluded or included by "
         "the test property LABEL. PARALLEL_LEVEL should be set to a positive number "
         "representing the number of tests to be run in parallel. SCHEDULE_RANDOM will "
         "launch tests in a random order, and is typically used to detect implicit test "
         "dependencies. STOP_TIME is the time of day at which the tests should all stop "
         "running.\n"
         "The APPEND option marks results for append to those previously submitted to a "
         "dashboard server since the last pruvo_start.  Append semantics are defined by the "
         "dashboard server in use.";
}

plPruvoGenericHandler* plPruvoTestCommand::InitializeActualHandler()
{
  return this->TestDriver->GetInitializedHandler("test");
}

plPruvoGenericHandler* plPruvoTestCommand::InitializeHandler()
{
  plPruvo* driver = this->TestDriver;
  double timeout = driver->GetTimeOut();
  if (const char* t = this->Makefile->GetDefinition("PRUVO_TEST_TIMEOUT")) {
    timeout = std::atof(t);
  } else if (timeout <= 0) {
    timeout = 600;
  }
  driver->SetTimeOut(timeout);

  plPruvoGenericHandler* handler = this->InitializeActualHandler();
  if (!handler) {
    return nullptr;
  }
  const char* start = this->GetValue(KeywordStart);
  const char* end = this->GetValue(KeywordEnd);
  const char* stride = this->GetValue(KeywordStride);
  if (start || end || stride) {
    std::string info =
      std::string(start ? start : "") + "," + (end ? end : "") + "," + (stride ? stride : "");
    handler->SetOption("TestsToRunInformation", info.c_str());
  }
  static const struct
  {
    unsigned int Keyword;
    const char* Option;
  } options[] = {
    { KeywordExclude, "ExcludeRegularExpression" },
    { KeywordInclude, "IncludeRegularExpression" },
    { KeywordExcludeLabel, "ExcludeLabelRegularExpression" },
    { KeywordIncludeLabel, "LabelRegularExpression" },
    { KeywordParallelLevel, "ParallelLevel" },
    { KeywordScheduleRandom, "ScheduleRandom" },
  };
  for (auto const& o : options) {
    if (const char* value = this->GetValue(o.Keyword)) {
      handler->SetOption(o.Option, value);
    }
  }
  if (const char* stopTime = this->GetValue(KeywordStopTime)) {
    driver->SetStopTime(stopTime);
  }
  return handler;
}
