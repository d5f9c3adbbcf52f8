// The release number, kept in one place.
#include "plVersion.h"

#define PLON_VERSION_MAJOR 2
#define PLON_VERSION_MINOR 8
#define PLON_VERSION_PATCH 4
#define PLON_VERSION_TWEAK 0

#define PLON_VERSION_STR2(x) #x
#define PLON_VERSION_STR(x) PLON_VERSION_STR2(x)

unsigned int plVersion::GetMajorVersion()
{
  return PLON_VERSION_MAJOR;
}

unsigned int plVersion::GetMinorVersion()
{
  return PLON_VERSION_MINOR;
}

unsigned int plVersion::GetPatchVersion()
{
  return PLON_VERSION_PATCH;
}

unsigned int plVersion::GetTweakVersion()
{
  return PLON_VERSION_TWEAK;
}

const char* plVersion::GetPlonVersion()
{
  return PLON_VERSION_STR(PLON_VERSION_MAJOR) "." PLON_VERSION_STR(
    PLON_VERSION_MINOR) "." PLON_VERSION_STR(PLON_VERSION_PATCH);
}
