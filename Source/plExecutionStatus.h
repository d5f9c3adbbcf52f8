// plExecutionStatus: what one running call passes back to the code that ran it: whether a
// return or break ran and whether a nested failure was already reported. Owned by the caller.
#ifndef plExecutionStatus_h
#define plExecutionStatus_h

#include "plObject.h"

class plExecutionStatus : public plObject
{
public:
  plExecutionStatus() { this->Clear(); }
  ~plExecutionStatus() override;

  const char* GetNameOfClass() override { return "plExecutionStatus"; }
  bool IsA(const char* type) override;

  virtual void SetReturnInvoked(bool b) { this->ReturnInvoked = b; }
  virtual bool GetReturnInvoked() { return this->ReturnInvoked; }
  virtual void SetBreakInvoked(bool b) { this->BreakInvoked = b; }
  virtual bool GetBreakInvoked() { return this->BreakInvoked; }
  virtual void Clear()
  {
    this->ReturnInvoked = false;
    this->BreakInvoked = false;
    this->NestedError = false;
  }
  virtual void SetNestedError(bool b) { this->NestedError = b; }
  virtual bool GetNestedError() { return this->NestedError; }

private:
  bool ReturnInvoked = false;
  bool BreakInvoked = false;
  bool NestedError = false;
};

#endif
