// The processor identification of plsys::SystemInformationImplementation: what the x86 cpuid
// instruction tells (identity, capabilities, caches, APIC identifier, serial number) and the
// table of classical processor names.
#include "hosys/SystemInformation.h"
#include "hosys/SystemInformationImplementation.h"

#include <cstdio>
#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#define PLSYS_HAVE_CPUID 1
#endif

namespace plsys {

namespace {

typedef SystemInformationImplementation Impl;

// Any model (Model) or any family (Family) of the manufacturer.
const int Other = -1;

struct ProcessorName
{
  Impl::Manufacturer Maker;
  int Family;
  int Model;
  const char* Name;
};

// Searched in order: the first row whose manufacturer, family and model match decides, so a
// family's "other model" row follows its models and a manufacturer's "other family" row
// comes last.  AMD family 6 model 8 and Intel family 15 depend on more than the model and
// are decided in RetrieveClassicalCPUIdentity.
const ProcessorName ProcessorNames[] = {
  { Impl::AMD, 4, 3, "80486DX2" },
  { Impl::AMD, 4, 7, "80486DX2 WriteBack" },
  { Impl::AMD, 4, 8, "80486DX4" },
  { Impl::AMD, 4, 9, "80486DX4 WriteBack" },
  { Impl::AMD, 4, 14, "5x86" },
  { Impl::AMD, 4, 15, "5x86WB" },
  { Impl::AMD, 4, Other, "Unknown 80486 family" },
  { Impl::AMD, 5, 0, "SSA5 (PR75, PR90 =  PR100)" },
  { Impl::AMD, 5, 1, "5k86 (PR120 =  PR133)" },
  { Impl::AMD, 5, 2, "5k86 (PR166)" },
  { Impl::AMD, 5, 3, "5k86 (PR200)" },
  { Impl::AMD, 5, 6, "K6 (0.30 micron)" },
  { Impl::AMD, 5, 7, "K6 (0.25 micron)" },
  { Impl::AMD, 5, 8, "K6-2" },
  { Impl::AMD, 5, 9, "K6-III" },
  { Impl::AMD, 5, 13, "K6-2+ or K6-III+ (0.18 micron)" },
  { Impl::AMD, 5, Other, "Unknown 80586 family" },
  { Impl::AMD, 6, 1, "Athlon- (0.25 micron)" },
  { Impl::AMD, 6, 2, "Athlon- (0.18 micron)" },
  { Impl::AMD, 6, 3, "Duron- (SF core)" },
  { Impl::AMD, 6, 4, "Athlon- (Thunderbird core)" },
  { Impl::AMD, 6, 6, "Athlon- (Palomino core)" },
  { Impl::AMD, 6, 7, "Duron- (Morgan core)" },
  { Impl::AMD, 6, Other, "Unknown K7 family" },
  { Impl::AMD, Other, Other, "Unknown AMD family" },
  { Impl::Intel, 3, Other, "Newer i80386 family" },
  { Impl::Intel, 4, 0, "i80486DX-25/33" },
  { Impl::Intel, 4, 1, "i80486DX-50" },
  { Impl::Intel, 4, 2, "i80486SX" },
  { Impl::Intel, 4, 3, "i80486DX2" },
  { Impl::Intel, 4, 4, "i80486SL" },
  { Impl::Intel, 4, 5, "i80486SX2" },
  { Impl::Intel, 4, 7, "i80486DX2 WriteBack" },
  { Impl::Intel, 4, 8, "i80486DX4" },
  { Impl::Intel, 4, 9, "i80486DX4 WriteBack" },
  { Impl::Intel, 4, Other, "Unknown 80486 family" },
  { Impl::Intel, 5, 0, "P5 A-Step" },
  { Impl::Intel, 5, 1, "P5" },
  { Impl::Intel, 5, 2, "P54C" },
  { Impl::Intel, 5, 3, "P24T OverDrive" },
  { Impl::Intel, 5, 4, "P55C" },
  { Impl::Intel, 5, 7, "P54C" },
  { Impl::Intel, 5, 8, "P55C (0.25micron)" },
  { Impl::Intel, 5, Other, "Unknown Pentium family" },
  { Impl::Intel, 6, 0, "P6 A-Step" },
  { Impl::Intel, 6, 1, "P6" },
  { Impl::Intel, 6, 3, "Pentium II (0.28 micron)" },
  { Impl::Intel, 6, 5, "Pentium II (0.25 micron)" },
  { Impl::Intel, 6, 6, "Pentium II With On-Die L2 Cache" },
  { Impl::Intel, 6, 7, "Pentium III (0.25 micron)" },
  { Impl::Intel, 6, 8, "Pentium III (0.18 micron) With 256 KB On-Die L2 Cache " },
  { Impl::Intel, 6, 10, "Pentium III (0.18 micron) With 1 Or 2 MB On-Die L2 Cache " },
  { Impl::Intel, 6, 11, "Pentium III (0.13 micron) With 256 Or 512 KB On-Die L2 Cache " },
  { Impl::Intel, 6, 23, "Intel(R) Core(TM)2 Duo CPU     T9500  @ 2.60GHz" },
  { Impl::Intel, 6, Other, "Unknown P6 family" },
  { Impl::Intel, 7, Other, "Intel Merced (IA-64)" },
  { Impl::Intel, Other, Other, "Unknown Intel family" },
  { Impl::NSC, Other, Other, "Cx486SLC \\ DLC \\ Cx486S A-Step" },
  { Impl::UMC, 4, 1, "U5D" },
  { Impl::UMC, 4, 2, "U5S" },
  { Impl::UMC, Other, Other, "Unknown UMC family" },
  { Impl::Cyrix, 4, 4, "MediaGX GX =  GXm" },
  { Impl::Cyrix, 4, 9, "5x86" },
  { Impl::Cyrix, 4, Other, "Unknown Cx5x86 family" },
  { Impl::Cyrix, 5, 2, "Cx6x86" },
  { Impl::Cyrix, 5, 4, "MediaGX GXm" },
  { Impl::Cyrix, 5, Other, "Unknown Cx6x86 family" },
  { Impl::Cyrix, 6, 0, "6x86MX" },
  { Impl::Cyrix, 6, 5, "Cyrix M2 Core" },
  { Impl::Cyrix, 6, 6, "WinChip C5A Core" },
  { Impl::Cyrix, 6, 7, "WinChip C5B\\C5C Core" },
  { Impl::Cyrix, 6, 8, "WinChip C5C-T Core" },
  { Impl::Cyrix, 6, Other, "Unknown 6x86MX\\Cyrix III family" },
  { Impl::Cyrix, Other, Other, "Unknown Cyrix family" },
  { Impl::NexGen, 5, 0, "Nx586 or Nx586FPU" },
  { Impl::NexGen, Other, Other, "Unknown NexGen family" },
  { Impl::IDT, 5, 4, "C6" },
  { Impl::IDT, 5, 8, "C2" },
  { Impl::IDT, 5, 9, "C3" },
  { Impl::IDT, 6, 6, "VIA Cyrix III - Samuel" },
  { Impl::IDT, Other, Other, "Unknown IDT\\Centaur family" },
  { Impl::Rise, 5, 0, "mP6 (0.25 micron)" },
  { Impl::Rise, 5, 2, "mP6 (0.18 micron)" },
  { Impl::Rise, Other, Other, "Unknown Rise family" },
  { Impl::Transmeta, 5, 4, "Crusoe TM3x00 and TM5x00" },
  { Impl::Transmeta, 5, Other, "Unknown Crusoe family" },
  { Impl::Transmeta, Other, Other, "Unknown Transmeta family" },
};

bool Bit(unsigned int reg, int bit)
{
  return (reg >> bit) & 1u;
}

// The capability bits when the register's bit is set, else none.
unsigned long Capability(unsigned int reg, int bit, unsigned long capabilities)
{
  return Bit(reg, bit) ? capabilities : 0;
}

// A size in kilobytes, or -1 for the 0 that stands for no such cache.
int KnownSize(unsigned long kilobytes)
{
  return kilobytes ? static_cast<int>(kilobytes) : -1;
}

std::string Trimmed(std::string text)
{
  size_t b = text.find_first_not_of(' ');
  size_t e = text.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

} // namespace

bool SystemInformationImplementation::HardwareCPUID(unsigned int leaf,
                                                    unsigned int subleaf,
                                                    unsigned int regs[4])
{
#ifdef PLSYS_HAVE_CPUID
  // The highest leaf of the basic or the extended range; 0 when there is no instruction.
  unsigned int highest = __get_cpuid_max(leaf & 0x80000000u, nullptr);
  if (highest == 0 || leaf > highest) {
    return false;
  }
  __cpuid_count(leaf, subleaf, regs[0], regs[1], regs[2], regs[3]);
  return true;
#else
  (void)leaf;
  (void)subleaf;
  (void)regs;
  return false;
#endif
}

void SystemInformationImplementation::RetrieveCPUIDFacts(const CPUIDQuery& cpuid)
{
  unsigned int r[4] = { 0, 0, 0, 0 };
  this->CPUIDSupported = cpuid(0, 0, r);
  if (!this->CPUIDSupported) {
    return;
  }
  unsigned int const highest = r[0];
  char vendor[13];
  std::memcpy(vendor, &r[1], 4);
  std::memcpy(vendor + 4, &r[3], 4);
  std::memcpy(vendor + 8, &r[2], 4);
  vendor[12] = 0;
  this->Identity.Vendor = vendor;
  this->ChipMaker = FindManufacturer(this->Identity.Vendor);

  typedef SystemInformation SI;
  unsigned long caps = 0;
  if (highest >= 1 && cpuid(1, 0, r)) {
    unsigned int const signature = r[0];
    int const family = (signature >> 8) & 0xf;
    int const model = (signature >> 4) & 0xf;
    this->Identity.Stepping = signature & 0xf;
    this->Identity.Type = (signature >> 12) & 0x3;
    this->Identity.ExtendedFamily = (signature >> 20) & 0xff;
    // The family and model as the processor's makers (and /proc/cpuinfo) number them.
    this->Identity.Family = family == 15 ? family + this->Identity.ExtendedFamily : family;
    this->Identity.Model = family >= 6 ? model + (((signature >> 16) & 0xf) << 4) : model;
    this->APICID = static_cast<int>(r[1] >> 24);
    unsigned int const edx = r[3];
    caps |= Capability(edx, 23, SI::CPU_FEATURE_MMX);
    caps |=
      Capability(edx, 25, SI::CPU_FEATURE_SSE | SI::CPU_FEATURE_SSE_FP | SI::CPU_FEATURE_SSE_MMX);
    caps |= Capability(edx, 26, SI::CPU_FEATURE_SSE2);
    caps |= Capability(edx, 30, SI::CPU_FEATURE_IA64);
    caps |= Capability(edx, 9, SI::CPU_FEATURE_APIC);
    caps |= Capability(edx, 15, SI::CPU_FEATURE_CMOV);
    caps |= Capability(edx, 12, SI::CPU_FEATURE_MTRR);
    caps |= Capability(edx, 22, SI::CPU_FEATURE_ACPI);
    caps |= Capability(edx, 29, SI::CPU_FEATURE_THERMALMONITOR);
    unsigned int s[4];
    if (Bit(edx, 18) && highest >= 3 && cpuid(3, 0, s)) {
      caps |= SI::CPU_FEATURE_SERIALNUMBER;
      // 96 bits: the signature, then edx and ecx of the serial-number leaf.
      char serial[32];
      std::snprintf(serial,
                    sizeof(serial),
                    "%04X-%04X-%04X-%04X-%04X-%04X",
                    signature >> 16,
                    signature & 0xffff,
                    s[3] >> 16,
                    s[3] & 0xffff,
                    s[2] >> 16,
                    s[2] & 0xffff);
      this->Identity.SerialNumber = serial;
    }
  }

  // The deterministic cache leaf: one subleaf per cache until a null type.
  for (unsigned int sub = 0; highest >= 4 && sub < 16 && cpuid(4, sub, r); ++sub) {
    unsigned int const type = r[0] & 0x1f;
    if (type == 0) {
      break;
    }
    if (type == 2) {
      continue; // instructions only
    }
    unsigned long const bytes = (static_cast<unsigned long>(r[1] >> 22) + 1) *
      (((r[1] >> 12) & 0x3ff) + 1) * ((r[1] & 0xfff) + 1) * (static_cast<unsigned long>(r[2]) + 1);
    int* level[] = { &this->Level1CacheSize, &this->Level2CacheSize, &this->Level3CacheSize };
    unsigned int const l = (r[0] >> 5) & 0x7;
    if (l >= 1 && l <= 3 && *level[l - 1] == -1) {
      *level[l - 1] = KnownSize(bytes / 1024);
    }
  }

  unsigned int highestExtended = 0;
  if (cpuid(0x80000000u, 0, r) && r[0] > 0x80000000u) {
    highestExtended = r[0];
  }
  if (highestExtended >= 0x80000001u && cpuid(0x80000001u, 0, r)) {
    unsigned int const edx = r[3];
    caps |= Capability(edx, 31, SI::CPU_FEATURE_AMD_3DNOW);
    caps |= Capability(edx, 30, SI::CPU_FEATURE_AMD_3DNOW_PLUS);
    caps |= Capability(edx, 19, SI::CPU_FEATURE_MP_CAPABLE);
    // The MMX extensions hold the integer instructions of SSE.
    caps |= Capability(edx, 22, SI::CPU_FEATURE_MMX_PLUS | SI::CPU_FEATURE_SSE_MMX);
  }
  if (highestExtended >= 0x80000004u) {
    char brand[49];
    for (unsigned int i = 0; i < 3; ++i) {
      if (!cpuid(0x80000002u + i, 0, r)) {
        r[0] = r[1] = r[2] = r[3] = 0;
      }
      std::memcpy(brand + 16 * i, r, 16);
    }
    brand[48] = 0;
    std::string name = Trimmed(brand);
    if (!name.empty()) {
      this->Identity.ProcessorName = name;
    }
  }
  // Processors without the leaf-4 table give their cache sizes in the extended leaves.
  if (this->Level1CacheSize == -1 && highestExtended >= 0x80000005u && cpuid(0x80000005u, 0, r)) {
    this->Level1CacheSize = KnownSize(r[2] >> 24);
  }
  if (this->Level2CacheSize == -1 && highestExtended >= 0x80000006u && cpuid(0x80000006u, 0, r)) {
    this->Level2CacheSize = KnownSize(r[2] >> 16);
    this->Level3CacheSize = KnownSize(static_cast<unsigned long>(r[3] >> 18) * 512);
  }
  if (highestExtended >= 0x80000007u && cpuid(0x80000007u, 0, r)) {
    caps |= Capability(r[3], 0, SI::CPU_FEATURE_TEMPSENSEDIODE);
    caps |= Capability(r[3], 1, SI::CPU_FEATURE_FREQUENCYID);
    caps |= Capability(r[3], 2, SI::CPU_FEATURE_VOLTAGEID_FREQUENCY);
  }
  this->Capabilities = caps;
  if (this->Identity.ProcessorName.empty()) {
    this->RetrieveClassicalCPUIdentity();
  }
}

bool SystemInformationImplementation::RetrieveClassicalCPUIdentity()
{
  int const family = this->Identity.Family;
  int const model = this->Identity.Model;
  const char* name = "Unknown family";
  if (this->ChipMaker == AMD && family == 6 && model == 8) {
    name = (this->Capabilities & SystemInformation::CPU_FEATURE_MP_CAPABLE)
      ? "Athlon - MP (Thoroughbred core)"
      : "Athlon - XP (Thoroughbred core)";
  } else if (this->ChipMaker == Intel && family == 15) {
    int const extended = this->Identity.ExtendedFamily;
    if (extended == 0) {
      name = model == 0 || model == 1 ? "Pentium IV (0.18 micron)"
        : model == 2                  ? "Pentium IV (0.13 micron)"
                                      : "Unknown Pentium 4 family";
    } else {
      name = extended == 1 ? "Intel McKinley (IA-64)" : "Pentium";
    }
  } else {
    for (ProcessorName const& row : ProcessorNames) {
      if (row.Maker == this->ChipMaker && (row.Family == Other || row.Family == family) &&
          (row.Model == Other || row.Model == model)) {
        name = row.Name;
        break;
      }
    }
  }
  this->Identity.ProcessorName = name;
  return std::strncmp(name, "Unknown", 7) != 0;
}

bool SystemInformationImplementation::DoesCPUSupportFeature(unsigned long bits) const
{
  unsigned long have = this->Capabilities;
  for (unsigned long cache : { SystemInformation::CPU_FEATURE_L1CACHE,
                               SystemInformation::CPU_FEATURE_L2CACHE,
                               SystemInformation::CPU_FEATURE_L3CACHE }) {
    if (this->GetProcessorCacheXSize(cache) != -1) {
      have |= cache;
    }
  }
  return (have & bits) != 0;
}

int SystemInformationImplementation::GetProcessorCacheXSize(unsigned long bit) const
{
  switch (bit) {
    case SystemInformation::CPU_FEATURE_L1CACHE:
      return this->Level1CacheSize;
    case SystemInformation::CPU_FEATURE_L2CACHE:
      return this->Level2CacheSize;
    case SystemInformation::CPU_FEATURE_L3CACHE:
      return this->Level3CacheSize;
    default:
      return -1;
  }
}

} // namespace plsys
