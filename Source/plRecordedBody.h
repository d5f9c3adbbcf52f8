// plRecordedBody: the calls a block recorder keeps until its closing call.  A call recorded while
// a stored run of calls is replayed (a script's calls, a function's body, an enclosing block's
// body) is not copied: the body shares that storage and keeps its range.  So a block nested in
// a loop costs nothing to record on each round, and blocks nested deep cost memory linear in
// the script, not in the square of their depth.  Calls from anywhere else are copied.
#ifndef plRecordedBody_h
#define plRecordedBody_h

#include "plListFileCache.h"

#include <cstddef>
#include <memory>
#include <vector>

class plRecordedBody
{
public:
  typedef std::vector<plListFileFunction> Calls;

  // Keeps the call after the ones kept so far.  `replayed` is the storage being replayed now
  // (null when none is); a call that lies in it is shared, not copied.
  void Add(const plListFileFunction& call, const std::shared_ptr<const Calls>& replayed);

  const plListFileFunction* begin() const { return this->First; }
  const plListFileFunction* end() const { return this->First + this->Count; }
  std::size_t size() const { return this->Count; }
  bool empty() const { return this->Count == 0; }

  // The storage that holds the calls, for the replay of this body: the blocks inside it then
  // share it in turn.
  std::shared_ptr<const Calls> GetStorage() const;

  // A copy of the calls, for a definition that outlives the storage's script.
  Calls Copy() const { return Calls(this->begin(), this->end()); }

private:
  // Copies the shared calls into storage of this body's own.
  void StopSharing();

  std::shared_ptr<const Calls> Shared;
  std::shared_ptr<Calls> Own;
  const plListFileFunction* First = nullptr;
  std::size_t Count = 0;
};

#endif
