// plDocumentVariables: the documentation table of the script variables, registered with a driver
// object as definitions of the VARIABLE scope.  Holds no state.
#ifndef plDocumentVariables_h
#define plDocumentVariables_h

class plon;

class plDocumentVariables
{
public:
  // Names already defined keep their first definition.
  static void DefineVariables(plon* pl);
};

#endif
