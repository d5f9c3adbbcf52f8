// plSetTargetPropertiesCommand: the script command `set_target_properties`; it sets name/value
// pairs as properties of targets.  Prototype owned by the command table; each call runs on a
// fresh clone.
#ifndef plSetTargetPropertiesCommand_h
#define plSetTargetPropertiesCommand_h

#include "plCommandBase.h"

#include <string>

class plSetTargetPropertiesCommand : public plCommandBase<plSetTargetPropertiesCommand>
{
public:
  static constexpr const char* ClassName = "plSetTargetPropertiesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "set_target_properties"; }
  const char* GetTerseDocumentation() override
  {
    return "Targets can have properties that affect how they are built.";
  }
  const char* GetFullDocumentation() override
  {
    return "  set_target_properties(target1 target2 ...\n"
           "                        PROPERTIES prop1 value1\n"
           "                        prop2 value2 ...)\n"
           "Sets properties of targets: any name may be used and read back with "
           "get_target_property.  Among those the build understands: OUTPUT_NAME, PREFIX "
           "and SUFFIX (the file name), VERSION and SOVERSION (library versions), "
           "COMPILE_FLAGS, COMPILE_DEFINITIONS and LINK_FLAGS, LINKER_LANGUAGE, "
           "ENABLE_EXPORTS (an executable that modules link to), EXCLUDE_FROM_ALL, "
           "RUNTIME_OUTPUT_DIRECTORY, LIBRARY_OUTPUT_DIRECTORY and ARCHIVE_OUTPUT_DIRECTORY, "
           "LINK_INTERFACE_LIBRARIES, INSTALL_RPATH, BUILD_WITH_INSTALL_RPATH and "
           "SKIP_BUILD_RPATH.";
  }

  // Reads "targets... PROPERTIES name value ..." into names and pairs; false with the message
  // in `errors`.  Shared with set_tests_properties, which takes the same form.
  static bool ReadNamesAndPairs(std::vector<std::string> const& args,
                                std::vector<std::string>& names,
                                std::vector<std::string>& pairs,
                                std::string& errors);
  // False when the target is not found.
  static bool SetOneTarget(const std::string& name,
                           std::vector<std::string> const& pairs,
                           plMakefile* mf);
};

#endif
