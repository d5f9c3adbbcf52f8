/*
 * Collects calls either as a range inside shared storage or as copies in a vector of its own;
 * First and Count describe the range in both cases. Add shares when the first call lies in the
 * replayed storage, and goes over to copies for good once a call does not continue the range.
 */
#include "plRecordedBody.h"

#include <functional>

namespace {

bool Holds(const plRecordedBody::Calls& calls, const plListFileFunction& call)
{
  // Compared as addresses within one array; std::less gives a total order for any pointers.
  std::less<const plListFileFunction*> before;
  const plListFileFunction* const first = calls.data();
  return !before(&call, first) && before(&call, first + calls.size());
}

} // namespace

void plRecordedBody::Add(const plListFileFunction& call,
                         const std::shared_ptr<const Calls>& replayed)
{
  if (this->Shared) {
    // Only the very next element extends the range: after elements 2 and 3 it has to be element 4.
    if (this->Shared == replayed && &call == this->end() && Holds(*replayed, call)) {
      ++this->Count;
      return;
    }
    this->StopSharing();
  } else if (this->Count == 0 && replayed && Holds(*replayed, call)) {
    this->Shared = replayed;
    this->First = &call;
    this->Count = 1;
    return;
  }
  if (!this->Own) {
    this->Own = std::make_shared<Calls>();
  }
  this->Own->push_back(call);
  // The push_back may have moved the elements, so First is taken anew.
  this->First = this->Own->data();
  this->Count = this->Own->size();
}

std::shared_ptr<const plRecordedBody::Calls> plRecordedBody::GetStorage() const
{
  if (this->Shared) {
    return this->Shared;
  }
  return this->Own;
}

void plRecordedBody::StopSharing()
{
  // Copy reads the shared storage through First, so it has to run before the reset. Count stays
  // right because the copy has the same length.
  this->Own = std::make_shared<Calls>(this->Copy());
  this->Shared.reset();
  this->First = this->Own->data();
}
