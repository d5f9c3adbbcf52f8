// The processor facts of plsys::SystemInformation: canned cpuid answers for the decoding and
// the "not known" answers, the name table, and this machine's processor against what the
// kernel says in /proc/cpuinfo.
#include "hosys/SystemInformation.h"
#include "hosys/SystemInformationImplementation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

typedef plsys::SystemInformation SI;
// The canned tests use this type because it takes the cpuid function as an argument and lets the
// decoded fields be read or set directly. The test against the kernel goes through SI and its
// RunCPUCheck instead.
typedef plsys::SystemInformationImplementation Impl;

// Every capability bit at once.
const unsigned long AllBits = 0x7fffff;

// A processor that answers only the leaves it was given.
struct FakeCPUID
{
  // Keyed by leaf and subleaf, with the answer in the order eax, ebx, ecx, edx, so an entry can be
  // written as one braced list.
  std::map<std::pair<unsigned int, unsigned int>, std::array<unsigned int, 4>> Leaves;

  bool operator()(unsigned int leaf, unsigned int subleaf, unsigned int regs[4]) const
  {
    auto it = this->Leaves.find({ leaf, subleaf });
    // A leaf that was not given is refused and regs stays untouched, so a test leaves a fact
    // unknown simply by not adding its leaf.
    if (it == this->Leaves.end()) {
      return false;
    }
    std::memcpy(regs, it->second.data(), sizeof(unsigned int) * 4);
    return true;
  }

  // Leaf 0: the highest leaf and the vendor text in ebx, edx, ecx.
  void Vendor(unsigned int highest, const char* vendor)
  {
    // The vendor text runs through ebx, edx, ecx while the array holds ecx before edx, hence the
    // copies to 1, 3, 2: "GenuineIntel" becomes "Genu", "ineI" and "ntel". The vendor must have at
    // least 12 characters, since twelve bytes are copied whatever its length.
    std::array<unsigned int, 4> r = { highest, 0, 0, 0 };
    std::memcpy(&r[1], vendor, 4);
    std::memcpy(&r[3], vendor + 4, 4);
    std::memcpy(&r[2], vendor + 8, 4);
    this->Leaves[{ 0, 0 }] = r;
  }
};

TEST(SystemInformationProcessor, NoInstructionMeansNothingKnown)
{
  Impl impl;
  impl.RetrieveCPUIDFacts([](unsigned int, unsigned int, unsigned int*) { return false; });
  EXPECT_FALSE(impl.CPUIDSupported);
  EXPECT_FALSE(impl.DoesCPUSupportFeature(AllBits));
  // CPU_FEATURE_ACPI names no cache and is expected to get the same -1 as a cache level about
  // which nothing is known.
  for (unsigned long cache : { SI::CPU_FEATURE_L1CACHE,
                               SI::CPU_FEATURE_L2CACHE,
                               SI::CPU_FEATURE_L3CACHE,
                               SI::CPU_FEATURE_ACPI }) {
    EXPECT_EQ(-1, impl.GetProcessorCacheXSize(cache)) << cache;
  }
  // Not known is -1 because 0 is a valid identifier: CacheLeavesAndBrandString expects 0 when leaf
  // 1 answers with a zero ebx.
  EXPECT_EQ(-1, impl.APICID);
  EXPECT_EQ("", impl.Identity.SerialNumber);
  EXPECT_EQ("", impl.Identity.ProcessorName);
  EXPECT_EQ("", impl.Identity.Vendor);
}

TEST(SystemInformationProcessor, PentiumIIIDecoded)
{
  FakeCPUID cpu;
  cpu.Vendor(3, "GenuineIntel");
  // Family 6, model 7, stepping 2; APIC 5; FPU, MMX, SSE, serial number, CMOV, and the
  // hyperthreading bit, which no capability bit reports.
  cpu.Leaves[{ 1, 0 }] = {
    0x672, 0x05000000, 0, (1u << 0) | (1u << 23) | (1u << 25) | (1u << 18) | (1u << 15) | (1u << 28)
  };
  // The serial number is the signature from leaf 1, then this leaf's edx, then its ecx, in groups
  // of four upper-case hex digits: 0x672, 0x01234567 and 0x89abcdef give
  // 0000-0672-0123-4567-89AB-CDEF.
  cpu.Leaves[{ 3, 0 }] = { 0, 0, 0x89abcdef, 0x01234567 };
  Impl impl;
  impl.RetrieveCPUIDFacts(std::ref(cpu));
  EXPECT_TRUE(impl.CPUIDSupported);
  EXPECT_EQ("GenuineIntel", impl.Identity.Vendor);
  EXPECT_STREQ("Intel Corporation", impl.GetVendorID());
  EXPECT_EQ(6, impl.Identity.Family);
  EXPECT_EQ(7, impl.Identity.Model);
  EXPECT_EQ(2, impl.Identity.Stepping);
  EXPECT_EQ(5, impl.APICID);
  EXPECT_EQ("0000-0672-0123-4567-89AB-CDEF", impl.Identity.SerialNumber);
  // No brand string: the name comes from the table.
  EXPECT_EQ("Pentium III (0.25 micron)", impl.Identity.ProcessorName);
  // SSE_FP and SSE_MMX have no bit of their own in the answer above and are expected to follow
  // from the SSE bit, 25. The last two rows are false because leaves 4 and 0x80000007 were not
  // given.
  struct
  {
    unsigned long Bit;
    bool Set;
  } bits[] = { { SI::CPU_FEATURE_MMX, true },          { SI::CPU_FEATURE_SSE, true },
               { SI::CPU_FEATURE_SSE_FP, true },       { SI::CPU_FEATURE_SSE_MMX, true },
               { SI::CPU_FEATURE_SERIALNUMBER, true }, { SI::CPU_FEATURE_CMOV, true },
               { SI::CPU_FEATURE_SSE2, false },        { SI::CPU_FEATURE_APIC, false },
               { SI::CPU_FEATURE_HYPERTHREAD, false }, { SI::CPU_FEATURE_AMD_3DNOW, false },
               { SI::CPU_FEATURE_L1CACHE, false },     { SI::CPU_FEATURE_TEMPSENSEDIODE, false } };
  for (auto const& b : bits) {
    EXPECT_EQ(b.Set, impl.DoesCPUSupportFeature(b.Bit)) << std::hex << b.Bit;
  }
}

TEST(SystemInformationProcessor, SignatureDecoded)
{
  // The family and model of leaf 1's eax as their makers (and /proc/cpuinfo) number them: the
  // extended family is added to family 15 only, the extended model is the high part of the
  // model of families 6 and 15 only.
  struct
  {
    const char* Name;
    // For Zen 3, 0x00A20F10 holds family 15, extended family 10, model 1 and extended model 2, so
    // the family is 15 + 10 = 25 and the model 2 * 16 + 1 = 33. For Ice Lake the model is 6 * 16 +
    // 10 = 106 and the family stays 6.
    unsigned int Signature;
    int Family;
    int Model;
    int Stepping;
    // The raw field, expected as it stands even where it is not added to the family: 0x01310543
    // gives 19 here and still family 5.
    int ExtendedFamily;
  } rows[] = {
    { "Zen 3", 0x00A20F10, 25, 33, 0, 10 },
    { "Pentium 4", 0x00000F29, 15, 2, 9, 0 },
    { "Ice Lake", 0x000606A6, 6, 106, 6, 0 },
    { "Pentium MMX", 0x00000543, 5, 4, 3, 0 },
    { "extended fields beside family 5", 0x01310543, 5, 4, 3, 19 },
  };
  for (auto const& row : rows) {
    FakeCPUID cpu;
    // The Intel signatures are served under the AMD vendor text too, so the expected numbers must
    // come from the signature and not from the maker.
    cpu.Vendor(1, "AuthenticAMD");
    cpu.Leaves[{ 1, 0 }] = { row.Signature, 0, 0, 0 };
    Impl impl;
    impl.RetrieveCPUIDFacts(std::ref(cpu));
    EXPECT_EQ(row.Family, impl.Identity.Family) << row.Name;
    EXPECT_EQ(row.Model, impl.Identity.Model) << row.Name;
    EXPECT_EQ(row.Stepping, impl.Identity.Stepping) << row.Name;
    EXPECT_EQ(row.ExtendedFamily, impl.Identity.ExtendedFamily) << row.Name;
  }
}

TEST(SystemInformationProcessor, CacheLeavesAndBrandString)
{
  FakeCPUID cpu;
  cpu.Vendor(4, "GenuineIntel");
  cpu.Leaves[{ 1, 0 }] = { 0x000106a5, 0, 0, 0 }; // family 6, extended model 1, model 10
  // Level-1 data 32 KB (8 ways, 64 sets, 64-byte lines), level-1 instructions (ignored),
  // level-2 256 KB; then the end of the list.
  cpu.Leaves[{ 4, 0 }] = { 0x21, (7u << 22) | 63u, 63, 0 };
  // A cache size is ways times line length times sets, each stored less one: here 8 * 64 * 128
  // bytes, or 64 KB. The low five bits of eax are the type, 2 for instructions, so this entry must
  // not disturb the 32 KB expected for level 1.
  cpu.Leaves[{ 4, 1 }] = { 0x22, (7u << 22) | 63u, 127, 0 };
  cpu.Leaves[{ 4, 2 }] = { 0x43, (7u << 22) | 63u, 511, 0 };
  // Type 0 ends the list. No level-3 entry came before it, so that size is expected to be -1 and
  // its capability bit clear.
  cpu.Leaves[{ 4, 3 }] = { 0, 0, 0, 0 };
  // eax names the highest extended leaf, which has to cover both the brand string leaves,
  // 0x80000002 to 0x80000004, and the power leaf 0x80000007.
  cpu.Leaves[{ 0x80000000u, 0 }] = { 0x80000007u, 0, 0, 0 };
  cpu.Leaves[{ 0x80000007u, 0 }] = { 0, 0, 0, 0x5 }; // temperature sensor, voltage id
  // Three leaves of 16 bytes make 48, plus the terminator; the bytes after the shorter text are
  // zero. The blanks at both ends are there to be trimmed, as the expected name has none.
  const char brand[49] = "   Test(R) Processor 1.0GHz   ";
  for (unsigned int i = 0; i < 3; ++i) {
    std::array<unsigned int, 4> r;
    std::memcpy(r.data(), brand + 16 * i, 16);
    cpu.Leaves[{ 0x80000002u + i, 0 }] = r;
  }
  Impl impl;
  impl.RetrieveCPUIDFacts(std::ref(cpu));
  EXPECT_EQ(26, impl.Identity.Model);
  EXPECT_EQ("Test(R) Processor 1.0GHz", impl.Identity.ProcessorName);
  EXPECT_EQ(32, impl.GetProcessorCacheXSize(SI::CPU_FEATURE_L1CACHE));
  EXPECT_EQ(256, impl.GetProcessorCacheXSize(SI::CPU_FEATURE_L2CACHE));
  EXPECT_EQ(-1, impl.GetProcessorCacheXSize(SI::CPU_FEATURE_L3CACHE));
  EXPECT_TRUE(impl.DoesCPUSupportFeature(SI::CPU_FEATURE_L2CACHE));
  EXPECT_FALSE(impl.DoesCPUSupportFeature(SI::CPU_FEATURE_L3CACHE));
  EXPECT_TRUE(impl.DoesCPUSupportFeature(SI::CPU_FEATURE_TEMPSENSEDIODE));
  // The 0x5 in edx sets bits 0 and 2 but not bit 1, so the frequency identifier is absent between
  // two features that are present.
  EXPECT_FALSE(impl.DoesCPUSupportFeature(SI::CPU_FEATURE_FREQUENCYID));
  EXPECT_TRUE(impl.DoesCPUSupportFeature(SI::CPU_FEATURE_VOLTAGEID_FREQUENCY));
  EXPECT_EQ(0, impl.APICID);
}

// The fields that decoding would fill are set by hand, so the name lookup is tested alone, without
// a cpuid answer.
TEST(SystemInformationProcessor, NameTable)
{
  struct
  {
    Impl::Manufacturer Maker;
    int Family;
    int Model;
    // For Intel family 15, model 0, this field picks the name: 1 gives the IA-64 entry and 2 gives
    // "Pentium".
    int ExtendedFamily;
    // Sets CPU_FEATURE_MP_CAPABLE, which decides between the MP and XP names of the AMD family 6,
    // model 8 rows.
    bool MultiProcessor;
    const char* Name;
    // The expected return value: true when the table has an entry, false when the name is one of
    // the "Unknown ..." texts.
    bool Known;
  } rows[] = {
    { Impl::AMD, 4, 14, 0, false, "5x86", true },
    { Impl::AMD, 5, 13, 0, false, "K6-2+ or K6-III+ (0.18 micron)", true },
    { Impl::AMD, 5, 10, 0, false, "Unknown 80586 family", false },
    { Impl::AMD, 6, 8, 0, true, "Athlon - MP (Thoroughbred core)", true },
    { Impl::AMD, 6, 8, 0, false, "Athlon - XP (Thoroughbred core)", true },
    { Impl::AMD, 25, 1, 10, false, "Unknown AMD family", false },
    { Impl::Intel, 3, 9, 0, false, "Newer i80386 family", true },
    { Impl::Intel,
      6,
      11,
      0,
      false,
      "Pentium III (0.13 micron) With 256 Or 512 KB On-Die L2 Cache ",
      true },
    { Impl::Intel, 6, 23, 0, false, "Intel(R) Core(TM)2 Duo CPU     T9500  @ 2.60GHz", true },
    { Impl::Intel, 6, 60, 0, false, "Unknown P6 family", false },
    { Impl::Intel, 15, 1, 0, false, "Pentium IV (0.18 micron)", true },
    { Impl::Intel, 15, 2, 0, false, "Pentium IV (0.13 micron)", true },
    { Impl::Intel, 15, 6, 0, false, "Unknown Pentium 4 family", false },
    { Impl::Intel, 15, 0, 1, false, "Intel McKinley (IA-64)", true },
    { Impl::Intel, 15, 0, 2, false, "Pentium", true },
    { Impl::NSC, 9, 9, 0, false, "Cx486SLC \\ DLC \\ Cx486S A-Step", true },
    { Impl::UMC, 5, 1, 0, false, "Unknown UMC family", false },
    { Impl::Cyrix, 6, 7, 0, false, "WinChip C5B\\C5C Core", true },
    { Impl::NexGen, 5, 1, 0, false, "Unknown NexGen family", false },
    { Impl::IDT, 6, 6, 0, false, "VIA Cyrix III - Samuel", true },
    { Impl::IDT, 6, 7, 0, false, "Unknown IDT\\Centaur family", false },
    { Impl::Rise, 5, 2, 0, false, "mP6 (0.18 micron)", true },
    { Impl::Transmeta, 5, 3, 0, false, "Unknown Crusoe family", false },
    { Impl::Transmeta, 6, 4, 0, false, "Unknown Transmeta family", false },
    { Impl::Sun, 5, 4, 0, false, "Unknown family", false },
    { Impl::UnknownManufacturer, 6, 1, 0, false, "Unknown family", false },
  };
  for (auto const& row : rows) {
    Impl impl;
    impl.ChipMaker = row.Maker;
    impl.Identity.Family = row.Family;
    impl.Identity.Model = row.Model;
    impl.Identity.ExtendedFamily = row.ExtendedFamily;
    impl.Capabilities = row.MultiProcessor ? SI::CPU_FEATURE_MP_CAPABLE : 0ul;
    EXPECT_EQ(row.Known, impl.RetrieveClassicalCPUIdentity()) << row.Name;
    // The whole text is compared, so the blank that ends the 0.13 micron Pentium III name counts.
    EXPECT_EQ(row.Name, impl.Identity.ProcessorName);
  }
}

// The value of the first line "KEY<blanks>: value" of /proc/cpuinfo.
std::string CpuInfoValue(const std::string& text, const std::string& key)
{
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t colon = line.find(':');
    // Only blanks may stand between the key and the colon. Without that test "model" would also
    // match the line "model name", where the first character after the blanks is 'n' and not the
    // colon.
    if (colon == std::string::npos || line.compare(0, key.size(), key) != 0 ||
        line.find_first_not_of(" \t", key.size()) != colon) {
      continue;
    }
    size_t b = line.find_first_not_of(' ', colon + 1);
    // A line with nothing after the colon gives the same empty string as a missing key. Blanks at
    // the end of a value are kept.
    return b == std::string::npos ? std::string() : line.substr(b);
  }
  return std::string();
}

// Splitting into whole words keeps a search for "sse" from being satisfied by "sse2", as a
// substring search would be.
std::set<std::string> Words(const std::string& text)
{
  std::istringstream in(text);
  std::set<std::string> words;
  std::string w;
  while (in >> w) {
    words.insert(w);
  }
  return words;
}

TEST(SystemInformationProcessor, ThisMachineAgreesWithTheKernel)
{
#if !defined(__i386__) && !defined(__x86_64__)
  // On other processors the check must still run and report that nothing is known.
  SI other;
  other.RunCPUCheck();
  EXPECT_FALSE(other.DoesCPUSupportCPUID());
  EXPECT_EQ(-1, other.GetProcessorAPICID());
  // GTEST_SKIP returns from the test, so the comparison with /proc/cpuinfo below is compiled here
  // but not run.
  GTEST_SKIP() << "not an x86 processor";
#endif
  std::ifstream file("/proc/cpuinfo");
  // Stream buffer iterators keep blanks and line ends, which CpuInfoValue needs to find its lines.
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  std::set<std::string> flags = Words(CpuInfoValue(text, "flags"));
  std::set<std::string> power = Words(CpuInfoValue(text, "power management"));
  // This has to stop the test: with an empty flag set has() would answer false for nearly
  // everything, and the rows below would fail for the wrong reason.
  ASSERT_TRUE(flags.count("fpu")) << "no flags line in /proc/cpuinfo";
  // The kernel lists some features under "flags" and others, such as fid and vid, under "power
  // management", so both sets are searched.
  auto has = [&](const char* flag) { return flags.count(flag) != 0 || power.count(flag) != 0; };

  SI info;
  info.RunCPUCheck();
  EXPECT_TRUE(info.DoesCPUSupportCPUID());
  struct
  {
    unsigned long Bit;
    bool Want;
  } rows[] = {
    { SI::CPU_FEATURE_MMX, has("mmx") },
    { SI::CPU_FEATURE_MMX_PLUS, has("mmxext") },
    { SI::CPU_FEATURE_SSE, has("sse") },
    { SI::CPU_FEATURE_SSE2, has("sse2") },
    { SI::CPU_FEATURE_AMD_3DNOW, has("3dnow") },
    { SI::CPU_FEATURE_AMD_3DNOW_PLUS, has("3dnowext") },
    { SI::CPU_FEATURE_IA64, has("ia64") },
    { SI::CPU_FEATURE_MP_CAPABLE, has("mp") },
    { SI::CPU_FEATURE_HYPERTHREAD, false },
    { SI::CPU_FEATURE_SERIALNUMBER, has("pn") },
    { SI::CPU_FEATURE_APIC, has("apic") },
    { SI::CPU_FEATURE_SSE_FP, has("sse") },
    { SI::CPU_FEATURE_SSE_MMX, has("sse") || has("mmxext") },
    { SI::CPU_FEATURE_CMOV, has("cmov") },
    { SI::CPU_FEATURE_MTRR, has("mtrr") },
    { SI::CPU_FEATURE_ACPI, has("acpi") },
    { SI::CPU_FEATURE_THERMALMONITOR, has("tm") },
    { SI::CPU_FEATURE_TEMPSENSEDIODE, has("ts") },
    { SI::CPU_FEATURE_FREQUENCYID, has("fid") },
    { SI::CPU_FEATURE_VOLTAGEID_FREQUENCY, has("vid") },
  };
  for (auto const& row : rows) {
    EXPECT_EQ(row.Want, info.DoesCPUSupportFeature(row.Bit)) << "bit 0x" << std::hex << row.Bit;
  }
  // CpuInfoValue strips only leading blanks, while the library's name is expected without trailing
  // ones either, so these are removed before comparing.
  std::string modelName = CpuInfoValue(text, "model name");
  while (!modelName.empty() && modelName.back() == ' ') {
    modelName.pop_back();
  }
  EXPECT_EQ(modelName, info.GetExtendedProcessorName());
  EXPECT_EQ(CpuInfoValue(text, "vendor_id"), info.GetVendorString());
  // Passing through atoi and back leaves the bare decimal number; a missing line would be compared
  // as "0".
  EXPECT_EQ(std::to_string(std::atoi(CpuInfoValue(text, "cpu family").c_str())),
            info.GetFamilyID());
  EXPECT_EQ(std::to_string(std::atoi(CpuInfoValue(text, "model").c_str())), info.GetModelID());
  EXPECT_STREQ("", info.GetProcessorSerialNumber()) << "the kernel switches the serial off";

  // The APIC identifier is that of whichever processor ran the check.
  std::set<int> apicIds;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Given one line at a time, CpuInfoValue finds the identifier of each processor; given the
    // whole text it would return just the first.
    std::string v = CpuInfoValue(line, "initial apicid");
    if (!v.empty()) {
      apicIds.insert(std::atoi(v.c_str()));
    }
  }
  // If the kernel lists no "initial apicid" there is nothing to compare with, and the check is
  // left out.
  if (!apicIds.empty()) {
    EXPECT_TRUE(apicIds.count(info.GetProcessorAPICID())) << info.GetProcessorAPICID();
  }

  // The kernel's "cache size" is the level-2 size on AMD processors and the last level on
  // Intel ones.
  int cacheSize = std::atoi(CpuInfoValue(text, "cache size").c_str());
  // Both sides count in KB; atoi stops at the blank before the kernel's unit.
  int l2 = info.GetProcessorCacheXSize(SI::CPU_FEATURE_L2CACHE);
  int l3 = info.GetProcessorCacheXSize(SI::CPU_FEATURE_L3CACHE);
  std::string vendor = info.GetVendorString();
  if (cacheSize > 0 && vendor == "AuthenticAMD") {
    EXPECT_EQ(cacheSize, l2);
  } else if (cacheSize > 0 && vendor == "GenuineIntel") {
    // An Intel processor without a level-3 cache reports -1 for it, and level 2 is then the last
    // level.
    EXPECT_EQ(cacheSize, l3 != -1 ? l3 : l2);
  }
  // These two answers do not depend on the processor that runs the test.
  EXPECT_EQ(-1, info.GetProcessorCacheXSize(0x40000));
  EXPECT_FALSE(info.DoesCPUSupportFeature(0x100));
}

} // namespace
