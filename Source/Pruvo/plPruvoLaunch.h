// plPruvoLaunch: the compile-rule wrapper mode of pruvo (--launch).  Static entry only; the
// launcher object that wraps a compile or link rule is still to be written.
#ifndef plPruvoLaunch_h
#define plPruvoLaunch_h

class plPruvoLaunch
{
public:
  // argv[1] is "--launch".  Refused with a message and 1 when nothing follows it.
  static int Main(int argc, const char* const* argv);
};

#endif
