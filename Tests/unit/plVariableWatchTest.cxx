/*
 * Checks the table that keeps an ordered list of callbacks for each variable name and runs them
 * when an access is reported. The recording callbacks append what they received, through one
 * global pointer, to the fixture's vector, and the tests compare the resulting string of letters
 * with the expected order. A second group of callbacks adds or removes watches while a report is
 * running, which pins down what the current report and the next one may call. The fixture sets the
 * global pointer before each test, so these callbacks may run only while a test is active.
 */
#include "plVariableWatch.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One callback invocation as the callback saw it.
struct Call
{
  char Which;
  std::string Variable;
  int Access;
  void* ClientData;
  // A null value is stored here as an empty string, so ValueNull is what tells a null apart from a
  // real "".
  std::string Value;
  bool ValueNull;
  const plMakefile* Makefile;
};

// Watch callbacks are plain functions and their client data is itself under test, so the place to
// record has to be global. Note dereferences it unchecked.
std::vector<Call>* g_Calls = nullptr;

void Note(char which,
          const std::string& variable,
          int access,
          void* clientData,
          const char* value,
          const plMakefile* mf)
{
  g_Calls->push_back(
    Call{ which, variable, access, clientData, value ? value : "", value == nullptr, mf });
}

// Distinct functions, so distinct registrations.
template<char Which>
void Record(const std::string& variable,
            int access,
            void* clientData,
            const char* value,
            const plMakefile* mf)
{
  Note(Which, variable, access, clientData, value, mf);
}

// Turns the calls into one letter each: a call of Record<'B'> followed by one of Record<'A'> gives
// "BA".
std::string Order(const std::vector<Call>& calls)
{
  std::string order;
  for (const Call& c : calls) {
    order += c.Which;
  }
  return order;
}

// The directory state is opaque to the table; any distinct address will do.
int g_DirectoryToken;
// The tests only compare this address and never look behind it, so the cast from an int is enough.
const plMakefile* const kDirectory = reinterpret_cast<const plMakefile*>(&g_DirectoryToken);

class plVariableWatchTest : public ::testing::Test
{
protected:
  void SetUp() override { g_Calls = &this->Calls; }
  void TearDown() override { g_Calls = nullptr; }

  // Reports one read of the variable and returns the order of the callbacks it ran.
  std::string Report(const std::string& variable) { return this->Report(this->Watch, variable); }
  // Clears the earlier calls first, so the result covers exactly one report. Calls keeps the
  // details afterwards for tests that also check client data.
  std::string Report(plVariableWatch& watch, const std::string& variable)
  {
    this->Calls.clear();
    watch.VariableAccessed(variable, plVariableWatch::VARIABLE_READ_ACCESS, "v", kDirectory);
    return Order(this->Calls);
  }

  plVariableWatch Watch;
  std::vector<Call> Calls;
};

// Client data of the callbacks that change the table while they run.
struct Mutation
{
  plVariableWatch* Watch;
  std::string Variable;
  plVariableWatch::WatchMethod Target;
  // AddsTarget registers this as the new watch's client data, and RemovesAndFreesOwned deletes it
  // as an int. The other callbacks ignore it.
  void* TargetData;
};

void AddsTarget(const std::string& variable,
                int access,
                void* clientData,
                const char* value,
                const plMakefile* mf)
{
  // The call is noted before the table is changed, so '+' stands ahead of whatever the change lets
  // run later in the same report.
  Note('+', variable, access, clientData, value, mf);
  Mutation* m = static_cast<Mutation*>(clientData);
  m->Watch->AddWatch(m->Variable, m->Target, m->TargetData);
}

void RemovesTarget(const std::string& variable,
                   int access,
                   void* clientData,
                   const char* value,
                   const plMakefile* mf)
{
  Note('-', variable, access, clientData, value, mf);
  Mutation* m = static_cast<Mutation*>(clientData);
  m->Watch->RemoveWatch(m->Variable, m->Target);
}

void RemovesItself(const std::string& variable,
                   int access,
                   void* clientData,
                   const char* value,
                   const plMakefile* mf)
{
  Note('x', variable, access, clientData, value, mf);
  // Only the Watch member is used here. The name comes from the report, so Variable and Target may
  // stay unset.
  static_cast<Mutation*>(clientData)->Watch->RemoveWatch(variable, RemovesItself);
}

// Owns heap client data; its owner frees it when the watch is removed.
void ReadsOwnedData(const std::string& variable,
                    int access,
                    void* clientData,
                    const char* value,
                    const plMakefile* mf)
{
  // The letter is read through the client data, so the int must still be alive when this runs.
  Note(static_cast<char>(*static_cast<int*>(clientData)), variable, access, clientData, value, mf);
}

void RemovesAndFreesOwned(const std::string& variable,
                          int access,
                          void* clientData,
                          const char* value,
                          const plMakefile* mf)
{
  Note('-', variable, access, clientData, value, mf);
  Mutation* m = static_cast<Mutation*>(clientData);
  // The watch is removed before its data is deleted, so the table no longer holds the pointer when
  // the memory goes. The null written afterwards lets the test see that the deletion took place.
  m->Watch->RemoveWatch(m->Variable, ReadsOwnedData);
  delete static_cast<int*>(m->TargetData);
  m->TargetData = nullptr;
}

// Registers a stream of further callbacks, enough to move the variable's list in memory.
template<int N>
void Filler(const std::string&, int, void*, const char*, const plMakefile*)
{
}

// The client data is the table itself, not a Mutation. Each Filler<N> is a different function and
// therefore a separate registration, so eight entries join the list that is being reported.
void AddsMany(const std::string& variable,
              int access,
              void* clientData,
              const char* value,
              const plMakefile* mf)
{
  Note('M', variable, access, clientData, value, mf);
  plVariableWatch* w = static_cast<plVariableWatch*>(clientData);
  w->AddWatch(variable, Filler<0>, nullptr);
  w->AddWatch(variable, Filler<1>, nullptr);
  w->AddWatch(variable, Filler<2>, nullptr);
  w->AddWatch(variable, Filler<3>, nullptr);
  w->AddWatch(variable, Filler<4>, nullptr);
  w->AddWatch(variable, Filler<5>, nullptr);
  w->AddWatch(variable, Filler<6>, nullptr);
  w->AddWatch(variable, Filler<7>, nullptr);
  // The names OTHER_0 to OTHER_49 also make the table of variables grow while one of its lists is
  // in use.
  for (int i = 0; i < 50; ++i) {
    w->AddWatch("OTHER_" + std::to_string(i), Filler<0>, nullptr);
  }
}

} // namespace

TEST_F(plVariableWatchTest, CallbacksRunInRegistrationOrderWithWhatWasReported)
{
  int dataA = 1;
  int dataB = 2;
  // B is registered before A, so the expected "BA" cannot come from sorting by letter or from the
  // order in which the data was declared.
  this->Watch.AddWatch("VAR", Record<'B'>, &dataB);
  this->Watch.AddWatch("VAR", Record<'A'>, &dataA);

  struct Case
  {
    int Access;
    const char* Value;
  };
  const Case cases[] = {
    { plVariableWatch::VARIABLE_READ_ACCESS, "value" },
    { plVariableWatch::UNKNOWN_VARIABLE_READ_ACCESS, nullptr },
    { plVariableWatch::UNKNOWN_VARIABLE_DEFINED_ACCESS, nullptr },
    { plVariableWatch::ALLOWED_UNKNOWN_VARIABLE_READ_ACCESS, nullptr },
    { plVariableWatch::VARIABLE_MODIFIED_ACCESS, "" },
    { plVariableWatch::VARIABLE_REMOVED_ACCESS, nullptr },
  };
  // The cases are listed in the order of their codes, so the index must equal the constant. A new
  // access code needs a row here and a higher bound.
  for (int code = 0; code < 6; ++code) {
    EXPECT_EQ(cases[code].Access, code) << "access codes are numbered in order";
  }
  for (const Case& k : cases) {
    this->Calls.clear();
    this->Watch.VariableAccessed("VAR", k.Access, k.Value, kDirectory);
    // This has to be an ASSERT, since the loop below indexes two entries of Calls.
    ASSERT_EQ(Order(this->Calls), "BA") << k.Access;
    void* const expectedData[] = { &dataB, &dataA };
    for (size_t i = 0; i < 2; ++i) {
      const Call& c = this->Calls[i];
      EXPECT_EQ(c.Variable, "VAR");
      EXPECT_EQ(c.Access, k.Access);
      EXPECT_EQ(c.ClientData, expectedData[i]);
      // The modified case passes "" and the removed case passes null. Both give an empty Value, so
      // only this check shows that the table hands the pointer on unchanged.
      EXPECT_EQ(c.ValueNull, k.Value == nullptr) << k.Access;
      EXPECT_EQ(c.Value, k.Value ? k.Value : "");
      EXPECT_EQ(c.Makefile, kDirectory);
    }
  }
}

TEST_F(plVariableWatchTest, SameCallbackTwiceKeepsPlaceAndTakesNewData)
{
  int first = 1;
  int second = 2;
  this->Watch.AddWatch("VAR", Record<'A'>, &first);
  this->Watch.AddWatch("VAR", Record<'B'>, nullptr);
  // Registering A again neither adds a third entry nor moves A behind B. Only its client data
  // changes, from first to second.
  this->Watch.AddWatch("VAR", Record<'A'>, &second);
  ASSERT_EQ(this->Report("VAR"), "AB");
  EXPECT_EQ(this->Calls[0].ClientData, &second);
  EXPECT_EQ(this->Calls[1].ClientData, nullptr);
}

TEST_F(plVariableWatchTest, WatchesAreKeptPerExactName)
{
  this->Watch.AddWatch("VAR", Record<'A'>, nullptr);
  this->Watch.AddWatch("OTHER", Record<'B'>, nullptr);
  struct Case
  {
    const char* Variable;
    const char* Expected;
  };
  // The last four names have no watch: they differ in case, by a trailing space, by a missing
  // letter, or are empty. Each must match nothing.
  const Case cases[] = {
    { "VAR", "A" }, { "OTHER", "B" }, { "var", "" }, { "VAR ", "" }, { "VA", "" }, { "", "" },
  };
  for (const Case& k : cases) {
    EXPECT_EQ(this->Report(k.Variable), k.Expected) << "'" << k.Variable << "'";
  }
}

TEST_F(plVariableWatchTest, RemoveMatchesCallbackWhateverItsClientData)
{
  int data = 7;
  struct Case
  {
    const char* Title;
    void* DataOfB;
    plVariableWatch::WatchMethod Removed;
    const char* Variable;
    const char* Expected;
  };
  // Every case starts from the list A, B, C in a fresh table. DataOfB varies because a removal
  // names only the variable and the callback, so the data must not affect the match.
  const Case cases[] = {
    { "registered with data", &data, Record<'B'>, "VAR", "AC" },
    { "registered without data", nullptr, Record<'B'>, "VAR", "AC" },
    { "first goes, the rest move up", &data, Record<'A'>, "VAR", "BC" },
    { "last goes", nullptr, Record<'C'>, "VAR", "AB" },
    { "never registered", &data, Record<'Z'>, "VAR", "ABC" },
    { "variable without watches", &data, Record<'B'>, "NONE", "ABC" },
    { "other case of the name", &data, Record<'B'>, "var", "ABC" },
  };
  for (const Case& k : cases) {
    plVariableWatch watch;
    watch.AddWatch("VAR", Record<'A'>, &data);
    watch.AddWatch("VAR", Record<'B'>, k.DataOfB);
    watch.AddWatch("VAR", Record<'C'>, nullptr);
    watch.RemoveWatch(k.Variable, k.Removed);
    EXPECT_EQ(this->Report(watch, "VAR"), k.Expected) << k.Title;
    // Removing from a name without watches must not leave anything callable under that name, so
    // both unused names are reported as well.
    this->Calls.clear();
    watch.VariableAccessed("NONE", 0, "v", kDirectory);
    watch.VariableAccessed("var", 0, "v", kDirectory);
    EXPECT_EQ(Order(this->Calls), "") << k.Title;
  }
}

TEST_F(plVariableWatchTest, RemovedThenAddedAgainGoesToTheEnd)
{
  this->Watch.AddWatch("VAR", Record<'A'>, nullptr);
  this->Watch.AddWatch("VAR", Record<'B'>, nullptr);
  this->Watch.RemoveWatch("VAR", Record<'A'>);
  // The second removal finds nothing and must leave B in place.
  this->Watch.RemoveWatch("VAR", Record<'A'>);
  EXPECT_EQ(this->Report("VAR"), "B");
  // After a real removal A counts as new and goes behind B, unlike a repeated registration, which
  // keeps its place.
  this->Watch.AddWatch("VAR", Record<'A'>, nullptr);
  EXPECT_EQ(this->Report("VAR"), "BA");
}

TEST_F(plVariableWatchTest, CallbackAddingWatchesDuringReport)
{
  struct Case
  {
    const char* Title;
    const char* Target; // the variable the callback adds a watch to
    plVariableWatch::WatchMethod Added;
    const char* FirstReport;
    const char* SecondReport;
  };
  // In the first case N is registered while the first report runs, which still gives "+A". The
  // second report gives "+AN": the callback adds N again, but that only replaces its data, so N
  // runs once.
  const Case cases[] = {
    // A new watch starts with the next report.
    { "new watch on the same variable", "VAR", Record<'N'>, "+A", "+AN" },
    // Re-adding a registered one only replaces its client data; it runs once, in its place.
    { "already registered watch", "VAR", Record<'A'>, "+A", "+A" },
    { "watch on another variable", "ELSEWHERE", Record<'N'>, "+A", "+A" },
  };
  for (const Case& k : cases) {
    plVariableWatch watch;
    int newData = 5;
    Mutation m{ &watch, k.Target, k.Added, &newData };
    watch.AddWatch("VAR", AddsTarget, &m);
    watch.AddWatch("VAR", Record<'A'>, nullptr);
    EXPECT_EQ(this->Report(watch, "VAR"), k.FirstReport) << k.Title;
    EXPECT_EQ(this->Report(watch, "VAR"), k.SecondReport) << k.Title;
  }
}

TEST_F(plVariableWatchTest, ReplacedClientDataReachesTheLaterCallback)
{
  int oldData = 1;
  int newData = 2;
  // AddsTarget runs first and replaces oldData with newData before A's turn. A must get the new
  // pointer, so a report cannot work from client data copied when it began.
  Mutation m{ &this->Watch, "VAR", Record<'A'>, &newData };
  this->Watch.AddWatch("VAR", AddsTarget, &m);
  this->Watch.AddWatch("VAR", Record<'A'>, &oldData);
  ASSERT_EQ(this->Report("VAR"), "+A");
  EXPECT_EQ(this->Calls[1].ClientData, &newData);
}

TEST_F(plVariableWatchTest, CallbackRemovingWatchesDuringReport)
{
  struct Case
  {
    const char* Title;
    plVariableWatch::WatchMethod Removed;
    const char* FirstReport;
    const char* SecondReport;
  };
  // Removing C from the middle callback stops it within the same report, giving "A-". Removing A,
  // which has already run, shortens the list in front of the current position, and C must still
  // not be skipped: "A-C" first, then "-C".
  const Case cases[] = {
    { "a later watch is not called any more", Record<'C'>, "A-", "A-" },
    { "an earlier watch already ran", Record<'A'>, "A-C", "-C" },
    { "an unknown watch", Record<'Z'>, "A-C", "A-C" },
  };
  for (const Case& k : cases) {
    plVariableWatch watch;
    Mutation m{ &watch, "VAR", k.Removed, nullptr };
    watch.AddWatch("VAR", Record<'A'>, nullptr);
    watch.AddWatch("VAR", RemovesTarget, &m);
    watch.AddWatch("VAR", Record<'C'>, nullptr);
    EXPECT_EQ(this->Report(watch, "VAR"), k.FirstReport) << k.Title;
    EXPECT_EQ(this->Report(watch, "VAR"), k.SecondReport) << k.Title;
  }
}

TEST_F(plVariableWatchTest, CallbackRemovingItself)
{
  // RemovesItself uses neither the target nor its data, so both are null.
  Mutation m{ &this->Watch, "VAR", nullptr, nullptr };
  this->Watch.AddWatch("VAR", Record<'A'>, nullptr);
  this->Watch.AddWatch("VAR", RemovesItself, &m);
  this->Watch.AddWatch("VAR", Record<'C'>, nullptr);
  // The entry disappears while its own callback is running, and C moves up into its place. C must
  // still be called in this report, and the next one gives "AC".
  EXPECT_EQ(this->Report("VAR"), "AxC");
  EXPECT_EQ(this->Report("VAR"), "AC");
}

// The owner of a watch frees its client data as soon as the watch is removed; a removal by an
// earlier callback of the same report must not lead to a call with the freed data.
TEST_F(plVariableWatchTest, RemovedWatchIsNotCalledWithFreedData)
{
  // The int holds the letter that ReadsOwnedData would record, so a call after the removal would
  // show up as something other than the plain "-". The first callback deletes the int, and the
  // test does not free it again.
  Mutation m{ &this->Watch, "VAR", nullptr, new int('O') };
  this->Watch.AddWatch("VAR", RemovesAndFreesOwned, &m);
  this->Watch.AddWatch("VAR", ReadsOwnedData, m.TargetData);
  EXPECT_EQ(this->Report("VAR"), "-");
  EXPECT_EQ(m.TargetData, nullptr);
}

TEST_F(plVariableWatchTest, ListGrowingDuringReportIsSafe)
{
  // AddsMany runs first, so the list has grown from two entries to ten by the time A is due, and A
  // must still be found. The second report registers the same functions again, which adds no
  // entries.
  this->Watch.AddWatch("VAR", AddsMany, &this->Watch);
  this->Watch.AddWatch("VAR", Record<'A'>, nullptr);
  EXPECT_EQ(this->Report("VAR"), "MA");
  EXPECT_EQ(this->Report("VAR"), "MA") << "the fillers record nothing";
}

TEST(plVariableWatchAccess, NamesOfTheCodes)
{
  struct Case
  {
    int Code;
    const char* Name;
  };
  // Codes 0 to 5 have names of their own. Anything outside that range, negative values and both
  // int limits included, must give "NO_ACCESS" and not index past the names.
  const Case cases[] = {
    { 0, "READ_ACCESS" },
    { 1, "UNKNOWN_READ_ACCESS" },
    { 2, "UNKNOWN_DEFINED_ACCESS" },
    { 3, "ALLOWED_UNKNOWN_READ_ACCESS" },
    { 4, "MODIFIED_ACCESS" },
    { 5, "REMOVED_ACCESS" },
    { 6, "NO_ACCESS" },
    { -1, "NO_ACCESS" },
    { 1000, "NO_ACCESS" },
    { INT_MIN, "NO_ACCESS" },
    { INT_MAX, "NO_ACCESS" },
  };
  for (const Case& k : cases) {
    EXPECT_STREQ(plVariableWatch::GetAccessAsString(k.Code), k.Name) << k.Code;
  }
}
