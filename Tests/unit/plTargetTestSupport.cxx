#include "plTargetTestSupport.h"

#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plon.h"

namespace plTesting {

Variables With(Variables base, Variables const& more)
{
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

Variables LinuxPlatform()
{
  return {
    { "UNIX", "1" },
    { "PLON_STATIC_LIBRARY_PREFIX", "lib" },
    { "PLON_STATIC_LIBRARY_SUFFIX", ".a" },
    { "PLON_SHARED_LIBRARY_PREFIX", "lib" },
    { "PLON_SHARED_LIBRARY_SUFFIX", ".so" },
    { "PLON_SHARED_MODULE_PREFIX", "lib" },
    { "PLON_SHARED_MODULE_SUFFIX", ".so" },
    { "PLON_EXECUTABLE_SUFFIX", "" },
    { "PLON_SHARED_LIBRARY_SONAME_C_FLAG", "-Wl,-soname," },
    { "PLON_SHARED_LIBRARY_SONAME_CXX_FLAG", "-Wl,-soname," },
  };
}

Variables WindowsPlatform()
{
  return {
    { "WIN32", "1" },
    { "PLON_STATIC_LIBRARY_PREFIX", "" },
    { "PLON_STATIC_LIBRARY_SUFFIX", ".lib" },
    { "PLON_SHARED_LIBRARY_PREFIX", "" },
    { "PLON_SHARED_LIBRARY_SUFFIX", ".dll" },
    { "PLON_SHARED_MODULE_PREFIX", "" },
    { "PLON_SHARED_MODULE_SUFFIX", ".dll" },
    { "PLON_IMPORT_LIBRARY_PREFIX", "" },
    { "PLON_IMPORT_LIBRARY_SUFFIX", ".lib" },
    { "PLON_EXECUTABLE_SUFFIX", ".exe" },
  };
}

Variables CygwinPlatform()
{
  return {
    { "CYGWIN", "1" },
    { "PLON_STATIC_LIBRARY_PREFIX", "lib" },
    { "PLON_STATIC_LIBRARY_SUFFIX", ".a" },
    { "PLON_SHARED_LIBRARY_PREFIX", "cyg" },
    { "PLON_SHARED_LIBRARY_SUFFIX", ".dll" },
    { "PLON_SHARED_MODULE_PREFIX", "cyg" },
    { "PLON_SHARED_MODULE_SUFFIX", ".dll" },
    { "PLON_IMPORT_LIBRARY_PREFIX", "lib" },
    { "PLON_IMPORT_LIBRARY_SUFFIX", ".dll.a" },
    { "PLON_EXECUTABLE_SUFFIX", ".exe" },
  };
}

Variables ApplePlatform()
{
  return {
    { "APPLE", "1" },
    { "UNIX", "1" },
    { "PLON_STATIC_LIBRARY_PREFIX", "lib" },
    { "PLON_STATIC_LIBRARY_SUFFIX", ".a" },
    { "PLON_SHARED_LIBRARY_PREFIX", "lib" },
    { "PLON_SHARED_LIBRARY_SUFFIX", ".dylib" },
    { "PLON_SHARED_MODULE_PREFIX", "lib" },
    { "PLON_SHARED_MODULE_SUFFIX", ".so" },
    { "PLON_EXECUTABLE_SUFFIX", "" },
    { "PLON_SHARED_LIBRARY_SONAME_C_FLAG", "-install_name" },
    { "PLON_PLATFORM_HAS_INSTALLNAME", "1" },
  };
}

TargetRun::TargetRun(const std::string& work, plGlobalGenerator* gg)
  : TargetRun(work, work + "/b", gg)
{
}

TargetRun::TargetRun(const std::string& source, const std::string& binary, plGlobalGenerator* gg)
  : Work(source)
  , Pl(new plon)
  , GG(gg ? gg : new plGlobalGenerator)
{
  this->Pl->SetHomeDirectory(source.c_str());
  this->Pl->SetHomeOutputDirectory(binary.c_str());
  this->Pl->SetGlobalGenerator(this->GG);
  this->Top = this->AddDirectory(nullptr, source, binary);
}

TargetRun::~TargetRun() = default;

plMakefile* TargetRun::AddDirectory(const std::string& binaryDir)
{
  return this->AddDirectory(nullptr, this->Work, binaryDir);
}

plMakefile* TargetRun::AddDirectory(plMakefile* parent,
                                    const std::string& sourceDir,
                                    const std::string& binaryDir)
{
  plLocalGenerator* lg = this->GG->CreateLocalGenerator();
  this->GG->AddLocalGenerator(lg);
  if (parent) {
    lg->SetParent(parent->GetLocalGenerator());
    parent->GetLocalGenerator()->AddChild(lg);
  }
  plMakefile* mf = lg->GetMakefile();
  mf->SetStartDirectory(sourceDir);
  mf->SetStartOutputDirectory(binaryDir);
  return mf;
}

void TargetRun::Define(plMakefile* mf, const Variables& vars)
{
  for (auto const& var : vars) {
    if (var.second) {
      mf->AddDefinition(var.first, var.second);
    } else {
      mf->RemoveDefinition(var.first);
    }
  }
}

plTarget* TargetRun::Add(plTarget::TargetType type, const char* name, plMakefile* mf)
{
  return (mf ? mf : this->Top)->AddNewTarget(type, name);
}

plTarget* TargetRun::Import(plTarget::TargetType type, const char* name, plMakefile* mf)
{
  return (mf ? mf : this->Top)->AddImportedTarget(name, type);
}

void TargetRun::SetProperties(plTarget* target, const Variables& props)
{
  for (auto const& prop : props) {
    target->SetProperty(prop.first, prop.second);
  }
}

plSourceFile* TargetRun::AddSource(plTarget* target, const char* name, const char* language)
{
  plSourceFile* sf = target->GetMakefile()->GetOrCreateSource(name);
  if (language) {
    sf->SetProperty("LANGUAGE", language);
  }
  target->AddSourceFile(sf);
  return sf;
}

} // namespace plTesting
