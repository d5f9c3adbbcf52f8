// Entry of the terminal cache editor: help options, terminal set-up, the main form's run from
// loading the cache to the last generate, and the exit status.
#include "plCursesForm.h"
#include "plCursesMainForm.h"
#include "plCursesStandardIncludes.h"
#include "plDocumentation.h"
#include "plDocumentationEntry.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

const int MinimumWidth = 65;
const int MinimumHeight = 6;

const char* plDocumentationName[][3] = {
  { nullptr, "  cplon - Curses Interface for Plon.", nullptr },
  { nullptr, nullptr, nullptr }
};

const char* plDocumentationUsage[][3] = { { nullptr,
                                            "  cplon <path-to-source>\n"
                                            "  cplon <path-to-existing-build>",
                                            nullptr },
                                          { nullptr, nullptr, nullptr } };

const char* plDocumentationDescription[][3] = {
  { nullptr,
    "The \"cplon\" executable is the Plon curses interface.  Project configuration settings "
    "may be specified interactively through this GUI.  Brief instructions are provided at the "
    "bottom of the terminal when the program is running.",
    nullptr },
  { nullptr,
    "Plon is a cross-platform build system generator.  Projects specify their build process "
    "with platform-independent Plon listfiles included in each directory of a source tree with "
    "the name PlonLists.txt. Users build a project by using Plon to generate a build system for "
    "a native tool on their platform.",
    nullptr },
  { nullptr, nullptr, nullptr }
};

const char* plDocumentationOptions[][3] = {
  PL_STANDARD_CACHE_OPTIONS_TABLE
  { nullptr, nullptr, nullptr }
};

const char* plDocumentationSeeAlso[][3] = { { nullptr, "plon", nullptr },
                                            { nullptr, "pruvo", nullptr },
                                            { nullptr, nullptr, nullptr } };

// Prints what the help options asked for, with the documentation of the driver's commands and
// generators; the exit status.
int PrintHelp(plDocumentation& doc)
{
  plon pl;
  std::vector<plDocumentationEntry> commands;
  pl.GetCommandDocumentation(commands, true, false);
  std::vector<plDocumentationEntry> compatCommands;
  pl.GetCommandDocumentation(compatCommands, false, true);
  std::vector<plDocumentationEntry> generators;
  pl.GetGeneratorDocumentation(generators);

  doc.SetName("cplon");
  doc.SetSection("Name", plDocumentationName);
  doc.SetSection("Usage", plDocumentationUsage);
  doc.SetSection("Description", plDocumentationDescription);
  doc.SetSection("Generators", generators);
  doc.SetSection("Options", plDocumentationOptions);
  doc.SetSection("Commands", commands);
  doc.SetSection("Compatibility Commands", compatCommands);
  doc.SetSeeAlsoList(plDocumentationSeeAlso);
  return doc.PrintRequestedDocumentation(std::cout) ? 0 : 1;
}

// ---- Messages -----------------------------------------------------------------------------

// Every message of the core library goes into the main form's message list.
void PlonErrorHandler(const char* message, const char* title, bool&, void* clientData)
{
  static_cast<plCursesForm*>(clientData)->AddError(message, title);
}

void ReleaseScreen()
{
  erase();
  clearok(stdscr, TRUE);
  touchwin(stdscr);
  endwin();
}

} // namespace

int main(int argc, char const* const* argv)
{
  plSystemTools::FindExecutableDirectory(argv[0]);

  {
    plDocumentation doc;
    if (doc.CheckOptions(argc, argv)) {
      return PrintHelp(doc);
    }
  }

  bool debug = false;
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    if (strcmp(argv[i], "-debug") == 0) {
      debug = true;
    } else {
      args.push_back(argv[i]);
    }
  }

  // Output of child commands would write over the screen.
  plSystemTools::SetDisableRunCommandOutput(true);
  if (debug) {
    plCursesForm::DebugStart();
  }

  // curses' own SIGWINCH handler only records the resize; the key loops take KEY_RESIZE.
  initscr();
  noecho();
  cbreak();
  keypad(stdscr, TRUE);

  int x;
  int y;
  getmaxyx(stdscr, y, x);
  if (x < MinimumWidth || y < MinimumHeight) {
    endwin();
    std::cerr << "Window is too small. A size of at least " << MinimumWidth << " x "
              << MinimumHeight << " is required to run cplon." << std::endl;
    return 1;
  }

  std::unique_ptr<plCursesMainForm> form(new plCursesMainForm(args, x));
  // Installed before the cache is read, so that the reasons of a failed load can be shown
  // once the terminal is back.
  plSystemTools::SetErrorCallback(PlonErrorHandler, form.get());
  if (form->LoadCache(nullptr) != 0) {
    ReleaseScreen();
    plSystemTools::SetErrorCallback(nullptr);
    for (std::string const& message : form->GetErrors()) {
      std::cerr << message << std::endl;
    }
    form.reset();
    std::cerr << "Error running plon::LoadCache().  Aborting.\n";
    return 1;
  }
  plCursesForm::CurrentForm = form.get();

  form->InitializeUI();
  int result = form->Configure(1);
  if (result == 0) {
    getmaxyx(stdscr, y, x);
    form->Render(1, 1, x, y);
    form->HandleInput();
  }

  ReleaseScreen();
  plSystemTools::SetErrorCallback(nullptr);
  plCursesForm::CurrentForm = nullptr;
  bool failed = result != 0 || form->GetGenerateFailed();
  form.reset();
  std::cout << std::endl << std::endl;
  // Without a terminal to read from (a script's or a job's input) the session cannot go on.
  if (plCursesForm::InputEnded()) {
    std::cerr << "Input ended: no more keys can be read, so cplon ends." << std::endl;
    return 1;
  }
  return failed ? 1 : 0;
}
