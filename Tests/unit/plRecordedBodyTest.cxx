// A recorded body shares the calls of the storage being replayed while they come in order from
// it, copies them as soon as one does not, and keeps a shared storage alive on its own.
#include "plRecordedBody.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = plRecordedBody::Calls;

std::shared_ptr<const Calls> Script(std::vector<std::string> const& names)
{
  auto calls = std::make_shared<Calls>();
  for (std::string const& name : names) {
    plListFileFunction call;
    call.Name = name;
    call.FilePath = "script.plon";
    call.Line = static_cast<long long>(calls->size() + 1);
    calls->push_back(call);
  }
  return calls;
}

std::vector<std::string> Names(plRecordedBody const& body)
{
  std::vector<std::string> names;
  for (plListFileFunction const& call : body) {
    names.push_back(call.Name);
  }
  return names;
}

bool Inside(plRecordedBody const& body, Calls const& calls)
{
  return body.begin() >= calls.data() && body.end() <= calls.data() + calls.size();
}

TEST(plRecordedBody, SharesCallsThatFollowEachOtherInTheReplayedStorage)
{
  auto script = Script({ "if", "set", "message", "endif" });
  plRecordedBody body;
  body.Add((*script)[1], script);
  body.Add((*script)[2], script);
  EXPECT_EQ(Names(body), (std::vector<std::string>{ "set", "message" }));
  EXPECT_TRUE(Inside(body, *script));
  EXPECT_EQ(body.GetStorage(), script);
}

TEST(plRecordedBody, CopiesOnceACallComesFromElsewhere)
{
  struct Case
  {
    const char* Label;
    // Indexes into the script; -1 is a call that lives outside it.
    std::vector<int> Feed;
    bool Replaying;
    std::vector<std::string> Want;
    bool Shared;
  };
  const Case cases[] = {
    { "no replay", { 0, 1 }, false, { "a", "b" }, false },
    { "in order", { 0, 1, 2 }, true, { "a", "b", "c" }, true },
    { "a foreign call last", { 0, 1, -1 }, true, { "a", "b", "x" }, false },
    { "a foreign call first", { -1, 0, 1 }, true, { "x", "a", "b" }, false },
    { "a gap", { 0, 2 }, true, { "a", "c" }, false },
    { "a step back", { 1, 0 }, true, { "b", "a" }, false },
    { "the same call twice", { 0, 0 }, true, { "a", "a" }, false },
  };
  for (Case const& c : cases) {
    auto script = Script({ "a", "b", "c" });
    plListFileFunction foreign;
    foreign.Name = "x";
    plRecordedBody body;
    for (int i : c.Feed) {
      body.Add(i < 0 ? foreign : (*script)[static_cast<std::size_t>(i)],
               c.Replaying ? script : nullptr);
    }
    EXPECT_EQ(Names(body), c.Want) << c.Label;
    EXPECT_EQ(body.size(), c.Want.size()) << c.Label;
    EXPECT_EQ(Inside(body, *script), c.Shared) << c.Label;
    // The storage of a body that copied is its own: a nested block replayed from it shares it.
    ASSERT_TRUE(body.GetStorage()) << c.Label;
    EXPECT_EQ(body.GetStorage() == script, c.Shared) << c.Label;
  }
}

TEST(plRecordedBody, KeepsASharedStorageAliveAfterItsReplayEnds)
{
  plRecordedBody body;
  {
    auto script = Script({ "foreach", "if", "endforeach" });
    body.Add((*script)[1], script);
  }
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body.begin()->Name, "if");
  EXPECT_EQ(body.begin()->Line, 2);
  // A copy taken for a definition is independent of the storage.
  Calls copy = body.Copy();
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0].Name, "if");
}

TEST(plRecordedBody, EmptyBodyHasNoCalls)
{
  plRecordedBody body;
  EXPECT_TRUE(body.empty());
  EXPECT_EQ(body.begin(), body.end());
  EXPECT_FALSE(body.GetStorage());
  EXPECT_TRUE(body.Copy().empty());
}

} // namespace
