// plObject: root of the classes that answer their class name at run time, so that callers
// can test a kind with IsA instead of RTTI. Objects are owned by whoever creates them.
#ifndef plObject_h
#define plObject_h

class plObject
{
public:
  virtual ~plObject();

  // The class name as a static text; every concrete class supplies its own.
  virtual const char* GetNameOfClass() = 0;

  // True for the class's own name and every class above it, compared exactly.
  virtual bool IsA(const char* type);
};

#endif
