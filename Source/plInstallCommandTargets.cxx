// install(TARGETS ...): the argument sections, the rules per target kind and platform, the
// header and resource files of each target, and what the call registers.
#include "plInstallCommand.h"

#include "plGlobalGenerator.h"
#include "plInstallCommandArguments.h"
#include "plInstallFilesGenerator.h"
#include "plInstallTargetGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"

#include <memory>
#include <unordered_set>

namespace {

// The kinds of file a target installs, in the order the rules reach the directory.
enum Kind
{
  Archive,
  Library,
  Runtime,
  Framework,
  Bundle,
  PrivateHeader,
  PublicHeader,
  Resource,
  KindCount
};

// Indexed by Kind, so both lists must keep the same order. The last three words are also the names
// of the target properties that list the files to install.
const char* const KindKeywords[KindCount] = { "ARCHIVE",       "LIBRARY", "RUNTIME",
                                              "FRAMEWORK",     "BUNDLE",  "PRIVATE_HEADER",
                                              "PUBLIC_HEADER", "RESOURCE" };

// The rules made for one target; those not handed to the directory are freed with it.
struct TargetRules
{
  // One slot for each kind from Archive to Bundle, indexed by the kind itself.
  std::unique_ptr<plInstallTargetGenerator> Targets[Bundle + 1];
  // The three file kinds, indexed from PrivateHeader: Resource is 7 - 5 = slot 2.
  std::unique_ptr<plInstallFilesGenerator> Files[KindCount - PrivateHeader];
  // Set by a library rule that installs just the namelink; such a target gets no header or
  // resource rules and no export entry.
  bool NamelinkOnly = false;

  bool Has(int kind) const
  {
    return kind <= Bundle ? bool(this->Targets[kind]) : bool(this->Files[kind - PrivateHeader]);
  }
};

std::string Quoted(const char* lead, std::string const& name, const char* tail)
{
  return std::string(lead) + "\"" + name + "\"" + tail;
}

} // namespace

// Works in three stages: parse and check all sections, look up and check all targets, then make
// the rules target by target. Argument errors and bad target names therefore end the call before a
// rule reaches the directory.
bool plInstallCommand::HandleTargetsMode(std::vector<std::string> const& args)
{
  // Cut the words into the generic section and the sections of the eight kinds.
  plCommandArgumentsHelper splitter;
  plCommandArgumentGroup kindSections;
  plCAStringVector genericSection(&splitter, nullptr);
  std::unique_ptr<plCAStringVector> sections[KindCount];
  for (int k = 0; k < KindCount; ++k) {
    sections[k].reset(new plCAStringVector(&splitter, KindKeywords[k], &kindSections));
  }
  // The generic section comes first and the kind sections follow it. `TARGETS a DESTINATION lib
  // RUNTIME DESTINATION bin` leaves `TARGETS a DESTINATION lib` to the generic section and
  // `DESTINATION bin` to RUNTIME.
  genericSection.Follows(nullptr);
  kindSections.Follows(&genericSection);
  splitter.Parse(&args, nullptr);

  std::vector<std::string> unknown;
  plInstallCommandArguments generic;
  // These two register with the generic group's parser, so generic.Parse below fills them as well.
  // The kinds' parsers do not know EXPORT, which belongs in the generic section.
  plCAStringVector targetList(&generic.KeywordParser, "TARGETS");
  plCAString exportName(&generic.KeywordParser, "EXPORT", &generic.KeywordGroup);
  targetList.Follows(nullptr);
  generic.KeywordGroup.Follows(&targetList);
  generic.Parse(&genericSection.GetValues(), &unknown);
  // A refused permission word is only noted here; an unknown argument in any section is reported
  // ahead of it.
  bool success = generic.Finalize();
  const plInstallCommandArguments* badGroup = success ? nullptr : &generic;

  std::unique_ptr<plInstallCommandArguments> groups[KindCount];
  for (int k = 0; k < KindCount; ++k) {
    groups[k].reset(new plInstallCommandArguments);
    groups[k]->Parse(&sections[k]->GetValues(), &unknown);
  }
  if (!unknown.empty()) {
    this->SetError(Quoted("TARGETS given unknown argument ", unknown[0], ".").c_str());
    return false;
  }
  for (int k = 0; k < KindCount; ++k) {
    // From here on the getters of each kind fall back to the generic section, which the namelink
    // checks and `has` below rely on.
    groups[k]->SetGenericGroup(&generic);
  }
  for (int k = 0; success && k < KindCount; ++k) {
    success = groups[k]->Finalize();
    if (!success) {
      badGroup = groups[k].get();
    }
  }
  if (!success) {
    return this->PermissionError("TARGETS", *badGroup);
  }

  // The first pass looks for NAMELINK_ONLY, the second for NAMELINK_SKIP. Because the getters fall
  // back, a flag in the generic section shows up in the ARCHIVE group too and is refused here, so
  // the flags read from libraryArgs below were given after LIBRARY itself.
  for (bool only : { true, false }) {
    for (int k = 0; k < KindCount; ++k) {
      if (k == Library) {
        continue;
      }
      if (only ? groups[k]->GetNamelinkOnly() : groups[k]->GetNamelinkSkip()) {
        const char* option = only ? "NAMELINK_ONLY" : "NAMELINK_SKIP";
        this->SetError((std::string("TARGETS given ") + option +
                        " option not in LIBRARY group.  The " + option +
                        " option may be specified only following LIBRARY.")
                         .c_str());
        return false;
      }
    }
  }
  plInstallCommandArguments const& libraryArgs = *groups[Library];
  if (libraryArgs.GetNamelinkOnly() && libraryArgs.GetNamelinkSkip()) {
    this->SetError("TARGETS given NAMELINK_ONLY and NAMELINK_SKIP.  "
                   "At most one of these two options may be specified.");
    return false;
  }
  plInstallTargetGenerator::NamelinkModeType namelinkMode =
    plInstallTargetGenerator::NamelinkModeNone;
  if (libraryArgs.GetNamelinkOnly()) {
    namelinkMode = plInstallTargetGenerator::NamelinkModeNamelinkOnly;
  } else if (libraryArgs.GetNamelinkSkip()) {
    namelinkMode = plInstallTargetGenerator::NamelinkModeNamelinkSkip;
  }
  bool namelinkOnly = namelinkMode == plInstallTargetGenerator::NamelinkModeNamelinkOnly;

  // An empty target list is no error, but the options have been checked by now.
  if (targetList.GetValues().empty()) {
    return true;
  }

  bool dllPlatform = this->Makefile->IsOn("WIN32") || this->Makefile->IsOn("CYGWIN") ||
    this->Makefile->IsOn("MINGW");

  // Every name is checked before the first rule is made.  A target named twice is installed
  // once: two sets of rules would copy the same files twice and export the target twice.
  std::vector<plTarget*> targets;
  std::unordered_set<plTarget*> seen;
  for (std::string const& name : targetList.GetValues()) {
    plTarget* target = this->Makefile->FindTarget(name);
    if (!target) {
      this->SetError(
        Quoted("TARGETS given target ", name, " which does not exist in this directory.").c_str());
      return false;
    }
    plTarget::TargetType type = target->GetType();
    // With the other types refused here, the default case of the switch below can stand for
    // executables alone.
    if (type != plTarget::EXECUTABLE && type != plTarget::STATIC_LIBRARY &&
        type != plTarget::SHARED_LIBRARY && type != plTarget::MODULE_LIBRARY) {
      this->SetError(
        Quoted("TARGETS given target ", name, " which is not an executable, library, or module.")
          .c_str());
      return false;
    }
    // Keeps the order of first mention: `a b a` gives a, b.
    if (seen.insert(target).second) {
      targets.push_back(target);
    }
  }

  // Counts the generic destination too: after `TARGETS a DESTINATION lib` this holds for all eight
  // kinds.
  auto has = [&groups](int k) { return !groups[k]->GetDestination().empty(); };
  auto noDestination = [this](const char* lead, plTarget* target) {
    this->SetError(Quoted(lead, target->GetName(), ".").c_str());
    return false;
  };
  // Collects over all targets which kinds got a rule, so that components are registered just for
  // those.
  bool used[KindCount] = {};
  plGlobalGenerator* gg = this->GetGlobalGenerator();

  for (plTarget* target : targets) {
    TargetRules rules;
    // The rule's slot and the group that supplies its options are separate, because a bundle may
    // be installed with the RUNTIME options.
    auto make = [&](int rule, int group, bool importLibrary, bool forceOptional) {
      rules.Targets[rule].reset(
        CreateInstallTargetGenerator(*target, *groups[group], importLibrary, forceOptional));
    };
    auto makeLibrary = [&]() {
      make(Library, Library, false, false);
      rules.Targets[Library]->SetNamelinkMode(namelinkMode);
      rules.NamelinkOnly = namelinkOnly;
    };
    switch (target->GetType()) {
      case plTarget::SHARED_LIBRARY:
        if (dllPlatform) {
          if (namelinkOnly) {
            // There is no namelink for a DLL. This continues the loop over the targets, not the
            // switch, so the target gets no rules, headers or export entry.
            continue;
          }
          // A DLL is installed as two files, the import library under ARCHIVE and the DLL under
          // RUNTIME. Either destination is enough, and the one without a destination is left out;
          // LIBRARY is not consulted.
          if (!has(Archive) && !has(Runtime)) {
            this->SetError("Library TARGETS given no DESTINATION!");
            return false;
          }
          if (has(Archive)) {
            make(Archive, Archive, true, false);
          }
          if (has(Runtime)) {
            make(Runtime, Runtime, false, false);
          }
        } else if (target->IsFrameworkOnApple()) {
          if (namelinkOnly) {
            continue;
          }
          if (!has(Framework)) {
            return noDestination(
              "TARGETS given no FRAMEWORK DESTINATION for shared library FRAMEWORK target ",
              target);
          }
          make(Framework, Framework, false, false);
        } else {
          if (!has(Library)) {
            return noDestination("TARGETS given no LIBRARY DESTINATION for shared library target ",
                                 target);
          }
          makeLibrary();
        }
        break;
      case plTarget::STATIC_LIBRARY:
        if (!has(Archive)) {
          return noDestination("TARGETS given no ARCHIVE DESTINATION for static library target ",
                               target);
        }
        make(Archive, Archive, false, false);
        break;
      case plTarget::MODULE_LIBRARY:
        if (!has(Library)) {
          return noDestination("TARGETS given no LIBRARY DESTINATION for module target ", target);
        }
        makeLibrary();
        break;
      default: // EXECUTABLE
        if (target->IsAppBundleOnApple()) {
          const char* bundleMessage =
            "TARGETS given no BUNDLE DESTINATION for MACOSX_BUNDLE executable target ";
          if (has(Bundle)) {
            make(Bundle, Bundle, false, false);
          } else if (has(Runtime)) {
            bool failure = false;
            // There are three outcomes: true installs the bundle with the RUNTIME options,
            // `failure` means the policy has already issued its error, and neither means the
            // missing BUNDLE destination is reported here.
            if (this->CheckPLP0006(failure)) {
              make(Bundle, Runtime, false, false);
            } else if (failure) {
              return false;
            } else {
              return noDestination(bundleMessage, target);
            }
          } else {
            return noDestination(bundleMessage, target);
          }
        } else {
          if (!has(Runtime)) {
            return noDestination("TARGETS given no RUNTIME DESTINATION for executable target ",
                                 target);
          }
          make(Runtime, Runtime, false, false);
        }
        // An executable that exports symbols can have an import library. Its rule is added just
        // when an ARCHIVE destination exists, and is optional whatever the group says.
        if (dllPlatform && has(Archive) && target->IsExecutableWithExports()) {
          make(Archive, Archive, true, true);
        }
        break;
    }

    // A framework carries its headers and resources inside itself. The namelink test is per
    // target: a static library in a NAMELINK_ONLY call still gets its header rules, as makeLibrary
    // never ran for it.
    if (!target->IsFrameworkOnApple() && !rules.NamelinkOnly) {
      for (int k = PrivateHeader; k < KindCount; ++k) {
        const char* property = KindKeywords[k];
        // The property holds a list, expanded below into single names; an unset or empty one means
        // there is nothing to install.
        const char* value = target->GetProperty(property);
        if (!value || !*value) {
          continue;
        }
        std::vector<std::string> names;
        plSystemTools::ExpandListArgument(value, names);
        std::vector<std::string> files;
        if (!this->MakeFilesFullPath(property, names, files)) {
          return false;
        }
        if (has(k)) {
          rules.Files[k - PrivateHeader].reset(
            CreateInstallFilesGenerator(files, *groups[k], false));
        } else {
          // Unlike the target's own files, these are left out with a warning when no destination
          // is given.
          std::string w = std::string("INSTALL TARGETS - target ") + target->GetName() + " has " +
            property + " files but no " + property + " DESTINATION.";
          plSystemTools::Message(w.c_str(), "Warning");
        }
      }
    }

    // Has to come before the release calls below, which empty the slots that Has looks at.
    for (int k = 0; k < KindCount; ++k) {
      used[k] = used[k] || rules.Has(k);
    }
    // The export set receives plain pointers to the rules, so this too must precede the release. A
    // namelink-only rule is not exported: a library installed by one NAMELINK_SKIP and one
    // NAMELINK_ONLY call would otherwise enter the set twice.
    if (gg && !exportName.GetValue().empty() && !rules.NamelinkOnly) {
      gg->AddTargetToExports(exportName.GetValue().c_str(),
                             target,
                             rules.Targets[Archive].get(),
                             rules.Targets[Runtime].get(),
                             rules.Targets[Library].get(),
                             rules.Targets[Framework].get(),
                             rules.Targets[Bundle].get(),
                             rules.Files[PublicHeader - PrivateHeader].get());
    }
    // The directory owns the rules from here on.
    for (auto& rule : rules.Targets) {
      // A slot without a rule releases a null pointer, so AddInstallGenerator must accept null.
      this->Makefile->AddInstallGenerator(rule.release());
    }
    for (auto& rule : rules.Files) {
      this->Makefile->AddInstallGenerator(rule.release());
    }
  }

  if (gg) {
    // The component is the kind's own, else the generic one, else "Unspecified"; kinds that share
    // a component pass the same name more than once.
    for (int k = 0; k < KindCount; ++k) {
      if (used[k]) {
        gg->AddInstallComponent(groups[k]->GetComponent().c_str());
      }
    }
  }
  return true;
}
