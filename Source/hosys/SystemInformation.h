// plsys::SystemInformation: the facts of the machine a result file describes (operating
// system, processor identity and counts, clock, memory).  A thin facade that owns its
// implementation; made, checked and read once per result-file header.
#ifndef plsys_SystemInformation_h
#define plsys_SystemInformation_h

#include <cstddef>
#include <memory>
#include <string>

namespace plsys {

class SystemInformationImplementation;

class SystemInformation
{
public:
  SystemInformation();
  ~SystemInformation();
  SystemInformation(const SystemInformation&) = delete;
  SystemInformation& operator=(const SystemInformation&) = delete;

  const char* GetVendorString();
  const char* GetVendorID();
  std::string GetTypeID();
  std::string GetFamilyID();
  std::string GetModelID();
  std::string GetSteppingCode();
  const char* GetExtendedProcessorName();
  int GetProcessorCacheSize();
  unsigned int GetLogicalProcessorsPerPhysical();
  float GetProcessorClockFrequency();

  const char* GetOSName();
  const char* GetHostname();
  const char* GetOSRelease();
  const char* GetOSVersion();
  const char* GetOSPlatform();
  bool Is64Bits();

  unsigned int GetNumberOfLogicalCPU();
  unsigned int GetNumberOfPhysicalCPU();
  // Sizes in megabytes.
  size_t GetTotalVirtualMemory();
  size_t GetAvailableVirtualMemory();
  size_t GetTotalPhysicalMemory();
  size_t GetAvailablePhysicalMemory();

  void RunCPUCheck();
  void RunOSCheck();
  void RunMemoryCheck();

private:
  std::unique_ptr<SystemInformationImplementation> Implementation;
};

} // namespace plsys

#endif
