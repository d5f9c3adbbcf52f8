// plTargetExport: one installed target of an export set, with the install rules made for its
// parts.  Owned by the global generator; it points to the target and the rules, owning none.
#ifndef plTargetExport_h
#define plTargetExport_h

class plInstallFilesGenerator;
class plInstallTargetGenerator;
class plTarget;

class plTargetExport
{
public:
  plTarget* Target = nullptr;
  plInstallTargetGenerator* ArchiveGenerator = nullptr;
  plInstallTargetGenerator* RuntimeGenerator = nullptr;
  plInstallTargetGenerator* LibraryGenerator = nullptr;
  plInstallTargetGenerator* FrameworkGenerator = nullptr;
  plInstallTargetGenerator* BundleGenerator = nullptr;
  plInstallFilesGenerator* HeaderGenerator = nullptr;
};

#endif
