#include "Pruvo/plPruvoConfigureHandler.h"

#include "hosys/Process.h"
#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plXMLSafe.h"

#include <cstdint>
#include <cstring>

plPruvoConfigureHandler::plPruvoConfigureHandler() = default;

bool plPruvoConfigureHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoConfigureHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

int plPruvoConfigureHandler::ProcessHandler()
{
  plPruvo* d = this->TestDriver;
  plPruvoLog(d, HANDLER_OUTPUT, "Configure project" << std::endl);
  std::string command = d->GetPruvoConfiguration("ConfigureCommand");
  if (command.empty()) {
    plPruvoLog(d,
               ERROR_MESSAGE,
               "Cannot find ConfigureCommand key in the VoskConfiguration.tcl" << std::endl);
    return -1;
  }
  std::string buildDirectory = this->GetRequiredBuildDirectory();
  if (buildDirectory.empty()) {
    return -1;
  }
  double elapsedStart = plsys::SystemTools::GetTime();
  std::string output;
  int retVal = 0;
  if (d->GetShowOnly()) {
    plPruvoLog(d, DEBUG, "Configure with command: " << command << std::endl);
    return 0;
  }
  plGeneratedFileStream os;
  if (!this->StartResultingXML(plPruvo::PartConfigure, "Configure", os)) {
    plPruvoLog(d, ERROR_MESSAGE, "Cannot open configure file" << std::endl);
    return -1;
  }
  std::string startDateTime = d->CurrentTime();
  auto startTime = static_cast<uint32_t>(plsys::SystemTools::GetTime());

  plGeneratedFileStream ofs;
  this->StartLogFile("Configure", ofs);
  plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "Configure with command: " << command << std::endl);
  int res = d->RunMakeCommand(command.c_str(), &output, &retVal, buildDirectory.c_str(), 0, &ofs);
  bool logged = this->EndResultingXML(ofs);
  // A command that could not start or ran out of time configured nothing: its status must not
  // read as success.
  if (res == plsysProcessState::Error || res == plsysProcessState::Expired) {
    retVal = 1;
  }

  if (os) {
    d->StartXML(os, this->AppendMode);
    os << "<Configure>\n"
       << "\t<StartDateTime>" << startDateTime << "</StartDateTime>\n"
       << "\t<StartConfigureTime>" << startTime << "</StartConfigureTime>\n";
    if (res == plsysProcessState::Exited && retVal) {
      os << retVal;
    }
    os << "<ConfigureCommand>" << plXMLSafe(command) << "</ConfigureCommand>\n";
    plPruvoLog(d, DEBUG, "End" << std::endl);
    os << "<Log>" << plXMLSafe(output) << "</Log>\n"
       << "\t<ConfigureStatus>" << retVal << "</ConfigureStatus>\n"
       << "\t<EndDateTime>" << d->CurrentTime() << "</EndDateTime>\n"
       << "\t<EndConfigureTime>" << static_cast<uint32_t>(plsys::SystemTools::GetTime())
       << "</EndConfigureTime>\n"
       << "<ElapsedMinutes>"
       << static_cast<int>((plsys::SystemTools::GetTime() - elapsedStart) / 6) / 10.0
       << "</ElapsedMinutes></Configure>\n";
    d->EndXML(os);
  }
  bool written = this->EndResultingXML(os);
  if (res == 0 || retVal != 0) {
    plPruvoLog(d, ERROR_MESSAGE, "Error(s) when configuring the project" << std::endl);
    return -1;
  }
  return written && logged ? 0 : -1;
}
