// plVersion: the release number of the suite.  Static functions only; no instances.
#ifndef plVersion_h
#define plVersion_h

class plVersion
{
public:
  static unsigned int GetMajorVersion();
  static unsigned int GetMinorVersion();
  static unsigned int GetPatchVersion();
  static unsigned int GetTweakVersion();
  // "major.minor.patch"; the tweak number is not part of it.
  static const char* GetPlonVersion();
};

#endif
