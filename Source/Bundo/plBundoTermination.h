// plBundoTermination: SIGTERM to bundo is passed on to the commands it runs (the staging
// install, tar, rpmbuild, makensis), which are waited for before bundo ends by the signal, as
// make does, so that none runs on without it.  Process-wide; installed once by main.
#ifndef plBundoTermination_h
#define plBundoTermination_h

class plBundoTermination
{
public:
  // A SIGTERM ignored by whoever started bundo stays ignored.
  static void Install();
};

#endif
