// plsys::SystemInformationImplementation: the machine facts (operating system, processor,
// memory) and the Linux readers that find them: uname, /proc/cpuinfo, the x86 cpuid
// instruction, sysconf and /proc/meminfo, without starting any process.  Owned by its
// plsys::SystemInformation facade.
#ifndef plsys_SystemInformationImplementation_h
#define plsys_SystemInformationImplementation_h

#include <cstddef>
#include <functional>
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
    // The family field beside the base one; the name table reads it for family 15.
    int ExtendedFamily = 0;
    std::string ProcessorName;
    std::string Vendor;
    // Empty when the processor gives none.
    std::string SerialNumber;
  };

  // One query of the processor identification instruction: the four result registers (eax,
  // ebx, ecx, edx) of leaf and subleaf, false when the processor does not answer that leaf.
  typedef std::function<bool(unsigned int leaf, unsigned int subleaf, unsigned int regs[4])>
    CPUIDQuery;
  // The processor's own instruction; always false on processors without it.
  static bool HardwareCPUID(unsigned int leaf, unsigned int subleaf, unsigned int regs[4]);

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
  // Fills the identity, capabilities, cache sizes, APIC identifier and serial number from
  // the identification instruction; leaves them "not known" when the processor has none.
  void RetrieveCPUIDFacts(const CPUIDQuery& cpuid);
  // Sets the identity's processor name from manufacturer, family and model; false (and a
  // name beginning with "Unknown") when the table does not know the processor.
  bool RetrieveClassicalCPUIdentity();
  // Whether any of the capability bits (the SystemInformation CPU_FEATURE_ values) is set.
  bool DoesCPUSupportFeature(unsigned long bits) const;
  // The size in kilobytes of the cache that the bit names, -1 when not known or not a cache.
  int GetProcessorCacheXSize(unsigned long bit) const;
  // Reads the swap sizes (kB) out of a /proc/meminfo text.
  static void ParseMemInfo(const std::string& text, size_t& swapTotalKB, size_t& swapFreeKB);

  Manufacturer ChipMaker = UnknownManufacturer;
  ProcessorIdentity Identity;
  bool CPUIDSupported = false;
  // The capability bits found (cache bits excepted: those follow the sizes).
  unsigned long Capabilities = 0;
  // Kilobytes: the "cache size" of /proc/cpuinfo (the header's processor cache size), and
  // the sizes of the three levels from the identification instruction, -1 when not known.
  int CpuInfoCacheSize = 0;
  int Level1CacheSize = -1;
  int Level2CacheSize = -1;
  int Level3CacheSize = -1;
  // -1 when not known.
  int APICID = -1;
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
