#include "hosys/SystemInformationImplementation.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/utsname.h>
#include <unistd.h>
#include <unordered_set>

namespace plsys {

namespace {

struct ManufacturerName
{
  const char* Vendor;
  SystemInformationImplementation::Manufacturer Maker;
};

// Compared whole and in this order; the first equal text decides.
const ManufacturerName Manufacturers[] = {
  { "GenuineIntel", SystemInformationImplementation::Intel },
  { "UMC UMC UMC ", SystemInformationImplementation::UMC },
  { "AuthenticAMD", SystemInformationImplementation::AMD },
  { "AMD ISBETTER", SystemInformationImplementation::AMD },
  { "CyrixInstead", SystemInformationImplementation::Cyrix },
  { "NexGenDriven", SystemInformationImplementation::NexGen },
  { "CentaurHauls", SystemInformationImplementation::IDT },
  { "RiseRiseRise", SystemInformationImplementation::Rise },
  { "GenuineTMx86", SystemInformationImplementation::Transmeta },
  { "TransmetaCPU", SystemInformationImplementation::Transmeta },
  { "Geode By NSC", SystemInformationImplementation::NSC },
  { "Sun", SystemInformationImplementation::Sun },
  { "IBM", SystemInformationImplementation::IBM },
  { "Motorola", SystemInformationImplementation::Motorola },
};

const char* const ManufacturerNames[] = { "Advanced Micro Devices",
                                          "Intel Corporation",
                                          "National Semiconductor",
                                          "United Microelectronics Corp.",
                                          "Cyrix Corp., VIA Inc.",
                                          "NexGen Inc., Advanced Micro Devices",
                                          "IDT\\Centaur, Via Inc.",
                                          "Rise",
                                          "Transmeta",
                                          "Sun Microelectronics",
                                          "IBM",
                                          "Motorola",
                                          "Unknown Manufacturer" };

std::string ReadWholeFile(const char* path)
{
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in) {
    return std::string();
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Trim(const std::string& s)
{
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) {
    return std::string();
  }
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

size_t ToMegabytes(unsigned long long bytes)
{
  return static_cast<size_t>(bytes / (1024ULL * 1024ULL));
}

} // namespace

SystemInformationImplementation::Manufacturer SystemInformationImplementation::FindManufacturer(
  const std::string& vendor)
{
  for (const ManufacturerName& m : Manufacturers) {
    if (vendor == m.Vendor) {
      return m.Maker;
    }
  }
  return UnknownManufacturer;
}

const char* SystemInformationImplementation::GetVendorID() const
{
  return ManufacturerNames[this->ChipMaker];
}

void SystemInformationImplementation::ParseCpuInfo(const std::string& text)
{
  std::istringstream in(text);
  std::string line;
  unsigned int processors = 0;
  std::string physicalId;
  std::unordered_set<std::string> cores;
  while (std::getline(in, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) {
      continue;
    }
    std::string key = Trim(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    if (key == "processor") {
      ++processors;
    } else if (key == "physical id") {
      physicalId = value;
    } else if (key == "core id") {
      cores.insert(physicalId + "/" + value);
    } else if (processors > 1) {
      continue; // identity and clock come from the first processor
    } else if (key == "vendor_id") {
      this->Identity.Vendor = value;
    } else if (key == "cpu family") {
      this->Identity.Family = std::atoi(value.c_str());
    } else if (key == "model") {
      this->Identity.Model = std::atoi(value.c_str());
    } else if (key == "stepping") {
      this->Identity.Stepping = std::atoi(value.c_str());
    } else if (key == "model name") {
      this->Identity.ProcessorName = value;
    } else if (key == "cpu MHz") {
      this->ProcessorClockFrequency = static_cast<float>(std::atof(value.c_str()));
    } else if (key == "cache size") {
      this->CpuInfoCacheSize = std::atoi(value.c_str()); // "<n> KB"
    }
  }
  this->ChipMaker = FindManufacturer(this->Identity.Vendor);
  long online = sysconf(_SC_NPROCESSORS_ONLN);
  this->NumberOfLogicalCPU = online > 0 ? static_cast<unsigned int>(online) : processors;
  // Without topology lines (many virtual machines) every logical processor counts as physical.
  this->NumberOfPhysicalCPU =
    cores.empty() ? this->NumberOfLogicalCPU : static_cast<unsigned int>(cores.size());
  this->LogicalProcessorsPerPhysical =
    this->NumberOfPhysicalCPU ? this->NumberOfLogicalCPU / this->NumberOfPhysicalCPU : 0;
}

void SystemInformationImplementation::ParseMemInfo(const std::string& text,
                                                   size_t& swapTotalKB,
                                                   size_t& swapFreeKB)
{
  std::istringstream in(text);
  std::string line;
  swapTotalKB = 0;
  swapFreeKB = 0;
  while (std::getline(in, line)) {
    if (line.compare(0, 10, "SwapTotal:") == 0) {
      swapTotalKB = std::strtoull(line.c_str() + 10, nullptr, 10);
    } else if (line.compare(0, 9, "SwapFree:") == 0) {
      swapFreeKB = std::strtoull(line.c_str() + 9, nullptr, 10);
    }
  }
}

void SystemInformationImplementation::RunCPUCheck()
{
  this->ParseCpuInfo(ReadWholeFile("/proc/cpuinfo"));
  this->RetrieveCPUIDFacts(HardwareCPUID);
}

void SystemInformationImplementation::RunOSCheck()
{
  struct utsname u;
  if (uname(&u) >= 0) {
    this->OSName = u.sysname;
    this->Hostname = u.nodename;
    this->OSRelease = u.release;
    this->OSVersion = u.version;
    this->OSPlatform = u.machine;
  }
}

void SystemInformationImplementation::RunMemoryCheck()
{
  long pageSize = sysconf(_SC_PAGESIZE);
  long pages = sysconf(_SC_PHYS_PAGES);
  long freePages = sysconf(_SC_AVPHYS_PAGES);
  if (pageSize > 0 && pages > 0) {
    this->TotalPhysicalMemory = ToMegabytes(static_cast<unsigned long long>(pages) *
                                            static_cast<unsigned long long>(pageSize));
  }
  if (pageSize > 0 && freePages > 0) {
    this->AvailablePhysicalMemory = ToMegabytes(static_cast<unsigned long long>(freePages) *
                                                static_cast<unsigned long long>(pageSize));
  }
  size_t swapTotal = 0;
  size_t swapFree = 0;
  ParseMemInfo(ReadWholeFile("/proc/meminfo"), swapTotal, swapFree);
  this->TotalVirtualMemory = this->TotalPhysicalMemory + swapTotal / 1024;
  this->AvailableVirtualMemory = this->AvailablePhysicalMemory + swapFree / 1024;
}

} // namespace plsys
