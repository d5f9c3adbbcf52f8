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
  // The capability bits of DoesCPUSupportFeature; the three cache bits also name a cache
  // for GetProcessorCacheXSize.
  enum : unsigned long
  {
    CPU_FEATURE_MMX = 0x1,
    CPU_FEATURE_MMX_PLUS = 0x2,
    CPU_FEATURE_SSE = 0x4,
    CPU_FEATURE_SSE2 = 0x8,
    CPU_FEATURE_AMD_3DNOW = 0x10,
    CPU_FEATURE_AMD_3DNOW_PLUS = 0x20,
    CPU_FEATURE_IA64 = 0x40,
    CPU_FEATURE_MP_CAPABLE = 0x80,
    CPU_FEATURE_HYPERTHREAD = 0x100,
    CPU_FEATURE_SERIALNUMBER = 0x200,
    CPU_FEATURE_APIC = 0x400,
    CPU_FEATURE_SSE_FP = 0x800,
    CPU_FEATURE_SSE_MMX = 0x1000,
    CPU_FEATURE_CMOV = 0x2000,
    CPU_FEATURE_MTRR = 0x4000,
    CPU_FEATURE_L1CACHE = 0x8000,
    CPU_FEATURE_L2CACHE = 0x10000,
    CPU_FEATURE_L3CACHE = 0x20000,
    CPU_FEATURE_ACPI = 0x40000,
    CPU_FEATURE_THERMALMONITOR = 0x80000,
    CPU_FEATURE_TEMPSENSEDIODE = 0x100000,
    CPU_FEATURE_FREQUENCYID = 0x200000,
    CPU_FEATURE_VOLTAGEID_FREQUENCY = 0x400000
  };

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
  // Empty when not known.
  const char* GetProcessorSerialNumber();
  int GetProcessorCacheSize();
  unsigned int GetLogicalProcessorsPerPhysical();
  float GetProcessorClockFrequency();
  // -1 when not known.
  int GetProcessorAPICID();
  // Kilobytes of the level-1, -2 or -3 cache for its CPU_FEATURE_ bit; -1 when not known.
  int GetProcessorCacheXSize(unsigned long cacheBit);
  bool DoesCPUSupportFeature(unsigned long bits);
  // Whether the processor identification instruction answers; false on other processors.
  bool DoesCPUSupportCPUID();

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
