#include "plSourceFile.h"

#include "hosys/SystemTools.h"
#include "plCPluginAPISourceFileMap.h"
#include "plCustomCommand.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

namespace {

// Whether collapsing the path would give it back unchanged: a full path without repeated or
// trailing slashes, backslashes or "." and ".." components.  Most sources are named by such a
// path, and splitting it into components costs more than the file lookup itself.
bool IsCollapsedFullPath(const std::string& path)
{
  if (path.size() < 2 || path[0] != '/' || path.back() == '/' ||
      path.find('\\') != std::string::npos) {
    return false;
  }
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    std::size_t const length = end - start;
    if (length == 0 || (length == 1 && path[start] == '.') ||
        (length == 2 && path[start] == '.' && path[start + 1] == '.')) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// The path a relative name has below `base` before collapsing; the name itself when it is
// full, or when it starts with a root of its own ("~user", a drive) that collapsing resolves.
std::string JoinWithBase(const std::string& name, const char* base)
{
  if (!*base || name.empty() || name[0] == '/' || name[0] == '\\' || name[0] == '~' ||
      (name.size() > 1 && name[1] == ':')) {
    return name;
  }
  std::string path = base;
  path += '/';
  path += name;
  return path;
}

} // namespace

plSourceFile::plSourceFile(plMakefile* mf, const char* name)
  : Location(mf, name)
{
  this->Properties.SetPlonInstance(mf ? mf->GetPlonInstance() : nullptr);
}

plSourceFile::~plSourceFile()
{
  // Not through SetCustomCommand: the directory may be gone when a copy's share is the last.
  delete this->CustomCommand;
  // A plug-in's handle for this file must never be handed out for a later file here.
  plCPluginAPISourceFileMap::Forget(this);
}

bool plSourceFile::Matches(const plSourceFileLocation& loc)
{
  return this->Location.Matches(loc);
}

const std::string& plSourceFile::GetFullPath(std::string* error)
{
  if (this->FullPath.empty() && this->FindFullPath(error)) {
    this->CheckExtension();
  }
  return this->FullPath;
}

bool plSourceFile::FindFullPath(std::string* error)
{
  // A failed lookup has been reported; asking again must not repeat the message.
  if (this->FindFullPathFailed) {
    return false;
  }

  // A generated file lives in the binary tree and need not exist yet.
  if (this->GetPropertyAsBool("GENERATED")) {
    this->Location.DirectoryUseBinary();
    this->FullPath = this->Location.GetDirectory();
    this->FullPath += "/";
    this->FullPath += this->Location.GetName();
    return true;
  }

  plMakefile* mf = this->Location.GetMakefile();
  // The directories a relative name may mean, in order; "" when the name is all there is.
  const char* bases[2] = { "", nullptr };
  if (this->Location.DirectoryIsAmbiguous()) {
    bases[0] = mf->GetStartDirectory();
    bases[1] = mf->GetStartOutputDirectory();
  }

  const std::vector<std::string>& srcExts = mf->GetSourceExtensions();
  const std::vector<std::string>& hdrExts = mf->GetHeaderExtensions();
  std::string relative;
  if (!this->Location.GetDirectory().empty()) {
    relative = this->Location.GetDirectory() + "/";
  }
  relative += this->Location.GetName();

  for (const char* base : bases) {
    if (!base) {
      break;
    }
    std::string path = JoinWithBase(relative, base);
    if (IsCollapsedFullPath(path)) {
      plsys::SystemTools::CheckTranslationPath(path);
    } else {
      path = plsys::SystemTools::CollapseFullPath(relative.c_str(), base);
    }
    if (this->TryFullPath(path.c_str(), nullptr)) {
      return true;
    }
    for (const std::string& ext : srcExts) {
      if (this->TryFullPath(path.c_str(), ext.c_str())) {
        return true;
      }
    }
    for (const std::string& ext : hdrExts) {
      if (this->TryFullPath(path.c_str(), ext.c_str())) {
        return true;
      }
    }
  }

  std::string e = "Cannot find source file:\n  ";
  e += relative;
  e += "\nTried extensions";
  for (const std::string& ext : srcExts) {
    e += " .";
    e += ext;
  }
  for (const std::string& ext : hdrExts) {
    e += " .";
    e += ext;
  }
  if (error) {
    *error = e;
  } else {
    mf->IssueMessage(plon::FATAL_ERROR, e);
  }
  this->FindFullPathFailed = true;
  return false;
}

bool plSourceFile::TryFullPath(const char* path, const char* ext)
{
  std::string tryPath = path ? path : "";
  if (ext && *ext) {
    tryPath += ".";
    tryPath += ext;
  }
  if (plsys::SystemTools::FileExists(tryPath.c_str())) {
    this->FullPath = tryPath;
    return true;
  }
  return false;
}

void plSourceFile::CheckExtension()
{
  std::string realExt = plsys::SystemTools::GetFilenameLastExtension(this->FullPath);
  if (!realExt.empty()) {
    this->Extension = realExt.substr(1);
  }
  if (this->Extension == "obj" || this->Extension == "o" || this->Extension == "lo") {
    this->SetProperty("EXTERNAL_OBJECT", "1");
  }
  if (this->Language.empty()) {
    this->CheckLanguage(this->Extension);
  }
}

void plSourceFile::CheckLanguage(const std::string& ext)
{
  plLocalGenerator* lg = this->Location.GetMakefile()->GetLocalGenerator();
  plGlobalGenerator* gg = lg ? lg->GetGlobalGenerator() : nullptr;
  if (const char* l = gg ? gg->GetLanguageFromExtension(ext.c_str()) : nullptr) {
    this->Language = l;
  }
}

const char* plSourceFile::GetLanguage()
{
  if (const char* lang = this->GetProperty("LANGUAGE")) {
    return lang;
  }
  if (this->FullPath.empty() && this->Language.empty()) {
    if (this->Location.ExtensionIsAmbiguous() && this->Location.DirectoryIsAmbiguous()) {
      // Only the lookup can tell the extension; it reports a missing file itself.
      this->GetFullPath(nullptr);
    } else {
      this->CheckLanguage(plsys::SystemTools::GetFilenameLastExtension(this->Location.GetName()));
    }
  }
  return static_cast<const plSourceFile*>(this)->GetLanguage();
}

const char* plSourceFile::GetLanguage() const
{
  if (const char* lang = this->GetProperty("LANGUAGE")) {
    return lang;
  }
  return this->Language.empty() ? nullptr : this->Language.c_str();
}

void plSourceFile::SetProperty(const char* prop, const char* value)
{
  if (prop) {
    this->Properties.SetProperty(prop, value, plProperty::SOURCE_FILE);
  }
}

void plSourceFile::AppendProperty(const char* prop, const char* value)
{
  if (prop) {
    this->Properties.AppendProperty(prop, value, plProperty::SOURCE_FILE);
  }
}

const char* plSourceFile::GetPropertyForUser(const char* prop)
{
  if (prop && std::string(prop) == "LOCATION") {
    this->GetFullPath(nullptr);
  }
  return this->GetProperty(prop);
}

const char* plSourceFile::GetProperty(const char* prop) const
{
  if (!prop) {
    return nullptr;
  }
  // No lookup here: generators read LOCATION after the sources have been found.
  if (std::string(prop) == "LOCATION") {
    return this->FullPath.empty() ? nullptr : this->FullPath.c_str();
  }
  bool chain = false;
  const char* retVal = this->Properties.GetPropertyValue(prop, plProperty::SOURCE_FILE, chain);
  if (chain) {
    return this->Location.GetMakefile()->GetProperty(prop, plProperty::SOURCE_FILE);
  }
  return retVal;
}

bool plSourceFile::GetPropertyAsBool(const char* prop) const
{
  return plSystemTools::IsOn(this->GetProperty(prop));
}

void plSourceFile::SetCustomCommand(plCustomCommand* cc)
{
  // Setting the command the source already owns must not delete it.
  if (cc == this->CustomCommand) {
    return;
  }
  plCustomCommand* old = this->CustomCommand;
  this->CustomCommand = cc;
  delete old;
  if (plMakefile* mf = this->GetMakefile()) {
    mf->SourceRuleChanged();
  }
}

void plSourceFile::DefineProperties(plon* pl)
{
  const plProperty::ScopeType scope = plProperty::SOURCE_FILE;
  pl->DefineProperty("ABSTRACT",
                     scope,
                     "Is this source file an abstract class.",
                     "A property on a source file that indicates if the source file represents "
                     "a class that is abstract. This only makes sense for languages that have "
                     "a notion of an abstract class and it is only used by some tools that wrap "
                     "classes into other languages.");
  pl->DefineProperty("COMPILE_FLAGS",
                     scope,
                     "Additional flags to be added when compiling this source file.",
                     "These flags will be added to the list of compile flags when this source "
                     "file builds.  Use COMPILE_DEFINITIONS to pass additional preprocessor "
                     "definitions.");
  pl->DefineProperty("COMPILE_DEFINITIONS",
                     scope,
                     "Preprocessor definitions for compiling a source file.",
                     "The COMPILE_DEFINITIONS property may be set to a ;-separated list of "
                     "preprocessor definitions using the syntax VAR or VAR=value.  "
                     "Function-style definitions are not supported.  Plon will automatically "
                     "escape the value correctly for the native build system.  There is also "
                     "a configuration-specific version of this property, "
                     "COMPILE_DEFINITIONS_<CONFIG>.\n"
                     "Some native build tools have trouble with some characters in definition "
                     "values, so the following are best avoided: #, ;, the comma, %, & and "
                     "|, ^, <, > and the double quote.");
  pl->DefineProperty("COMPILE_DEFINITIONS_<CONFIG>",
                     scope,
                     "Per-configuration preprocessor definitions on a source file.",
                     "This is the configuration-specific version of COMPILE_DEFINITIONS.");
  pl->DefineProperty("EXTERNAL_OBJECT",
                     scope,
                     "If set to true then this is an object file.",
                     "If this property is set to true then the source file is really an object "
                     "file and should not be compiled.  It will still be linked into the "
                     "target though.");
  pl->DefineProperty("GENERATED",
                     scope,
                     "Is this source file generated as part of the build process.",
                     "If a source file is generated by the build process Plon will handle it "
                     "differently in terms of dependency checking: a file that does not exist "
                     "yet is no error.");
  pl->DefineProperty("HEADER_FILE_ONLY",
                     scope,
                     "Is this source file only a header file.",
                     "A property on a source file that indicates if the source file is a "
                     "header file with no associated implementation. This is set "
                     "automatically based on the file extension and is used by Plon to "
                     "determine if certain dependency information should be computed.");
  pl->DefineProperty("KEEP_EXTENSION",
                     scope,
                     "Make the output file have the same extension as the source file.",
                     "If this property is set then the file extension of the output file will "
                     "be the same as that of the source file instead of the one derived from "
                     "its language.");
  pl->DefineProperty("LABELS",
                     scope,
                     "Specify a list of text labels associated with a source file.",
                     "This property has meaning only when the source file is listed in a "
                     "target whose LABELS property is also set.  No other semantics are "
                     "currently specified.");
  pl->DefineProperty("LANGUAGE",
                     scope,
                     "What programming language is the file.",
                     "A property that can be set to indicate what programming language the "
                     "source file is.  If it is not set the language is determined based on "
                     "the file extension.  Setting this property for a file means this file "
                     "will be compiled.");
  pl->DefineProperty("LOCATION",
                     scope,
                     "The full path to a source file.",
                     "A read only property on a SOURCE FILE that contains the full path to "
                     "the source file.");
  pl->DefineProperty("MACOSX_PACKAGE_LOCATION",
                     scope,
                     "Place a source file inside a Mac OS X bundle or framework.",
                     "Executable targets with the MACOSX_BUNDLE property set are built as Mac "
                     "OS X application bundles, and shared libraries with the FRAMEWORK "
                     "property set as frameworks.  A source file listed in such a target with "
                     "this property set is copied into the directory it names inside the "
                     "content folder (\"<name>.app/Contents\" or "
                     "\"<name>.framework/Versions/<version>\").  See the PUBLIC_HEADER, "
                     "PRIVATE_HEADER and RESOURCE target properties for the usual places.");
  pl->DefineProperty("OBJECT_DEPENDS",
                     scope,
                     "Additional files on which a compiled object file depends.",
                     "Specifies a ;-separated list of full paths to files on which any object "
                     "files compiled from this source file depend.  An object file will be "
                     "recompiled if any of the named files is newer than it.");
  pl->DefineProperty("OBJECT_OUTPUTS",
                     scope,
                     "Additional outputs for a Makefile rule.",
                     "Additional outputs created by compilation of this source file.  If any "
                     "of these outputs is missing the object will be recompiled.  This is "
                     "supported only on Makefile generators.");
  pl->DefineProperty("SYMBOLIC",
                     scope,
                     "Is this just a name for a rule.",
                     "If SYMBOLIC (boolean) is set to true the build system will be informed "
                     "that the source file is not actually created on disk but instead used "
                     "as a symbolic name for a build rule.");
  pl->DefineProperty("WRAP_EXCLUDE",
                     scope,
                     "Exclude this source file from any code wrapping techniques.",
                     "Some packages can wrap source files into alternate languages to provide "
                     "additional functionality.  If this property is set, such packages skip "
                     "this file.");
}
