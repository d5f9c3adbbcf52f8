/*
 * Holds the property side of a test and answers questions about it. The constructor ties the
 * property map to the plon instance and records the call stack; the setters then write to that map
 * under the TEST scope. Reads go to the same map first and move on to the directory when the map
 * asks for it, and the boolean query is built on that read. The registration of the known TEST
 * properties stands apart: it works on the plon instance and touches no test.
 */
#include "plTest.h"

#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

// A null mf is accepted: the map then gets a null instance and the backtrace stays as constructed.
// The backtrace is allocated in the initializer list, before the body, because both the body and
// GetBacktrace() dereference it without a check.
plTest::plTest(plMakefile* mf)
  : Makefile(mf)
  , Backtrace(new plListFileBacktrace)
{
  this->Properties.SetPlonInstance(mf ? mf->GetPlonInstance() : nullptr);
  if (mf) {
    mf->GetBacktrace(*this->Backtrace);
  }
}

// The unique_ptr frees the backtrace. Makefile is a plain pointer and is not deleted, so the
// directory must still exist whenever GetProperty may chain to it.
plTest::~plTest() = default;

// A null name is ignored without a message. The value is handed to the map unchecked, null
// included, so the map alone decides what a null value means.
void plTest::SetProperty(const char* prop, const char* value)
{
  if (prop) {
    this->Properties.SetProperty(prop, value, plProperty::TEST);
  }
}

// Follows the same null rule as SetProperty; how the new value is joined to an old one is left to
// the map.
void plTest::AppendProperty(const char* prop, const char* value)
{
  if (prop) {
    this->Properties.AppendProperty(prop, value, plProperty::TEST);
  }
}

// The map reports through chain whether the directory should be asked. If so, the directory's
// answer replaces the map's, even when that answer is null. The pointer is passed on as received,
// with no copy made here.
const char* plTest::GetProperty(const char* prop) const
{
  bool chain = false;
  const char* retVal = this->Properties.GetPropertyValue(prop, plProperty::TEST, chain);
  // A test built without a directory has nowhere to chain to, so it falls through to the map's own
  // answer.
  if (chain && this->Makefile) {
    return this->Makefile->GetProperty(prop, plProperty::TEST);
  }
  return retVal;
}

// Built on GetProperty, so a value that comes from the directory counts like one set on the test
// itself.
bool plTest::GetPropertyAsBool(const char* prop) const
{
  return plSystemTools::IsOn(this->GetProperty(prop));
}

// Static, so it needs only a plon instance. The scope must stay the one the setters and
// GetProperty pass, or the definitions would not belong to the properties that tests use. Each
// call gives a name, the scope, a short text and a full text; nothing here enforces what the texts
// promise.
void plTest::DefineProperties(plon* pl)
{
  const plProperty::ScopeType scope = plProperty::TEST;
  pl->DefineProperty("ATTACHED_FILES",
                     scope,
                     "Attach a list of files to a dashboard submission.",
                     "Set this property to a list of files that will be encoded and submitted "
                     "to the dashboard as an addition to the test result.");
  pl->DefineProperty("ATTACHED_FILES_ON_FAIL",
                     scope,
                     "Attach a list of files to a dashboard submission if the test fails.",
                     "Same as ATTACHED_FILES, but these files will only be included if the "
                     "test does not pass.");
  // By this text, tests with costs 10, 2.5 and 1 start in that order.
  pl->DefineProperty("COST",
                     scope,
                     "Set this to a floating point value. Tests in a test set will be run in "
                     "descending order of cost.",
                     "This property describes the cost of a test. You can explicitly set this "
                     "value; tests with higher COST values will run first.");
  pl->DefineProperty("DEPENDS",
                     scope,
                     "Specifies that this test should only be run after the specified list of "
                     "tests.",
                     "Set this to a list of tests that must finish before this test is run.");
  // One list can carry several variables: "A=1;B=2" describes two.
  pl->DefineProperty("ENVIRONMENT",
                     scope,
                     "Specify environment variables that should be defined for running a test.",
                     "If set to a list of environment variables and values of the form "
                     "MYVAR=value those environment variables will be defined while running "
                     "the test. The environment is restored to its previous state after the "
                     "test is done.");
  pl->DefineProperty("FAIL_REGULAR_EXPRESSION",
                     scope,
                     "If the output matches this regular expression the test will fail.",
                     "If set, if the output matches one of specified regular expressions, the "
                     "test will fail.For example: PASS_REGULAR_EXPRESSION "
                     "\"[^a-z]Error;ERROR;Failed\"");
  pl->DefineProperty("LABELS",
                     scope,
                     "Specify a list of text labels associated with a test.",
                     "The list is reported in dashboard submissions.");
  // Two tests that both name "db" exclude each other, while a test that names only "gpu" may
  // overlap either of them.
  pl->DefineProperty("RESOURCE_LOCK",
                     scope,
                     "Specify a list of resources that are locked by this test.",
                     "If multiple tests specify the same resource lock, they are guaranteed "
                     "not to run concurrently.");
  // "size=42" reports 42 under the name size; plain "size" reports 1.
  pl->DefineProperty("MEASUREMENT",
                     scope,
                     "Specify a PANLO measurement and value to be reported for a test.",
                     "If set to a name then that name will be reported to PANLO as a named "
                     "measurement with a value of 1. You may also specify a value by setting "
                     "MEASUREMENT to \"measurement=value\".");
  // With several expressions one match is enough; they need not all match.
  pl->DefineProperty("PASS_REGULAR_EXPRESSION",
                     scope,
                     "The output must match this regular expression for the test to pass.",
                     "If set, the test output will be checked against the specified regular "
                     "expressions and at least one of the regular expressions has to match, "
                     "otherwise the test will fail.");
  pl->DefineProperty("PROCESSORS",
                     scope,
                     "How many process slots this test requires",
                     "Denotes the number of processors that this test will require. This is "
                     "typically used for MPI tests, and should be used in conjunction with the "
                     "pruvo_test PARALLEL_LEVEL option.");
  pl->DefineProperty("REQUIRED_FILES",
                     scope,
                     "List of files required to run the test.",
                     "If set to a list of files, the test will not be run unless all of the "
                     "files exist.");
  pl->DefineProperty("RUN_SERIAL",
                     scope,
                     "Do not run this test in parallel with any other test.",
                     "Use this option in conjunction with the pruvo_test PARALLEL_LEVEL option "
                     "to specify that this test should not be run in parallel with any other "
                     "tests.");
  // The test's own limit wins: 30 here against 1500 in the variable means 30 seconds.
  pl->DefineProperty("TIMEOUT",
                     scope,
                     "How many seconds to allow for this test.",
                     "This property if set will limit a test to not take more than the "
                     "specified number of seconds to run. If it exceeds that the test process "
                     "will be killed and pruvo will move to the next test. This setting takes "
                     "precedence over PRUVO_TESTING_TIMEOUT.");
  pl->DefineProperty("WILL_FAIL",
                     scope,
                     "If set to true, this will invert the pass/fail flag of the test.",
                     "This property can be used for tests that are expected to fail and return "
                     "a non zero return code.");
  pl->DefineProperty("WORKING_DIRECTORY",
                     scope,
                     "The directory from which the test executable will be called.",
                     "If this is not set it is called from the directory the test executable "
                     "is located in.");
}
