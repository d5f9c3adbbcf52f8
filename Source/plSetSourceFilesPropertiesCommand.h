// plSetSourceFilesPropertiesCommand: the script command `set_source_files_properties`; it sets
// properties of source files of the calling directory, creating their entries.  Prototype
// owned by the command table; each call runs on a fresh clone.
#ifndef plSetSourceFilesPropertiesCommand_h
#define plSetSourceFilesPropertiesCommand_h

#include "plCommandBase.h"

#include <string>

class plSetSourceFilesPropertiesCommand : public plCommandBase<plSetSourceFilesPropertiesCommand>
{
public:
  static constexpr const char* ClassName = "plSetSourceFilesPropertiesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "set_source_files_properties"; }
  const char* GetTerseDocumentation() override
  {
    return "Source files can have properties that affect how they are built.";
  }
  const char* GetFullDocumentation() override
  {
    return "  set_source_files_properties([file1 [file2 [...]]]\n"
           "                              PROPERTIES prop1 value1\n"
           "                              [prop2 value2 [...]])\n"
           "Sets properties of source files, creating the files' entries in this "
           "directory.  Any name may be used and read back with get_source_file_property.  "
           "Older forms: ABSTRACT, WRAP_EXCLUDE and GENERATED set the property to 1, "
           "COMPILE_FLAGS and OBJECT_DEPENDS take the next word as value.";
  }

  typedef std::vector<std::string>::const_iterator Iterator;
  // Reads the property words [wordsFirst, wordsLast) and applies them to each named file;
  // false with the message in `errors`, before any file is touched.
  static bool RunCommand(plMakefile* mf,
                         Iterator filesFirst,
                         Iterator filesLast,
                         Iterator wordsFirst,
                         Iterator wordsLast,
                         std::string& errors);
};

#endif
