// plMakefile: directory properties: plain values, names bound to directory fields, values
// computed when read, inheritance along the directory tree, and their documentation.
#include "plMakefile.h"

#include "hosys/SystemTools.h"
#include "plConfigProperty.h"
#include "plLocalGenerator.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstring>

// The parent is found through the local generators, which hold the directory tree. Null means a
// top-level directory or a makefile that has no local generator yet, and callers use it as the end
// of their upward walk.
plMakefile* plMakefile::GetParentMakefile() const
{
  if (this->LocalGenerator && this->LocalGenerator->GetParent()) {
    return this->LocalGenerator->GetParent()->GetMakefile();
  }
  return nullptr;
}

const char* plMakefile::StoreComputedProperty(const char* prop, const std::string& value)
{
  // Each name has its own slot, so a text handed out for one property survives reads of the
  // others (and repeated reads of the same unchanged value).
  std::string& slot = this->ComputedProperties[prop];
  // The assignment is skipped for an equal text so that the buffer behind an earlier returned
  // pointer is left alone. Once the value does change, a pointer from an earlier read of the same
  // property may no longer be valid, so a caller that needs the old text must copy it.
  if (slot != value) {
    slot = value;
  }
  return slot.c_str();
}

// Three names are bound to fields of the directory and return before the property map is reached.
// GetProperty reads the same fields for these names, so a value put into the map under one of them
// would not be seen there.
void plMakefile::SetProperty(const char* prop, const char* value)
{
  if (!prop) {
    return;
  }
  if (std::strcmp(prop, "INCLUDE_DIRECTORIES") == 0) {
    // Setting replaces the list, so it is emptied before the new items are expanded into it. A
    // null value stops after the clearing and leaves an empty list.
    this->IncludeDirectories.clear();
    if (value) {
      plSystemTools::ExpandListArgument(value, this->IncludeDirectories);
    }
    return;
  }
  if (std::strcmp(prop, "LINK_DIRECTORIES") == 0) {
    this->LinkDirectories.clear();
    if (value) {
      plSystemTools::ExpandListArgument(value, this->LinkDirectories);
    }
    return;
  }
  if (std::strcmp(prop, "INCLUDE_REGULAR_EXPRESSION") == 0) {
    // Without a value the expression goes back to its default, which traces every file.
    this->IncludeRegularExpression = value ? value : "^.*$";
    return;
  }
  // Other names go to the map, with a null value passed on as it is. The DIRECTORY scope matches
  // the one the single-argument GetProperty asks for.
  this->Properties.SetProperty(prop, value, plProperty::DIRECTORY);
}

// The two directory lists are recognized before asString is looked at, so for them the text is
// split into items in either mode. For other names asString chooses between joining text and
// adding a list item.
void plMakefile::AppendProperty(const char* prop, const char* value, bool asString)
{
  if (!prop) {
    return;
  }
  if (std::strcmp(prop, "INCLUDE_DIRECTORIES") == 0) {
    if (value) {
      // The value is expanded into a local list first and each directory is then handed to the add
      // method, rather than expanding straight into the field as SetProperty does. Both lists are
      // treated this way, and a null value adds nothing.
      std::vector<std::string> dirs;
      plSystemTools::ExpandListArgument(value, dirs);
      for (std::string const& d : dirs) {
        this->AddIncludeDirectory(d.c_str(), false);
      }
    }
    return;
  }
  if (std::strcmp(prop, "LINK_DIRECTORIES") == 0) {
    if (value) {
      std::vector<std::string> dirs;
      plSystemTools::ExpandListArgument(value, dirs);
      for (std::string const& d : dirs) {
        this->AddLinkDirectory(d.c_str());
      }
    }
    return;
  }
  if (asString) {
    // Appended as text, not as a list item.
    if (!value || !*value) {
      // Returning here also avoids creating the property: appending nothing to an unset property
      // leaves it unset, and GetProperty can still go on to a parent for a chained name.
      return;
    }
    plProperty* p = this->Properties.GetOrCreateProperty(prop);
    // The old value is copied into a string of its own before Set is called, because GetValue
    // returns a pointer into the property that is about to be changed. A property holding "-O" to
    // which "2" is appended becomes "-O2", with no separator between them.
    std::string v = p->GetValue() ? p->GetValue() : "";
    v += value;
    p->Set(prop, v.c_str());
    return;
  }
  this->Properties.AppendProperty(prop, value, plProperty::DIRECTORY);
}

const char* plMakefile::GetProperty(const char* prop)
{
  return this->GetProperty(prop, plProperty::DIRECTORY);
}

// Names computed from the directory's state are answered first and return at once, so they neither
// reach the map nor chain to a parent. The remaining names are looked up in the map, then in the
// parent directories and finally in the driver, if the property is chained. The returned text
// belongs to the directory or driver that answered, not to the caller.
const char* plMakefile::GetProperty(const char* prop, plProperty::ScopeType scope)
{
  if (!prop) {
    return nullptr;
  }
  if (std::strcmp(prop, "PARENT_DIRECTORY") == 0) {
    plMakefile* parent = this->GetParentMakefile();
    // A top-level directory gives the empty string rather than null. The property thus counts as
    // set, and GetPropertyOrDefinition does not go on to a variable of the same name.
    return this->StoreComputedProperty(prop, parent ? parent->GetStartDirectory() : "");
  }
  if (std::strcmp(prop, "INCLUDE_REGULAR_EXPRESSION") == 0) {
    // This is the field's own buffer, not a stored copy, so the next SetProperty of this name may
    // change or invalidate the text. DEFINITIONS below is handed out in the same way.
    return this->IncludeRegularExpression.c_str();
  }
  if (std::strcmp(prop, "LISTFILE_STACK") == 0) {
    // The joined list is a temporary, so it has to be kept in the property's slot before a pointer
    // to it can be returned. The other list-valued names use the slot for the same reason.
    return this->StoreComputedProperty(prop, plSystemTools::JoinList(this->ListFileStack));
  }
  if (std::strcmp(prop, "VARIABLES") == 0) {
    // The list is built at each read, so it reflects the definitions at that moment. The flag is
    // what separates this name from CACHE_VARIABLES, which asks the same function with true.
    return this->StoreComputedProperty(prop, plSystemTools::JoinList(this->GetDefinitions(false)));
  }
  if (std::strcmp(prop, "CACHE_VARIABLES") == 0) {
    return this->StoreComputedProperty(prop, plSystemTools::JoinList(this->GetDefinitions(true)));
  }
  if (std::strcmp(prop, "MACROS") == 0) {
    std::string macros;
    this->GetListOfMacros(macros);
    return this->StoreComputedProperty(prop, macros);
  }
  if (std::strcmp(prop, "DEFINITIONS") == 0) {
    return this->AllDefineFlags.c_str();
  }
  if (std::strcmp(prop, "INCLUDE_DIRECTORIES") == 0) {
    return this->StoreComputedProperty(prop, plSystemTools::JoinList(this->IncludeDirectories));
  }
  if (std::strcmp(prop, "LINK_DIRECTORIES") == 0) {
    return this->StoreComputedProperty(prop, plSystemTools::JoinList(this->LinkDirectories));
  }

  // Filled in by the map lookup: it tells whether a missing value should be sought further up. It
  // matters only when the value is null; a property set to an empty string here still hides the
  // parent's value.
  bool chain = false;
  const char* value = this->Properties.GetPropertyValue(prop, scope, chain);
  if (!value && !this->Properties.GetPlonInstance()) {
    // The map may not have been told the driver; the definitions are asked directly then.
    if (plon* pl = this->GetPlonInstance()) {
      chain = pl->IsPropertyChained(prop, scope);
    }
  }
  if (!value && chain) {
    if (plMakefile* parent = this->GetParentMakefile()) {
      // The parent repeats the whole lookup with the same scope, so the nearest directory that has
      // a value wins. With a value set in the top directory and none in "a" or "a/b", a read in
      // "a/b" passes through "a" and ends at the top.
      return parent->GetProperty(prop, scope);
    }
    // Reached in the directory without a parent, after the others on the way up had no value. The
    // driver's global property is the last resort of a chained name.
    if (plon* pl = this->GetPlonInstance()) {
      return pl->GetProperty(prop, scope);
    }
  }
  return value;
}

bool plMakefile::GetPropertyAsBool(const char* prop)
{
  return plSystemTools::IsOn(this->GetProperty(prop));
}

// The test is for null, not for empty text: a property set to "" is returned as it is, and the
// variable is consulted only when the property has no value at all.
const char* plMakefile::GetPropertyOrDefinition(const std::string& prop)
{
  if (const char* value = this->GetProperty(prop.c_str())) {
    return value;
  }
  return this->GetDefinition(prop);
}

const char* plMakefile::GetFeature(const char* feature, const char* config)
{
  if (!feature) {
    return nullptr;
  }
  // The value for the given configuration is worked out by plConfigProperty at this directory
  // before the parent is tried. A directory's own answer therefore comes before one from further
  // up.
  if (const char* value = plConfigProperty::Get(this, feature, config)) {
    return value;
  }
  if (plMakefile* parent = this->GetParentMakefile()) {
    // This walk does not depend on the property being defined as chained, unlike the one in
    // GetProperty. It stops at the first directory with an answer, and null means that no
    // directory up to the top has one.
    return parent->GetFeature(feature, config);
  }
  return nullptr;
}

// Registers the directory properties with their scope, a short and a full text, and in some calls
// a closing flag. The flag is true for the three RULE_LAUNCH_ names, whose texts speak of
// overriding a global property. A new name computed in GetProperty needs an entry here to be
// documented too.
void plMakefile::DefineProperties(plon* pl)
{
  pl->DefineProperty(
    "ADDITIONAL_MAKE_CLEAN_FILES",
    plProperty::DIRECTORY,
    "Additional files to clean during the make clean stage.",
    "A list of files that will be cleaned as a part of the \"make clean\" stage. ");

  // plMakefileTargetGenerator reads this value while it collects the files to clean: custom
  // command outputs join the list only if the value counts as off. The object files it compiles
  // are listed regardless.
  pl->DefineProperty("CLEAN_NO_CUSTOM",
                     plProperty::DIRECTORY,
                     "Should the output of custom commands be left.",
                     "If this is true then the outputs of custom commands for this "
                     "directory will not be removed during the \"make clean\" stage. ");

  pl->DefineProperty("LISTFILE_STACK",
                     plProperty::DIRECTORY,
                     "The current stack of listfiles being processed.",
                     "This property is mainly useful when trying to debug errors in your "
                     "plon scripts. It returns a list of what list files are currently "
                     "being processed, in order. So if one listfile does an include "
                     "command, that is effectively pushing the included listfile onto "
                     "the stack.");

  pl->DefineProperty("TEST_INCLUDE_FILE",
                     plProperty::DIRECTORY,
                     "A plon file that will be included when pruvo is run.",
                     "If you specify TEST_INCLUDE_FILE, that file will be included and "
                     "processed when pruvo is run on the directory.");

  pl->DefineProperty(
    "COMPILE_DEFINITIONS",
    plProperty::DIRECTORY,
    "Preprocessor definitions for compiling a directory's sources.",
    "The COMPILE_DEFINITIONS property may be set to a semicolon-separated list of "
    "preprocessor definitions using the syntax VAR or VAR=value.  Function-style "
    "definitions are not supported.  Plon will automatically escape the value correctly "
    "for the native build system (note that Plon language syntax may require escapes to "
    "specify some values).  This property may be set on a per-configuration basis using "
    "the name COMPILE_DEFINITIONS_<CONFIG> where <CONFIG> is an upper-case name (ex. "
    "\"COMPILE_DEFINITIONS_DEBUG\").  This property will be initialized in each directory "
    "by its value in the directory's parent.\n"
    "Plon will automatically drop some definitions that are not supported by the native "
    "build tool.  Some native tools cannot pass the characters\n"
    "  \"#\"  \"%\"  \"'\"  \";\"  \"<\"  \">\"  \"|\"\n"
    "in a definition value; avoid them in portable projects.");

  // The part in angle brackets is a placeholder of the documentation. The rule writer builds the
  // real name by appending the upper-case configuration name, so "Debug" is looked up as
  // COMPILE_DEFINITIONS_DEBUG.
  pl->DefineProperty("COMPILE_DEFINITIONS_<CONFIG>",
                     plProperty::DIRECTORY,
                     "Per-configuration preprocessor definitions in a directory.",
                     "This is the configuration-specific version of COMPILE_DEFINITIONS.  "
                     "This property will be initialized in each directory by its value in "
                     "the directory's parent.\n");

  pl->DefineProperty(
    "IMPLICIT_DEPENDS_INCLUDE_TRANSFORM",
    plProperty::DIRECTORY,
    "Specify #include line transforms for dependencies in a directory.",
    "This property specifies rules to transform macro-like #include lines during "
    "implicit dependency scanning of C and C++ source files.  The list of rules must be "
    "semicolon-separated with each entry of the form \"A_MACRO(%)=value-with-%\" (the % "
    "must be literal).  During dependency scanning occurrences of A_MACRO(...) on "
    "#include lines will be replaced by the value given with the macro argument "
    "substituted for '%'.  For example, the entry\n"
    "  MYDIR(%)=<mydir/%>\n"
    "will convert lines of the form\n"
    "  #include MYDIR(myheader.h)\n"
    "to\n"
    "  #include <mydir/myheader.h>\n"
    "allowing the dependency to be followed.\n"
    "This property applies to sources in all targets within a directory.  The property "
    "value is initialized in each directory by its value in the directory's parent.");

  pl->DefineProperty("EXCLUDE_FROM_ALL",
                     plProperty::DIRECTORY,
                     "Exclude the directory from the all target of its parent.",
                     "A property on a directory that indicates if its targets are excluded "
                     "from the default build target. If it is not, then with a Makefile "
                     "for example typing make will cause the targets to be built. The same "
                     "concept applies to the default build of other generators.",
                     false);

  // The value is worked out by GetProperty at each read from the parent makefile's start
  // directory, so nothing is stored in the map for it.
  pl->DefineProperty("PARENT_DIRECTORY",
                     plProperty::DIRECTORY,
                     "Source directory that added current subdirectory.",
                     "This read-only property specifies the source directory that added "
                     "the current source directory as a subdirectory of the build.  In the "
                     "top-level directory the value is the empty-string.",
                     false);

  pl->DefineProperty("INCLUDE_REGULAR_EXPRESSION",
                     plProperty::DIRECTORY,
                     "Include file scanning regular expression.",
                     "This read-only property specifies the regular expression used "
                     "during dependency scanning to match include files that should be "
                     "followed.  See the include_regular_expression command.",
                     false);

  // The makefile generators read this as a feature: GetFeatureAsBool turns the text into a flag,
  // and CompileFlagsFor puts it into each compile flags request.
  pl->DefineProperty("INTERPROCEDURAL_OPTIMIZATION",
                     plProperty::DIRECTORY,
                     "Enable interprocedural optimization for targets in a directory.",
                     "If set to true, enables interprocedural optimizations if they are "
                     "known to be supported by the compiler.");

  pl->DefineProperty("INTERPROCEDURAL_OPTIMIZATION_<CONFIG>",
                     plProperty::DIRECTORY,
                     "Per-configuration interprocedural optimization for a directory.",
                     "This is a per-configuration version of INTERPROCEDURAL_OPTIMIZATION.  "
                     "If set, this property overrides the generic property for the named "
                     "configuration.");

  pl->DefineProperty("VARIABLES",
                     plProperty::DIRECTORY,
                     "List of variables defined in the current directory.",
                     "This read-only property specifies the list of Plon variables "
                     "currently defined.  It is intended for debugging purposes.",
                     false);

  pl->DefineProperty("CACHE_VARIABLES",
                     plProperty::DIRECTORY,
                     "List of cache variables available in the current directory.",
                     "This read-only property specifies the list of Plon cache variables "
                     "currently defined.  It is intended for debugging purposes.",
                     false);

  pl->DefineProperty("MACROS",
                     plProperty::DIRECTORY,
                     "List of macro commands available in the current directory.",
                     "This read-only property specifies the list of Plon macros currently "
                     "defined.  It is intended for debugging purposes.  See the macro "
                     "command.",
                     false);

  pl->DefineProperty("DEFINITIONS",
                     plProperty::DIRECTORY,
                     "For Plon 2.4 compatibility only.  Use COMPILE_DEFINITIONS instead.",
                     "This read-only property specifies the list of flags given so far to "
                     "the add_definitions command.  It is intended for debugging purposes.  "
                     "Use the COMPILE_DEFINITIONS instead.",
                     false);

  pl->DefineProperty("INCLUDE_DIRECTORIES",
                     plProperty::DIRECTORY,
                     "List of preprocessor include file search directories.",
                     "This read-only property specifies the list of directories given so "
                     "far to the include_directories command.  It is intended for debugging "
                     "purposes.",
                     false);

  pl->DefineProperty("LINK_DIRECTORIES",
                     plProperty::DIRECTORY,
                     "List of linker search directories.",
                     "This read-only property specifies the list of directories given so "
                     "far to the link_directories command.  It is intended for debugging "
                     "purposes.",
                     false);

  // The name is also the key by which the rule writer selects a launcher: WriteObjectBuildFile
  // puts it into the RuleLauncher entry of its rule variables, so the two spellings must agree.
  pl->DefineProperty("RULE_LAUNCH_COMPILE",
                     plProperty::DIRECTORY,
                     "Specify a launcher for compile rules.",
                     "See the global property of the same name for details.  This "
                     "overrides the global property for a directory.",
                     true);
  pl->DefineProperty("RULE_LAUNCH_LINK",
                     plProperty::DIRECTORY,
                     "Specify a launcher for link rules.",
                     "See the global property of the same name for details.  This "
                     "overrides the global property for a directory.",
                     true);
  pl->DefineProperty("RULE_LAUNCH_CUSTOM",
                     plProperty::DIRECTORY,
                     "Specify a launcher for custom rules.",
                     "See the global property of the same name for details.  This "
                     "overrides the global property for a directory.",
                     true);
}
