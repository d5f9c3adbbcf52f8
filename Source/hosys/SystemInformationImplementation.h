// plsys::SystemInformationImplementation: the machine facts (operating system, processor,
// memory) and the Linux readers that find them: uname, /proc/cpuinfo, sysconf and
// /proc/meminfo, without starting any process.  Owned by its plsys::SystemInformation facade.
#ifndef plsys_SystemInformationImplementation_h
#define plsys_SystemInformationImplementation_h

#include <cstddef>
#include <string>

namespace plsys {

class SystemInformationImplementation
{
public:
  enum Manufacturer
  {
    AMD,
    Intel,
    NSC,
    UMC,
    Cyrix,
    NexGen,
    IDT,
    Rise,
    Transmeta,
    Sun,
    IBM,
    Motorola,
    UnknownManufacturer
  };

  struct ProcessorIdentity
  {
    int Type = 0;
    int Family = 0;
    int Model = 0;
    int Stepping = 0;
    std::string ProcessorName;
    std::string Vendor;
  };

  // Fills the processor facts from /proc/cpuinfo and the online processor count.
  void RunCPUCheck();
  // Fills the five operating-system texts from uname.
  void RunOSCheck();
  // Fills the memory sizes (megabytes) from sysconf and /proc/meminfo.
  void RunMemoryCheck();

  // The manufacturer's name for the vendor text, "Unknown Manufacturer" when none matches.
  const char* GetVendorID() const;
  static Manufacturer FindManufacturer(const std::string& vendor);

  // Reads a /proc/cpuinfo text (the first processor's block gives identity and clock).
  void ParseCpuInfo(const std::string& text);
  // Reads the swap sizes (kB) out of a /proc/meminfo text.
  static void ParseMemInfo(const std::string& text, size_t& swapTotalKB, size_t& swapFreeKB);

  Manufacturer ChipMaker = UnknownManufacturer;
  ProcessorIdentity Identity;
  int Level1CacheSize = 0;
  float ProcessorClockFrequency = 0;
  unsigned int NumberOfLogicalCPU = 0;
  unsigned int NumberOfPhysicalCPU = 0;
  unsigned int LogicalProcessorsPerPhysical = 0;
  size_t TotalVirtualMemory = 0;
  size_t AvailableVirtualMemory = 0;
  size_t TotalPhysicalMemory = 0;
  size_t AvailablePhysicalMemory = 0;
  std::string OSName;
  std::string Hostname;
  std::string OSRelease;
  std::string OSVersion;
  std::string OSPlatform;
};

} // namespace plsys

#endif
