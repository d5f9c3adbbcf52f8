// Tests of plug-in commands from the system's side: the record a clone shares, the error slot,
// and the crash traps, which must leave the process's own signal handlers as they were.
#include "plLoadedCommand.h"

#include "plExecutionStatus.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Shared by every record that uses CountDestruction, so a test that checks it must set it to 0
// first.
int Destroyed = 0;
void* SeenClientData = nullptr;
// The SIGSEGV handler in force while FailingPass runs. The test can read it only after the call
// returns, when the traps are already gone.
void (*HandlerDuringCall)(int) = nullptr;

extern "C" void OwnHandler(int) {}

// Succeeds only for argc 0 with a null argv. The single argument "fail" stores an error first;
// other arguments fail without one.
extern "C" int FailingPass(void* record, void*, int argc, char** argv)
{
  // With a null new action, sigaction only reports the current one, so looking does not disturb
  // the trap.
  struct sigaction current;
  sigaction(SIGSEGV, nullptr, &current);
  HandlerDuringCall = current.sa_handler;
  plPluginCommandRecord* r = static_cast<plPluginCommandRecord*>(record);
  if (argc == 1 && std::strcmp(argv[0], "fail") == 0) {
    r->CAPI->SetError(record, "failed on purpose");
    return 0;
  }
  return argc == 0 && !argv;
}

extern "C" void CountDestruction(void* record)
{
  ++Destroyed;
  SeenClientData = static_cast<plPluginCommandRecord*>(record)->ClientData;
}

TEST(plLoadedCommand, ClonesShareTheRecordButNotTheError)
{
  Destroyed = 0;
  int data = 0;
  auto command = std::make_unique<plLoadedCommand>();
  plPluginCommandRecord* record = command->GetRecord();
  EXPECT_NE(record->CAPI, nullptr);
  EXPECT_STREQ(command->GetTerseDocumentation(),
               "LoadedCommand without any additional documentation");
  EXPECT_FALSE(command->HasFinalPass());
  record->Name = "plugged";
  record->InitialPass = FailingPass;
  record->Destructor = CountDestruction;
  record->ClientData = &data;

  plExecutionStatus status;
  // Cloned after the record is filled in, because the clone must already answer with the name and
  // the pass set above.
  std::unique_ptr<plCommand> clone(command->Clone());
  EXPECT_STREQ(clone->GetName(), "plugged");
  EXPECT_FALSE(clone->InitialPass({ "fail" }, status));
  EXPECT_STREQ(clone->GetError(), "plugged failed on purpose");
  // Cloned from the original after the first clone failed, so a null Error here shows that the
  // failure stayed with that clone.
  std::unique_ptr<plCommand> second(command->Clone());
  EXPECT_TRUE(second->InitialPass({}, status)) << "no arguments arrive as 0 and null";
  EXPECT_EQ(static_cast<plLoadedCommand*>(second.get())->GetRecord()->Error, nullptr);
  EXPECT_STREQ(plLoadedCommand::LastName, "plugged");

  // The original and both clones each run the destructor, which makes 3, and each still sees the
  // same ClientData pointer.
  clone.reset();
  second.reset();
  command.reset();
  EXPECT_EQ(Destroyed, 3);
  EXPECT_EQ(SeenClientData, &data);
}

TEST(plLoadedCommand, TrapsPutBackTheHandlersThatWereThere)
{
  struct sigaction own;
  // Zeroing clears sa_flags and sa_mask, so sa_handler is the member in use.
  std::memset(&own, 0, sizeof(own));
  own.sa_handler = OwnHandler;
  struct sigaction before;
  // Keeps the handler that was there before the test, which the last line puts back for the tests
  // that follow.
  sigaction(SIGSEGV, &own, &before);

  plLoadedCommand command;
  command.GetRecord()->InitialPass = FailingPass;
  plExecutionStatus status;
  EXPECT_TRUE(command.InitialPass({}, status));
  EXPECT_NE(HandlerDuringCall, OwnHandler) << "the call runs under the crash trap";
  struct sigaction after;
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(after.sa_handler, OwnHandler);
  // This record never gets a Name, and the question marks are what LastName shows then.
  EXPECT_STREQ(plLoadedCommand::LastName, "????");
  sigaction(SIGSEGV, &before, nullptr);
}

} // namespace
