#include "hosys/SystemInformation.h"

#include "hosys/SystemInformationImplementation.h"

namespace plsys {

SystemInformation::SystemInformation()
  : Implementation(new SystemInformationImplementation)
{
}

SystemInformation::~SystemInformation() = default;

const char* SystemInformation::GetVendorString()
{
  return this->Implementation->Identity.Vendor.c_str();
}

const char* SystemInformation::GetVendorID()
{
  return this->Implementation->GetVendorID();
}

std::string SystemInformation::GetTypeID()
{
  return std::to_string(this->Implementation->Identity.Type);
}

std::string SystemInformation::GetFamilyID()
{
  return std::to_string(this->Implementation->Identity.Family);
}

std::string SystemInformation::GetModelID()
{
  return std::to_string(this->Implementation->Identity.Model);
}

std::string SystemInformation::GetSteppingCode()
{
  return std::to_string(this->Implementation->Identity.Stepping);
}

const char* SystemInformation::GetExtendedProcessorName()
{
  return this->Implementation->Identity.ProcessorName.c_str();
}

const char* SystemInformation::GetProcessorSerialNumber()
{
  return this->Implementation->Identity.SerialNumber.c_str();
}

int SystemInformation::GetProcessorAPICID()
{
  return this->Implementation->APICID;
}

int SystemInformation::GetProcessorCacheXSize(unsigned long cacheBit)
{
  return this->Implementation->GetProcessorCacheXSize(cacheBit);
}

bool SystemInformation::DoesCPUSupportFeature(unsigned long bits)
{
  return this->Implementation->DoesCPUSupportFeature(bits);
}

bool SystemInformation::DoesCPUSupportCPUID()
{
  return this->Implementation->CPUIDSupported;
}

int SystemInformation::GetProcessorCacheSize()
{
  return this->Implementation->CpuInfoCacheSize;
}

unsigned int SystemInformation::GetLogicalProcessorsPerPhysical()
{
  return this->Implementation->LogicalProcessorsPerPhysical;
}

float SystemInformation::GetProcessorClockFrequency()
{
  return this->Implementation->ProcessorClockFrequency;
}

const char* SystemInformation::GetOSName()
{
  return this->Implementation->OSName.c_str();
}

const char* SystemInformation::GetHostname()
{
  return this->Implementation->Hostname.c_str();
}

const char* SystemInformation::GetOSRelease()
{
  return this->Implementation->OSRelease.c_str();
}

const char* SystemInformation::GetOSVersion()
{
  return this->Implementation->OSVersion.c_str();
}

const char* SystemInformation::GetOSPlatform()
{
  return this->Implementation->OSPlatform.c_str();
}

bool SystemInformation::Is64Bits()
{
  return sizeof(void*) == 8;
}

unsigned int SystemInformation::GetNumberOfLogicalCPU()
{
  return this->Implementation->NumberOfLogicalCPU;
}

unsigned int SystemInformation::GetNumberOfPhysicalCPU()
{
  return this->Implementation->NumberOfPhysicalCPU;
}

size_t SystemInformation::GetTotalVirtualMemory()
{
  return this->Implementation->TotalVirtualMemory;
}

size_t SystemInformation::GetAvailableVirtualMemory()
{
  return this->Implementation->AvailableVirtualMemory;
}

size_t SystemInformation::GetTotalPhysicalMemory()
{
  return this->Implementation->TotalPhysicalMemory;
}

size_t SystemInformation::GetAvailablePhysicalMemory()
{
  return this->Implementation->AvailablePhysicalMemory;
}

void SystemInformation::RunCPUCheck()
{
  this->Implementation->RunCPUCheck();
}

void SystemInformation::RunOSCheck()
{
  this->Implementation->RunOSCheck();
}

void SystemInformation::RunMemoryCheck()
{
  this->Implementation->RunMemoryCheck();
}

} // namespace plsys
