/*
 * Holds the table of known policies and turns a requested policy version into one setting per
 * policy. The constructor fills two maps, from ID to record and from name to ID, and the queries
 * read them. ApplyPolicyVersion parses and bounds the version, then writes its decisions into the
 * plMakefile it is given; the records keep their built-in status throughout. The text methods
 * build warnings, errors and documentation from the same records. A project's own settings are
 * therefore found in the directory, while this table knows only the defaults.
 */
#include "plPolicies.h"

#include "plMakefile.h"
#include "plSystemTools.h"
#include "plVersion.h"
#include "plon.h"

#include <climits>
#include <sstream>

const char* plPolicies::PolicyStatusNames[] = { "OLD",
                                                "WARN",
                                                "NEW",
                                                "REQUIRED_IF_USED",
                                                "REQUIRED_ALWAYS" };

// One policy record of the table.
class plPolicy
{
public:
  // The texts are copied into strings, so the caller's pointers need not outlive the call. None of
  // them may be null, since a std::string cannot be built from a null pointer; DefinePolicy checks
  // this before it creates a record.
  plPolicy(plPolicies::PolicyID iD,
           const char* idString,
           const char* shortDescription,
           const char* longDescription,
           unsigned int majorV,
           unsigned int minorV,
           unsigned int patchV,
           unsigned int tweakV,
           plPolicies::PolicyStatus status)
  {
    this->ID = iD;
    this->IDString = idString;
    this->ShortDescription = shortDescription;
    this->LongDescription = longDescription;
    this->MajorVersionIntroduced = majorV;
    this->MinorVersionIntroduced = minorV;
    this->PatchVersionIntroduced = patchV;
    this->TweakVersionIntroduced = tweakV;
    this->Status = status;
  }

  std::string GetVersionString() const
  {
    std::ostringstream v;
    v << this->MajorVersionIntroduced << "." << this->MinorVersionIntroduced << "."
      << this->PatchVersionIntroduced;
    if (this->TweakVersionIntroduced) {
      v << "." << this->TweakVersionIntroduced;
    }
    return v.str();
  }

  // True when the policy appeared after the given release.
  bool IsPolicyNewerThan(unsigned int majorV,
                         unsigned int minorV,
                         unsigned int patchV,
                         unsigned int tweakV) const
  {
    // Each part decides only when all earlier ones are equal. A policy from 2.8.1 is newer than
    // 2.8.0 because of the patch number, but not newer than 3.0.0, where the major number settles
    // it. An exact match gives false, so naming the release that introduced a policy is enough to
    // get its NEW behavior.
    if (this->MajorVersionIntroduced != majorV) {
      return this->MajorVersionIntroduced > majorV;
    }
    if (this->MinorVersionIntroduced != minorV) {
      return this->MinorVersionIntroduced > minorV;
    }
    if (this->PatchVersionIntroduced != patchV) {
      return this->PatchVersionIntroduced > patchV;
    }
    return this->TweakVersionIntroduced > tweakV;
  }

  plPolicies::PolicyID ID = plPolicies::PLP0000;
  // Serves three purposes: key of the name map, display text, and ending of the
  // PLON_POLICY_DEFAULT_ variable. Renaming a policy changes all three.
  std::string IDString;
  std::string ShortDescription;
  std::string LongDescription;
  // The four numbers name the first release that had the policy. They decide which requested
  // versions turn it on, so they must not be changed to match later edits of the text.
  unsigned int MajorVersionIntroduced = 0;
  unsigned int MinorVersionIntroduced = 0;
  unsigned int PatchVersionIntroduced = 0;
  unsigned int TweakVersionIntroduced = 0;
  // The built-in status used when the project has made no choice. Project settings are not stored
  // here.
  plPolicies::PolicyStatus Status = plPolicies::WARN;
};

// Registers the policies PLP0000 to PLP0017, each with the status WARN. The four numbers after the
// texts are the major, minor, patch and tweak of the introducing release. A new policy needs its
// own ID and name and the number of the release that first has it: too low a number would switch
// existing projects to NEW behavior without their asking.
plPolicies::plPolicies()
{
  // Introduced in 2.6.0, as are the policies up to PLP0007. The lowest version that
  // ApplyPolicyVersion accepts is 2.4, so a project asking for that gets defaults for the whole
  // table.
  this->DefinePolicy(PLP0000,
                     "PLP0000",
                     "A minimum required Plon version must be specified.",
                     "Plon requires that projects specify the version of Plon to which "
                     "they have been written.  "
                     "This policy has been put in place so users trying to build the project "
                     "may be told when they need to update their Plon.  "
                     "Specifying a version also helps the project build with Plon versions "
                     "newer than that specified.  "
                     "Use the plon_minimum_required command at the top of your main "
                     "PlonLists.txt file:\n"
                     "  plon_minimum_required(VERSION <major>.<minor>)\n"
                     "where \"<major>.<minor>\" is the version of Plon you want to support "
                     "(such as \"2.6\").  "
                     "The command will ensure that at least the given version of Plon is "
                     "running and help newer versions be compatible with the project.  "
                     "See documentation of plon_minimum_required for details.\n"
                     "Note that the command invocation must appear in the PlonLists.txt "
                     "file itself; a call in an included file is not sufficient.  "
                     "However, the plon_policy command may be called to set policy "
                     "PLP0000 to OLD or NEW behavior explicitly.  "
                     "The OLD behavior is to silently ignore the missing invocation.  "
                     "The NEW behavior is to issue an error instead of a warning.  "
                     "An included file may set PLP0000 explicitly to affect how this "
                     "policy is enforced for the main PlonLists.txt file.",
                     2,
                     6,
                     0,
                     0,
                     WARN);

  // The refusal text in ApplyPolicyVersion sends projects older than 2.4 to this policy by name,
  // so the two have to stay in step.
  this->DefinePolicy(PLP0001,
                     "PLP0001",
                     "PLON_BACKWARDS_COMPATIBILITY should no longer be used.",
                     "The OLD behavior is to check PLON_BACKWARDS_COMPATIBILITY and present "
                     "it to the user.  "
                     "The NEW behavior is to ignore PLON_BACKWARDS_COMPATIBILITY completely.\n"
                     "In Plon 2.4 and below the variable PLON_BACKWARDS_COMPATIBILITY was "
                     "used to request compatibility with earlier versions of Plon.  "
                     "In Plon 2.6 and above all compatibility issues are handled by "
                     "policies and the plon_policy command.  "
                     "However, Plon must still check PLON_BACKWARDS_COMPATIBILITY for "
                     "projects written for Plon 2.4 and below.",
                     2,
                     6,
                     0,
                     0,
                     WARN);

  this->DefinePolicy(PLP0002,
                     "PLP0002",
                     "Logical target names must be globally unique.",
                     "Targets names created with add_executable, add_library, or "
                     "add_custom_target are logical build target names.  "
                     "Logical target names must be globally unique because:\n"
                     "  - Unique names may be referenced unambiguously both in PlonLists.txt "
                     "code and on make tool command lines.\n"
                     "  - Logical names are used by the generators to achieve unique "
                     "output file names.\n"
                     "Executables and libraries that should have the same output file name "
                     "may be given distinct logical names and the same OUTPUT_NAME target "
                     "property.  "
                     "Custom targets must simply have globally unique names (unless one "
                     "uses the global property ALLOW_DUPLICATE_CUSTOM_TARGETS with a "
                     "Makefiles generator).",
                     2,
                     6,
                     0,
                     0,
                     WARN);

  this->DefinePolicy(PLP0003,
                     "PLP0003",
                     "Libraries linked via full path no longer produce linker search paths.",
                     "This policy affects how libraries whose full paths are not known are "
                     "found at link time, but was created due to a change in how Plon "
                     "deals with libraries whose full paths are known.  Consider the code\n"
                     "  target_link_libraries(myexe /path/to/libA.so)\n"
                     "Plon 2.4 and below implemented linking to libraries whose full paths "
                     "are known by splitting them on the link line into separate components "
                     "consisting of the linker search path and the library name.  "
                     "The example code might have produced something like\n"
                     "  ... -L/path/to -lA ...\n"
                     "in order to link to library A.  "
                     "Plon 2.6 and above pass the full path to the linker, producing\n"
                     "  ... /path/to/libA.so ...\n"
                     "The OLD behavior for this policy is to add the linker search path "
                     "of every library linked by full path.  "
                     "The NEW behavior is to add no such search path.  "
                     "The setting in effect when a target is created is remembered by the "
                     "target and used when its link line is computed.",
                     2,
                     6,
                     0,
                     0,
                     WARN);

  this->DefinePolicy(PLP0004,
                     "PLP0004",
                     "Libraries linked may not have leading or trailing whitespace.",
                     "Plon versions 2.4 and below silently removed leading and trailing "
                     "whitespace from libraries linked with code like\n"
                     "  target_link_libraries(myexe \" A \")\n"
                     "This could lead to subtle errors in user projects.\n"
                     "The OLD behavior for this policy is to silently remove leading and "
                     "trailing whitespace.  "
                     "The NEW behavior for this policy is to diagnose the existence of "
                     "such whitespace as an error.  "
                     "The setting for this policy used when checking the library names is "
                     "that in effect when the target is created by an add_executable or "
                     "add_library command.",
                     2,
                     6,
                     0,
                     0,
                     WARN);

  this->DefinePolicy(PLP0005,
                     "PLP0005",
                     "Preprocessor definition values are now escaped automatically.",
                     "This policy determines whether or not Plon should generate escaped "
                     "preprocessor definition values added via add_definitions.  "
                     "Plon versions 2.4 and below assumed that only trivial values would "
                     "be given for macros in add_definitions calls.  "
                     "It did not attempt to escape non-trivial values such as string "
                     "literals in generated build rules.  "
                     "Plon versions 2.6 and above support escaping of most values, but "
                     "cannot assume the user has not added escapes already in an attempt "
                     "to work around limitations in earlier versions.\n"
                     "The OLD behavior for this policy is to place definition values given "
                     "to add_definitions directly in the generated build rules without "
                     "attempting to escape anything.  "
                     "The NEW behavior for this policy is to generate correct escapes for "
                     "all native build tools automatically.",
                     2,
                     6,
                     0,
                     0,
                     WARN);

  this->DefinePolicy(PLP0006,
                     "PLP0006",
                     "Installing MACOSX_BUNDLE targets requires a BUNDLE DESTINATION.",
                     "This policy determines whether the install(TARGETS) command must be "
                     "given a BUNDLE DESTINATION when asked to install a target with the "
                     "MACOSX_BUNDLE property set.  "
                     "The OLD behavior for this policy is to fall back to the RUNTIME "
                     "DESTINATION if a BUNDLE DESTINATION is not given.  "
                     "The NEW behavior for this policy is to produce an error if a bundle "
                     "target is installed without a BUNDLE DESTINATION.",
                     2,
                     6,
                     0,
                     0,
                     WARN);

  this->DefinePolicy(PLP0007,
                     "PLP0007",
                     "list command no longer ignores empty elements.",
                     "This policy determines whether the list command will ignore empty "
                     "elements in the list.  "
                     "Plon 2.4 and below list commands ignored all empty elements in the "
                     "list.  For example, a;b;;c would have length 3 and not 4.  "
                     "The OLD behavior for this policy is to ignore empty list elements.  "
                     "The NEW behavior for this policy is to correctly count empty "
                     "elements in a list.",
                     2,
                     6,
                     0,
                     0,
                     WARN);

  this->DefinePolicy(PLP0008,
                     "PLP0008",
                     "Libraries linked by full-path must have a valid library file name.",
                     "In Plon 2.4 and below it is possible to write code like\n"
                     "  target_link_libraries(myexe /full/path/to/somelib)\n"
                     "where \"somelib\" is supposed to be a valid library file name such "
                     "as \"libsomelib.a\" or \"somelib.lib\".  "
                     "For Makefile generators this produces an error at build time because "
                     "the dependency on the full path cannot be found.  "
                     "The OLD behavior for this policy is to split the library name from "
                     "the path and ask the linker to search for it.  "
                     "The NEW behavior for this policy is to trust the given path and pass "
                     "it directly to the native build tool unchanged.",
                     2,
                     6,
                     1,
                     0,
                     WARN);

  this->DefinePolicy(PLP0009,
                     "PLP0009",
                     "FILE GLOB_RECURSE calls should not follow symlinks by default.",
                     "In Plon 2.6.1 and below, FILE GLOB_RECURSE calls would follow "
                     "through symlinks, sometimes coming up with unexpectedly large result "
                     "sets because of symlinks to top level directories that contain "
                     "hundreds of thousands of files.\n"
                     "The OLD behavior for this policy is to follow the symlinks.  "
                     "The NEW behavior for this policy is not to follow the symlinks by "
                     "default, but only if FOLLOW_SYMLINKS is given as an additional "
                     "argument to the FILE command.",
                     2,
                     6,
                     2,
                     0,
                     WARN);

  // Shares the release 2.6.3 with PLP0011. A request for 2.6.2 sets PLP0000 to PLP0009 to NEW and
  // leaves everything from here on at its default.
  this->DefinePolicy(PLP0010,
                     "PLP0010",
                     "Bad variable reference syntax is an error.",
                     "In Plon 2.6.2 and below, incorrect variable reference syntax such as "
                     "a missing close-brace (\"${FOO\") was reported but did not stop "
                     "processing of Plon code.  "
                     "This policy determines whether a bad variable reference is an error.  "
                     "The OLD behavior for this policy is to warn about the error, leave "
                     "the string untouched, and continue.  "
                     "The NEW behavior for this policy is to report an error.",
                     2,
                     6,
                     3,
                     0,
                     WARN);

  this->DefinePolicy(PLP0011,
                     "PLP0011",
                     "Included scripts do automatic plon_policy PUSH and POP.",
                     "In Plon 2.6.2 and below, Plon Policy settings in scripts loaded by "
                     "the include() and find_package() commands would affect the includer.  "
                     "Explicit invocations of plon_policy(PUSH) and plon_policy(POP) were "
                     "required to isolate policy changes and protect the includer.  "
                     "Plon 2.6.3 and above push and pop a new entry on the policy stack "
                     "around an included script automatically.  "
                     "The OLD behavior for this policy is to imply NO_POLICY_SCOPE for "
                     "include() and find_package() commands.  "
                     "The NEW behavior for this policy is to allow the commands to do "
                     "their default plon_policy PUSH and POP.",
                     2,
                     6,
                     3,
                     0,
                     WARN);

  // The 2.8.0 group starts here and runs to PLP0014. A request for 2.6.4 does not reach it,
  // because the minor number 8 is already greater than 6 and the patch is not looked at.
  this->DefinePolicy(PLP0012,
                     "PLP0012",
                     "if() recognizes numbers and boolean constants.",
                     "In Plon versions 2.6.4 and lower the if() command implicitly "
                     "dereferenced arguments corresponding to variables, even those named "
                     "like numbers or boolean constants, except for 0 and 1.  "
                     "Numbers and boolean constants such as true, false, yes, no, on, off, "
                     "y, n, notfound, ignore (all case insensitive) were recognized in "
                     "some cases but not all.  "
                     "The OLD behavior for this policy is to dereference variables named "
                     "like numbers and boolean constants.  "
                     "The NEW behavior for this policy is to recognize numbers and boolean "
                     "constants without dereferencing variables with such names.",
                     2,
                     8,
                     0,
                     0,
                     WARN);

  this->DefinePolicy(PLP0013,
                     "PLP0013",
                     "Duplicate binary directories are not allowed.",
                     "Plon 2.6.3 and below silently permitted add_subdirectory() calls to "
                     "create the same binary directory multiple times.  "
                     "During build system generation files would be written and then "
                     "overwritten in the build tree and could lead to strange behavior.  "
                     "The OLD behavior for this policy is to allow duplicate binary "
                     "directories.  "
                     "The NEW behavior for this policy is to disallow duplicate binary "
                     "directories with an error.",
                     2,
                     8,
                     0,
                     0,
                     WARN);

  this->DefinePolicy(PLP0014,
                     "PLP0014",
                     "Input directories must have PlonLists.txt.",
                     "Plon versions before 2.8 silently ignored missing PlonLists.txt "
                     "files in directories referenced by add_subdirectory() or subdirs(), "
                     "treating them as if present but empty.  "
                     "The OLD behavior for this policy is to silently ignore the problem.  "
                     "The NEW behavior for this policy is to report an error.",
                     2,
                     8,
                     0,
                     0,
                     WARN);

  // Needs 2.8.1, so the common short form "2.8" leaves it at its default, although it turns on
  // PLP0012 to PLP0014.
  this->DefinePolicy(PLP0015,
                     "PLP0015",
                     "link_directories() treats paths relative to the source dir.",
                     "In Plon 2.8.0 and lower the link_directories() command passed "
                     "relative paths unchanged to the linker.  "
                     "In Plon 2.8.1 and above the link_directories() command prefers to "
                     "interpret relative paths with respect to PLON_CURRENT_SOURCE_DIR, "
                     "which is consistent with include_directories() and other commands.  "
                     "The OLD behavior for this policy is to use relative paths verbatim "
                     "in the linker command.  "
                     "The NEW behavior for this policy is to convert relative paths to "
                     "absolute paths by appending the relative path to "
                     "PLON_CURRENT_SOURCE_DIR.",
                     2,
                     8,
                     1,
                     0,
                     WARN);

  // No policy here belongs to 2.8.2, so requests for 2.8.1 and 2.8.2 have the same effect; 2.8.3
  // is the first to include this one.
  this->DefinePolicy(PLP0016,
                     "PLP0016",
                     "target_link_libraries() reports error if only argument is not a "
                     "target.",
                     "In Plon 2.8.2 and lower the target_link_libraries() command silently "
                     "ignored a call with only one argument when that argument was not a "
                     "target.  "
                     "In Plon 2.8.3 and above it reports an error in this case.",
                     2,
                     8,
                     3,
                     0,
                     WARN);

  // The newest entry in this constructor. A request for 2.8.4 or later, if the running release
  // allows it, finds no policy here newer than itself and sets them all to NEW.
  this->DefinePolicy(PLP0017,
                     "PLP0017",
                     "Prefer files from the Plon module directory when including from "
                     "there.",
                     "Starting with Plon 2.8.4, if a Plon module shipped with Plon (i.e. "
                     "located in the Plon module directory) calls include() or "
                     "find_package(), the files located in the Plon module directory are "
                     "preferred over the files in PLON_MODULE_PATH.  "
                     "This makes sure that the modules belonging to Plon always get those "
                     "files included which they expect, and against which they were "
                     "developed and tested.  "
                     "In all other cases, the files found in PLON_MODULE_PATH still take "
                     "precedence over the ones in the Plon module directory.  "
                     "The OLD behavior is to always prefer files from PLON_MODULE_PATH "
                     "over files from the Plon modules directory.",
                     2,
                     8,
                     4,
                     0,
                     WARN);
}

// Defaulted here and not in the class body, because a std::unique_ptr can delete a plPolicy only
// where that class is completely defined, and its definition is in this source file.
plPolicies::~plPolicies() = default;

// Adds one record to both maps or leaves both unchanged. Problems are reported through
// plSystemTools and not returned, so a caller cannot tell from the call itself whether the policy
// was stored.
void plPolicies::DefinePolicy(plPolicies::PolicyID iD,
                              const char* idString,
                              const char* shortDescription,
                              const char* longDescription,
                              unsigned int majorVersionIntroduced,
                              unsigned int minorVersionIntroduced,
                              unsigned int patchVersionIntroduced,
                              unsigned int tweakVersionIntroduced,
                              plPolicies::PolicyStatus status)
{
  // The first definition of an ID wins. The message names the record already stored, not the
  // rejected one, which helps to find the clash when two entries use one ID.
  auto existing = this->Policies.find(iD);
  if (existing != this->Policies.end()) {
    plSystemTools::Error("Attempt to redefine a Plon policy for policy "
                         "ID ",
                         existing->second->IDString.c_str());
    return;
  }
  // An incomplete record is not stored: the table keeps its earlier state.
  if (!idString || !shortDescription || !longDescription) {
    plSystemTools::Error("Attempt to define a policy without "
                         "all parameters being specified!");
    return;
  }
  // Both maps are written only after the checks have passed, so a name found through
  // PolicyStringMap leads to an ID that has a record.
  this->Policies[iD] = std::make_unique<plPolicy>(iD,
                                                  idString,
                                                  shortDescription,
                                                  longDescription,
                                                  majorVersionIntroduced,
                                                  minorVersionIntroduced,
                                                  patchVersionIntroduced,
                                                  tweakVersionIntroduced,
                                                  status);
  this->PolicyStringMap[idString] = iD;
}

// Returns null for an unknown ID, and every caller tests for it. The table keeps ownership; the
// pointer stays valid as long as the record is in the map.
const plPolicy* plPolicies::Find(plPolicies::PolicyID id) const
{
  auto it = this->Policies.find(id);
  return it == this->Policies.end() ? nullptr : it->second.get();
}

// Reads up to four dot-separated unsigned numbers from the start of the text; returns how
// many were read. A number too big for 32 bits saturates, so that it still compares as
// greater than any release instead of wrapping around to a small one.
static int plScanPolicyVersion(const char* text, unsigned int (&parts)[4])
{
  int count = 0;
  const char* p = text;
  while (count < 4) {
    // A dot is expected only between numbers. "2.6.4" fills three parts and returns 3; "2." passes
    // the dot, finds no digit and returns 1; "2.8-rc" stops at the dash and returns 2. Text after
    // the numbers is left unread and is not an error.
    if (count > 0) {
      if (*p != '.') {
        break;
      }
      ++p;
    }
    if (*p < '0' || *p > '9') {
      break;
    }
    unsigned long long value = 0;
    while (*p >= '0' && *p <= '9') {
      // Once the value has passed UINT_MAX it stops growing, while the remaining digits are still
      // consumed. The largest value that can arise is UINT_MAX * 10 + 9, which fits easily into 64
      // bits, so a very long row of digits cannot overflow. With a 32-bit unsigned int, 4294967296
      // ends up stored as 4294967295.
      if (value <= UINT_MAX) {
        value = value * 10 + static_cast<unsigned long long>(*p - '0');
      }
      ++p;
    }
    // Only parts actually read are written; the others keep what the caller put there, so the
    // caller must set defaults beforehand.
    parts[count++] = value > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(value);
  }
  return count;
}

// Gives every policy a setting in the directory: NEW if it existed in the requested release,
// otherwise its default. Version 2.6.1, for example, sets PLP0008 to NEW and gives PLP0009, from
// 2.6.2, its default. False means that an error stopped the work. Version errors are found before
// any setting is changed, but a failure during the walk leaves the settings already made in place.
bool plPolicies::ApplyPolicyVersion(plMakefile* mf, const char* version)
{
  // Null and empty text both select 2.4.0, the oldest version that passes the lower bound below.
  std::string ver = "2.4.0";
  if (version && *version) {
    ver = version;
  }

  // The zeros stand in for parts the text does not give, so "2.8" is compared as 2.8.0.0. The
  // major number is always overwritten when the scan succeeds, since two parts are required.
  unsigned int parts[4] = { 2, 0, 0, 0 };
  if (plScanPolicyVersion(ver.c_str(), parts) < 2) {
    std::ostringstream e;
    e << "Invalid policy version value \"" << ver << "\".  "
      << "A numeric major.minor[.patch[.tweak]] must be given.";
    mf->IssueMessage(plon::FATAL_ERROR, e.str());
    return false;
  }
  unsigned int majorVer = parts[0];
  unsigned int minorVer = parts[1];
  unsigned int patchVer = parts[2];
  unsigned int tweakVer = parts[3];

  // Patch and tweak play no part in the lower bound: 2.4 with any patch is accepted, 2.3.9 is
  // refused.
  if (majorVer < 2 || (majorVer == 2 && minorVer < 4)) {
    mf->IssueMessage(plon::FATAL_ERROR,
                     "An attempt was made to set the policy version of Plon to something "
                     "earlier than \"2.4\".  "
                     "In Plon 2.4 and below backwards compatibility was handled with the "
                     "PLON_BACKWARDS_COMPATIBILITY variable.  "
                     "In order to get compatibility features supporting versions earlier "
                     "than 2.4 set policy PLP0001 to OLD to tell Plon to check the "
                     "PLON_BACKWARDS_COMPATIBILITY variable.  "
                     "One way to do this is to set the policy version to 2.4 exactly.");
    return false;
  }

  // The running release bounds what may be requested.
  unsigned int const running[4] = { plVersion::GetMajorVersion(),
                                    plVersion::GetMinorVersion(),
                                    plVersion::GetPatchVersion(),
                                    plVersion::GetTweakVersion() };
  // Stays false when all four parts are equal, so the running release itself may be requested.
  // Otherwise the first difference decides: running 2.8.4, a request for 2.8.5 is refused, while
  // 2.6.9 passes because the minor number is smaller. Saturated parts compare as very large and
  // are refused too.
  bool greater = false;
  for (int i = 0; i < 4; ++i) {
    if (parts[i] != running[i]) {
      greater = parts[i] > running[i];
      break;
    }
  }
  if (greater) {
    std::ostringstream e;
    e << "An attempt was made to set the policy version of Plon to \"" << ver
      << "\" which is greater than this version of Plon.  "
      << "This is not allowed because the greater version may have new "
      << "policies not known to this Plon.  "
      << "You may need a newer Plon version to build this project.";
    mf->IssueMessage(plon::FATAL_ERROR, e.str());
    return false;
  }

  // Collects these policies instead of stopping at the first, so that one message can name them
  // all.
  std::vector<PolicyID> ancientPolicies;
  for (auto const& entry : this->Policies) {
    plPolicy const& policy = *entry.second;
    if (policy.IsPolicyNewerThan(majorVer, minorVer, patchVer, tweakVer)) {
      // The project asks for a release from before this policy, which would mean OLD behavior, but
      // the status allows only NEW. The policy gets no setting and is reported after the walk; the
      // other policies are still handled.
      if (policy.Status == REQUIRED_ALWAYS) {
        ancientPolicies.push_back(policy.ID);
        continue;
      }
      PolicyStatus status = WARN;
      // The user's PLON_POLICY_DEFAULT_ variable is consulted only for policies newer than the
      // request. It cannot override the NEW that the requested version itself implies.
      if (!this->GetPolicyDefault(mf, policy.IDString, status)) {
        return false;
      }
      if (!mf->SetPolicy(policy.ID, status)) {
        return false;
      }
    } else {
      // The policy existed in the requested release, so the project is taken to know about it.
      // This also covers REQUIRED_ALWAYS policies, for which NEW is the demanded setting.
      if (!mf->SetPolicy(policy.ID, NEW)) {
        return false;
      }
    }
  }

  // Reaching this point means that all settings were accepted; only the collected policies can
  // still make the call fail.
  if (ancientPolicies.empty()) {
    return true;
  }
  this->DiagnoseAncientPolicies(ancientPolicies, majorVer, minorVer, patchVer, mf);
  // Marks the whole run as failed in addition to the message, because the requested behavior
  // cannot be provided.
  plSystemTools::SetFatalErrorOccured();
  return false;
}

// Reads the default for one policy from the variable made of PLON_POLICY_DEFAULT_ and its name,
// for example PLON_POLICY_DEFAULT_PLP0010. The match is exact, so "new" in lower case is an error
// like any other word. On an error the message is issued here, defaultStatus keeps its value and
// the caller only has to stop.
bool plPolicies::GetPolicyDefault(plMakefile* mf,
                                  std::string const& policy,
                                  plPolicies::PolicyStatus& defaultStatus)
{
  std::string defaultVar = "PLON_POLICY_DEFAULT_" + policy;
  std::string defaultValue = mf->GetSafeDefinition(defaultVar);
  if (defaultValue == "NEW") {
    defaultStatus = NEW;
  } else if (defaultValue == "OLD") {
    defaultStatus = OLD;
  } else if (defaultValue.empty()) {
    // An empty value counts as no choice: the policy goes back to WARN, which also replaces a
    // setting made earlier in the directory.
    defaultStatus = WARN;
  } else {
    std::ostringstream e;
    e << defaultVar << " has value \"" << defaultValue
      << "\" but must be \"OLD\", \"NEW\", or \"\" (empty).";
    mf->IssueMessage(plon::FATAL_ERROR, e.str());
    return false;
  }
  return true;
}

// Translates a name such as PLP0003 into its ID by an exact lookup. Null, empty and unknown names
// give false without a message and leave pid untouched, so the caller must report the problem and
// must not use pid.
bool plPolicies::GetPolicyID(const char* id, plPolicies::PolicyID& pid)
{
  if (!id || !*id) {
    return false;
  }
  auto it = this->PolicyStringMap.find(id);
  if (it == this->PolicyStringMap.end()) {
    return false;
  }
  pid = it->second;
  return true;
}

// The reverse of GetPolicyID; an ID without a record gives an empty string and no error.
std::string plPolicies::GetPolicyIDString(plPolicies::PolicyID pid)
{
  plPolicy const* policy = this->Find(pid);
  return policy ? policy->IDString : std::string();
}

// Gives the built-in status, not what a project has set; for that, ask the directory, as
// plon_policy(GET) does. An ID without a record is answered with WARN, so a caller cannot tell an
// undefined policy from an unset one here.
plPolicies::PolicyStatus plPolicies::GetPolicyStatus(plPolicies::PolicyID id)
{
  plPolicy const* policy = this->Find(id);
  return policy ? policy->Status : WARN;
}

// Builds the text only and leaves issuing it to the caller, who can add details about the place
// where the policy matters. For an undefined policy the error is reported at once and the same
// sentence is returned, so the result is never empty.
std::string plPolicies::GetPolicyWarning(plPolicies::PolicyID id)
{
  plPolicy const* policy = this->Find(id);
  if (!policy) {
    const char* msg = "Request for warning text for undefined policy!";
    plSystemTools::Error(msg);
    return msg;
  }
  std::ostringstream msg;
  msg << "Policy " << policy->IDString << " is not set: " << policy->ShortDescription
      << "  Run \"plon --help-policy " << policy->IDString << "\" for policy details.  "
      << "Use the plon_policy command to set the policy and suppress this "
         "warning.";
  return msg.str();
}

// For a policy whose use demands NEW although the project has not set it. As with the warning, the
// caller issues the text; plon_policy(GET) first appends a sentence about its own call.
std::string plPolicies::GetRequiredPolicyError(plPolicies::PolicyID id)
{
  plPolicy const* policy = this->Find(id);
  if (!policy) {
    const char* msg = "Request for error text for undefined policy!";
    plSystemTools::Error(msg);
    return msg;
  }
  // The suggested VERSION is the introducing release. For PLP0008 it reads 2.6.1, and since
  // ApplyPolicyVersion treats an equal release as not newer, that call does set the policy to NEW.
  std::ostringstream error;
  error << "Policy " << policy->IDString << " is not set to NEW: " << policy->ShortDescription
        << "  Run \"plon --help-policy " << policy->IDString << "\" for policy details.  "
        << "Plon now requires this policy to be set to NEW by the project.  "
        << "The policy may be set explicitly using the code\n"
        << "  plon_policy(SET " << policy->IDString << " NEW)\n"
        << "or by upgrading all policies with the code\n"
        << "  plon_policy(VERSION " << policy->GetVersionString() << ") # or later\n"
        << "Run \"plon --help-command plon_policy\" for more information.";
  return error.str();
}

// For an attempt to set OLD on a policy that no longer permits it. Unlike GetRequiredPolicyError,
// it offers no plon_policy line, because the project itself has to be adapted.
std::string plPolicies::GetRequiredAlwaysPolicyError(plPolicies::PolicyID id)
{
  plPolicy const* policy = this->Find(id);
  if (!policy) {
    // Not reached by the table's own callers; answer like the other text queries.
    const char* msg = "Request for error text for undefined policy!";
    plSystemTools::Error(msg);
    return msg;
  }
  std::ostringstream e;
  e << "Policy " << policy->IDString << " may not be set to OLD behavior "
    << "because this "
    << "version of Plon no longer supports it.  "
    << "The policy was introduced in "
    << "Plon version " << policy->GetVersionString() << ", and use of NEW behavior is now required."
    << "\n"
    << "Please either update your PlonLists.txt files to conform to "
    << "the new behavior or use an older version of Plon that still "
    << "supports the old behavior.  "
    << "Run plon --help-policy " << policy->IDString << " for more information.";
  return e.str();
}

void plPolicies::DiagnoseAncientPolicies(std::vector<PolicyID> const& ancient,
                                         unsigned int majorVer,
                                         unsigned int minorVer,
                                         unsigned int patchVer,
                                         plMakefile* mf)
{
  std::ostringstream e;
  e << "The project requests behavior compatible with Plon version \"" << majorVer << "."
    << minorVer << "." << patchVer << "\", which requires the OLD behavior for some policies:\n";
  for (PolicyID id : ancient) {
    plPolicy const* policy = this->Find(id);
    // An ID without a record is left out of the list, as there would be no text to show for it.
    if (policy) {
      e << "  " << policy->IDString << ": " << policy->ShortDescription << "\n";
    }
  }
  e << "However, this version of Plon no longer supports the OLD "
    << "behavior for these policies.  "
    << "Please either update your PlonLists.txt files to conform to "
    << "the new behavior or use an older version of Plon that still "
    << "supports the old behavior.";
  mf->IssueMessage(plon::FATAL_ERROR, e.str());
}

// Appends one entry per policy to v without clearing it, so the caller can gather several groups
// in one vector. The full text is the long description followed by the introducing release and the
// built-in status.
void plPolicies::GetDocumentation(std::vector<plDocumentationEntry>& v)
{
  for (auto const& entry : this->Policies) {
    plPolicy const& policy = *entry.second;
    std::ostringstream full;
    full << policy.LongDescription;
    full << "\nThis policy was introduced in Plon version ";
    full << policy.GetVersionString() << ".";
    // PLP0000 gets only its long description and release, without the sentence about how the
    // running release treats it.
    if (policy.ID != PLP0000) {
      full << "  Plon version " << plVersion::GetPlonVersion() << " ";
      // Describes the built-in status, so the text is the same whatever a project has set. Each
      // sentence continues the "Plon version ..." begun above, and a new status value needs a case
      // here or that sentence stays unfinished.
      switch (policy.Status) {
        case OLD:
          full << "defaults to the OLD behavior for this policy.";
          break;
        case WARN:
          full << "warns when the policy is not set and uses OLD behavior.  "
               << "Use the plon_policy command to set it to OLD or NEW "
               << "explicitly.";
          break;
        case NEW:
          full << "defaults to the NEW behavior for this policy.";
          break;
        case REQUIRED_IF_USED:
          full << "requires the policy to be set to NEW if you use it.  "
               << "Use the plon_policy command to set it to NEW.";
          break;
        case REQUIRED_ALWAYS:
          full << "requires the policy to be set to NEW.  "
               << "Use the plon_policy command to set it to NEW.";
          break;
      }
    }
    v.push_back(plDocumentationEntry(
      policy.IDString.c_str(), policy.ShortDescription.c_str(), full.str().c_str()));
  }
}
