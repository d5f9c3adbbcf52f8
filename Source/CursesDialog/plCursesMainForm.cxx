/*
 * Runs the interactive cache editor: cache entries become rows of three form fields, keys move
 * between rows or edit them, and a configure or generate pass writes the values back and rebuilds
 * the rows. Entries owns the rows, VisibleRows points at the shown ones, and Fields lists their
 * form fields in the same order, so a field index divided by 3 gives the row. Whoever changes the
 * rows must release the form first, then call RePost and Render. Both passes end in FinishPass,
 * which shows collected messages and redraws.
 */
#include "plCursesMainForm.h"

#include "plCursesCacheEntryComposite.h"
#include "plCursesDummyWidget.h"
#include "plCursesLabelWidget.h"
#include "plCursesLongMessageForm.h"
#include "plCursesStringWidget.h"
#include "plCursesWidget.h"
#include "plSystemTools.h"
#include "plVersion.h"
#include "plon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const int LabelWidth = 30;
// The value field takes the width of the terminal at start less the label and the margins.
const int ValueMargin = 35;
const int MinimumWidth = 65;
const int MinimumHeight = 6;
const int MaximumLineWidth = 512;
const size_t MaximumHelpLength = 127;

const char* const ErrorsTitle = "Errors occurred during the last pass.";
const char* const ConfigureTitle = "Plon produced the following output.";
const char* const GenerateTitle = "Messages during last pass.";
const char* const ConfiguredElsewhere =
  "The cache was changed by another run since the last configure here; configuring again "
  "with the values shown.";

// Entries of these types get no row, and IsNewEntry does not count them as new, so they do not
// hold back generating.
bool IsHiddenType(plCacheManager::CacheEntryType type)
{
  return type == plCacheManager::INTERNAL || type == plCacheManager::STATIC ||
    type == plCacheManager::UNINITIALIZED;
}

// Render casts the widget of an entry of these types to plCursesStringWidget without a check, so a
// type added here must be edited by that class.
bool IsTextType(plCacheManager::CacheEntryType type)
{
  return type == plCacheManager::STRING || type == plCacheManager::PATH ||
    type == plCacheManager::FILEPATH;
}

// The text cut to width columns or padded with blanks to it.
std::string FitToWidth(std::string text, size_t width)
{
  text.resize(width, ' ');
  return text;
}

std::string VersionLine(size_t width)
{
  std::string version = "Plon Version ";
  version += plVersion::GetPlonVersion();
  if (version.size() < width) {
    version.insert(0, width - version.size(), ' ');
  }
  return FitToWidth(version, width);
}

} // namespace

plCursesMainForm::plCursesMainForm(const std::vector<std::string>& args, int initialWidth)
  : Args(args)
  , InitialWidth(initialWidth)
  , Plon(new plon)
{
  // ShowHelp overwrites the second string with the help of the current entry, so the order of
  // these three matters.
  this->HelpMessage.push_back("Welcome to cplon, curses based user interface for Plon.");
  this->HelpMessage.push_back("");
  this->HelpMessage.push_back(s_ConstHelpMessage);

  this->Plon->SetEditCommandName("cplon");

  // The driver finds the suite's programs beside the running one.
  std::string plonCommand =
    plsys::SystemTools::GetFilenamePath(this->Args.empty() ? std::string() : this->Args[0]);
  // The first argument is replaced by the driver's path, so /opt/bin/cplon becomes /opt/bin/plon.
  // It is changed in the member itself because LoadCache hands the same list to SetCacheArgs
  // later.
  plonCommand += "/plon";
  if (this->Args.empty()) {
    this->Args.push_back(plonCommand);
  } else {
    this->Args[0] = plonCommand;
  }
  this->Plon->SetArgs(this->Args, false);
  this->Plon->SetProgramPath(plonCommand);
}

plCursesMainForm::~plCursesMainForm()
{
  // The form holds the rows' fields, which cannot be freed while it does.
  this->ReleaseForm();
  this->Fields.clear();
  this->VisibleRows.clear();
  this->Entries.clear();
}

// ---- Rows ---------------------------------------------------------------------------------

std::unique_ptr<plCursesCacheEntryComposite> plCursesMainForm::MakeEmptyCacheRow()
{
  std::unique_ptr<plCursesCacheEntryComposite> row(
    new plCursesCacheEntryComposite("EMPTY CACHE", LabelWidth, LabelWidth));
  // The placeholder needs a non-null entry widget, since RePost shows the first row as a fallback
  // only if it has one.
  row->SetEntry(std::unique_ptr<plCursesWidget>(new plCursesDummyWidget(1, 1, 1, 1)));
  return row;
}

// Takes ownership of the new rows. The form and the two lists that point into the old rows are
// dropped before the move assignment destroys those rows. EntryKeys is then refilled, which makes
// these names the known ones for the next IsNewEntry. Fields and VisibleRows stay empty, so the
// caller must call RePost.
void plCursesMainForm::SetRows(std::vector<std::unique_ptr<plCursesCacheEntryComposite>> rows)
{
  this->ReleaseForm();
  this->Fields.clear();
  this->VisibleRows.clear();
  this->Entries = std::move(rows);
  this->EntryKeys.clear();
  for (auto const& row : this->Entries) {
    this->EntryKeys.insert(row->GetValue());
  }
}

// Builds the rows from the cache in two passes that both compare with EntryKeys, the names of the
// rows so far. SetRows replaces those names and so has to come last. With rows A and B and a cache
// of A, B and C, the result is C marked as new, then A and B; a further call with the same cache
// marks none. A new entry also withdraws the permission to generate, so the user has to configure
// once more with it in view.
void plCursesMainForm::InitializeUI()
{
  plCacheManager* cache = this->Plon->GetCacheManager();
  std::vector<std::unique_ptr<plCursesCacheEntryComposite>> rows;
  int valueWidth = this->InitialWidth - ValueMargin;

  plCacheManager::CacheIterator it = cache->GetCacheIterator();
  // New entries first, marked; then those that had a row before.
  for (it.Begin(); !it.IsAtEnd(); it.Next()) {
    if (this->IsNewEntry(it)) {
      rows.emplace_back(
        new plCursesCacheEntryComposite(it.GetName(), it, true, LabelWidth, valueWidth));
      this->OkToGenerate = false;
    }
  }
  for (it.Begin(); !it.IsAtEnd(); it.Next()) {
    if (!IsHiddenType(it.GetType()) && this->LookForCacheEntry(it.GetName())) {
      rows.emplace_back(
        new plCursesCacheEntryComposite(it.GetName(), it, false, LabelWidth, valueWidth));
    }
  }
  if (rows.empty()) {
    rows.push_back(MakeEmptyCacheRow());
  }
  this->SetRows(std::move(rows));
  this->RePost();
}

bool plCursesMainForm::LookForCacheEntry(const std::string& key) const
{
  return this->EntryKeys.count(key) != 0;
}

// A row whose cache entry has gone is hidden, as is an advanced one outside advanced mode. The row
// stays in Entries, so its edited value is kept and still reaches FillCacheManagerFromUI.
bool plCursesMainForm::IsVisible(plCursesCacheEntryComposite* row)
{
  if (!row->GetEntry()) {
    return false;
  }
  plCacheManager::CacheIterator it =
    this->Plon->GetCacheManager()->GetCacheIterator(row->GetValue().c_str());
  return !it.IsAtEnd() && (this->AdvancedMode || !it.GetPropertyAsBool("ADVANCED"));
}

void plCursesMainForm::RePost()
{
  this->ReleaseForm();
  this->Fields.clear();
  this->VisibleRows.clear();
  for (auto const& row : this->Entries) {
    if (this->IsVisible(row.get())) {
      this->VisibleRows.push_back(row.get());
    }
  }
  // Rows without a cache entry ("EMPTY CACHE") or only advanced ones: the first row shows.
  if (this->VisibleRows.empty() && !this->Entries.empty() && this->Entries[0]->GetEntry()) {
    this->VisibleRows.push_back(this->Entries[0].get());
  }
  // The order label, marker, value is relied on elsewhere: row r has its value field at index 3r +
  // 2, which NextRow, PreviousRow and JumpToCacheEntry count with.
  for (plCursesCacheEntryComposite* row : this->VisibleRows) {
    this->Fields.push_back(row->GetLabel()->GetField());
    this->Fields.push_back(row->GetIsNewLabel()->GetField());
    this->Fields.push_back(row->GetEntry()->GetField());
  }
  // new_form finds the end of the array by this null pointer.
  this->Fields.push_back(nullptr);
}

// Drops the row only; the caller removes the cache entry itself. An unknown key changes nothing.
// Otherwise the form is released and Fields and VisibleRows are left empty, so RePost and Render
// must follow. Deleting the last row puts the placeholder row in its place, which keeps Entries
// from being empty.
void plCursesMainForm::RemoveEntry(const char* key)
{
  if (!key) {
    return;
  }
  auto found = std::find_if(this->Entries.begin(),
                            this->Entries.end(),
                            [key](std::unique_ptr<plCursesCacheEntryComposite> const& row) {
                              return row->GetValue() == key;
                            });
  if (found == this->Entries.end()) {
    return;
  }
  this->Plon->UnwatchUnusedCli(key);
  // The row's fields belong to the posted form until it is gone.
  this->ReleaseForm();
  this->Fields.clear();
  this->VisibleRows.clear();
  this->EntryKeys.erase((*found)->GetValue());
  this->Entries.erase(found);
  if (this->Entries.empty()) {
    this->Entries.push_back(MakeEmptyCacheRow());
    this->EntryKeys.insert(this->Entries.back()->GetValue());
  }
}

// ---- Current field ------------------------------------------------------------------------

plCursesWidget* plCursesMainForm::GetCurrentWidget() const
{
  if (!this->Form) {
    return nullptr;
  }
  FIELD* field = current_field(this->Form);
  return field ? static_cast<plCursesWidget*>(field_userptr(field)) : nullptr;
}

plCursesCacheEntryComposite* plCursesMainForm::GetCurrentRow() const
{
  if (!this->Form) {
    return nullptr;
  }
  FIELD* field = current_field(this->Form);
  // For example, index 5 is the value field of row 1. field_index gives a negative number for a
  // field without a form, which the range check turns into null.
  int index = field ? field_index(field) : -1;
  if (index < 0 || static_cast<size_t>(index / 3) >= this->VisibleRows.size()) {
    return nullptr;
  }
  return this->VisibleRows[index / 3];
}

// The value fields were sized for the terminal width at start, so a narrower window is refused
// even above the fixed minimum: started at 100 columns, a width of 90 is too small.
bool plCursesMainForm::IsTooSmall(int width, int height) const
{
  return width < MinimumWidth || width < this->InitialWidth || height < MinimumHeight;
}

// ---- Drawing ------------------------------------------------------------------------------

void plCursesMainForm::Render(int left, int top, int width, int height)
{
  if (this->Form) {
    plCursesWidget* current = this->GetCurrentWidget();
    if (current && IsTextType(current->GetType())) {
      static_cast<plCursesStringWidget*>(current)->SetInEdit(false);
    }
    this->ReleaseForm();
  }
  if (this->IsTooSmall(width, height)) {
    this->UpdateStatusBar(); // the size message
    return;
  }

  int pageHeight = height - 7;
  this->NumberOfPages = 1;
  if (pageHeight > 0) {
    for (size_t i = 0; i < this->VisibleRows.size(); ++i) {
      plCursesCacheEntryComposite* row = this->VisibleRows[i];
      int line = static_cast<int>(i % pageHeight) + 1;
      int page = static_cast<int>(i / pageHeight) + 1;
      bool isNewPage = page > 1 && line == 1;
      if (isNewPage) {
        this->NumberOfPages++;
      }
      // Only the label can start a page, as it is the first field of its row; the other two follow
      // it onto that page. That is why the movement methods test the label with new_page.
      row->GetLabel()->Move(left, top + line - 1, isNewPage);
      row->GetIsNewLabel()->Move(left + 32, top + line - 1, false);
      row->GetEntry()->Move(left + 33, top + line - 1, false);
      row->GetEntry()->SetPage(this->NumberOfPages);
    }
  }

  // The form is made after the moves because the form library refuses to move a field that is
  // already connected to a form.
  this->Form = new_form(this->Fields.data());
  post_form(this->Form);
  this->UpdateStatusBar();
  this->PrintKeys();
  touchwin(stdscr);
  refresh();
}

// A nonzero process means that a pass or a search is running: the key lines are then overwritten
// with blanks. A current widget whose own PrintKeys returns true replaces these lines with its
// own.
void plCursesMainForm::PrintKeys(int process)
{
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  if (this->IsTooSmall(x, y)) {
    return;
  }
  plCursesWidget* current = this->GetCurrentWidget();
  if (!current || !current->PrintKeys()) {
    const char* blanks = "                                                               ";
    const char* enterLine =
      process ? "                           " : "Press [enter] to edit option";
    const char* firstLine = blanks;
    const char* secondLine = blanks;
    const char* thirdLine = blanks;
    if (!process) {
      firstLine = this->OkToGenerate ? "Press [c] to configure     Press [g] to generate and exit"
                                     : "Press [c] to configure                                   ";
      secondLine = "Press [h] for help         Press [q] to quit without generating";
      thirdLine = this->AdvancedMode ? "Press [t] to toggle advanced mode (Currently On)"
                                     : "Press [t] to toggle advanced mode (Currently Off)";
    }
    mvaddstr(y - 4, 0, enterLine);
    mvaddstr(y - 3, 0, firstLine);
    mvaddstr(y - 2, 0, secondLine);
    mvaddstr(y - 1, 0, thirdLine);
  }
  if (current) {
    char pageLine[64];
    snprintf(pageLine, sizeof(pageLine), "Page %d of %d", current->GetPage(), this->NumberOfPages);
    // Right-aligned to column 64: "Page 1 of 2" has 11 characters and starts at column 53.
    mvaddstr(0, 64 - static_cast<int>(strlen(pageLine)), pageLine);
  }
  if (this->Form) {
    pos_form_cursor(this->Form);
  }
}

// Shows the message if there is one, else the name and help text of the current row. In a window
// that is too small it clears the screen and shows the needed size instead, whatever the message.
void plCursesMainForm::UpdateStatusBar(const char* message)
{
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  if (this->IsTooSmall(x, y)) {
    erase();
    clearok(stdscr, TRUE);
    mvprintw(0,
             0,
             "Window is too small. A size of at least %dx%d is required.",
             std::max(MinimumWidth, this->InitialWidth),
             MinimumHeight);
    touchwin(stdscr);
    refresh();
    return;
  }
  size_t width = static_cast<size_t>(std::min(x, MaximumLineWidth));

  std::string bar;
  if (message) {
    bar = message;
  } else if (plCursesCacheEntryComposite* row = this->GetCurrentRow()) {
    bar = row->GetValue();
    if (bar.size() < width) {
      plCacheManager::CacheIterator it =
        this->Plon->GetCacheManager()->GetCacheIterator(row->GetValue().c_str());
      std::string help = " ";
      if (!it.IsAtEnd()) {
        const char* helpString = it.GetProperty("HELPSTRING");
        help = helpString ? std::string(helpString).substr(0, MaximumHelpLength) : "";
      }
      bar += ": ";
      bar += help;
    }
  }

  attron(A_BOLD);
  // Padding to the full width overwrites what is left of a longer earlier text.
  mvaddnstr(y - 5, 0, FitToWidth(bar, width).c_str(), static_cast<int>(width));
  attroff(A_BOLD);
  mvaddnstr(y - 4, 0, VersionLine(width).c_str(), static_cast<int>(width));
  // Drawing has moved the cursor, so it is put back into the current field.
  if (this->Form) {
    pos_form_cursor(this->Form);
  }
}

// Progress callback that ShowWorking registers with this form as the last argument. A negative
// progress means that there is no percentage; 0.5 adds "50%".
void plCursesMainForm::UpdateProgress(const char* message, float progress, void* form)
{
  plCursesMainForm* self = static_cast<plCursesMainForm*>(form);
  if (!self) {
    return;
  }
  std::string text = message ? message : "";
  if (progress >= 0) {
    text += " " + std::to_string(static_cast<int>(100 * progress)) + "%";
  }
  self->UpdateStatusBar(text.c_str());
  self->PrintKeys(1);
  move(1, 1);
  touchwin(stdscr);
  refresh();
}

// Only collects the text; FinishPass shows the list when the pass is over, and the "l" key shows
// it again.
void plCursesMainForm::AddError(const char* message, const char*)
{
  this->Errors.push_back(message ? message : "");
}

// ---- Configure and generate ---------------------------------------------------------------

int plCursesMainForm::LoadCache(const char*)
{
  int result = this->Plon->LoadCache();
  // After a failed load the arguments are not applied and the preload is skipped.
  if (result >= 0) {
    this->Plon->SetCacheArgs(this->Args);
    this->Plon->PreLoadPlonFiles();
  }
  return result;
}

// Runs the message screen until the user leaves it. CurrentForm points at a local object meanwhile
// and has to be set back before that object is destroyed. The screen covers the terminal, so each
// caller renders the main form again afterwards.
void plCursesMainForm::ShowMessages(const std::vector<std::string>& messages,
                                    const char* title,
                                    int width,
                                    int height)
{
  plCursesLongMessageForm screen(messages, title);
  plCursesForm::CurrentForm = &screen;
  screen.Render(1, 1, width, height);
  screen.HandleInput();
  plCursesForm::CurrentForm = this;
}

// Common end of both passes. A nonzero result or any collected message brings up the message
// screen first; the rows are then rebuilt from the cache. A result of -2 returns before the
// rebuild, so the rows stay as they were.
int plCursesMainForm::FinishPass(int result, const char* title, int width, int height)
{
  this->Plon->SetProgressCallback(nullptr, nullptr);
  keypad(stdscr, TRUE);
  if (result != 0 || !this->Errors.empty()) {
    // The flag is read before it is reset because it picks the title and decides whether
    // generating stays allowed; messages without the flag are shown but do not block it.
    bool errors = plSystemTools::GetErrorOccuredFlag();
    if (errors) {
      this->OkToGenerate = false;
    }
    plSystemTools::ResetErrorOccuredFlag();
    this->ShowMessages(this->Errors, errors ? ErrorsTitle : title, width, height);
    // Drawn again also when the pass was refused, so that the keys that follow act on what
    // the screen shows.
    this->Render(1, 1, width, height);
    if (result == -2) {
      return -2;
    }
  }
  this->InitializeUI();
  this->Render(1, 1, width, height);
  return 0;
}

int plCursesMainForm::Configure(int noconfigure)
{
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  this->ShowWorking("Configuring, please wait...");

  // Another configure of the tree finishes first; the values on the screen are saved over it.
  if (!this->Plon->LockBuildTree()) {
    return this->FinishPass(-1, ConfigureTitle, x, y);
  }
  int result = this->ConfigureLocked(noconfigure);
  this->Plon->UnlockBuildTree();
  return this->FinishPass(result, ConfigureTitle, x, y);
}

// The caller must hold the lock on the build tree. The screen's values go into the cache manager
// and from there to disk before the cache is loaded again; without the save in between, the load
// would read the file without those edits.
int plCursesMainForm::ConfigureLocked(int noconfigure)
{
  this->FillCacheManagerFromUI();
  this->Plon->GetCacheManager()->SaveCache(this->Plon->GetHomeOutputDirectory());
  this->LoadCache(nullptr);

  this->Errors.clear();
  // Allowed for now: FinishPass withdraws it if errors were flagged, and InitializeUI does so if
  // new entries turned up.
  this->OkToGenerate = true;
  int result;
  // With checks only, nothing has been configured, so generating stays blocked. A positive result
  // counts as success here, while a negative one is passed on.
  if (noconfigure) {
    result = this->Plon->DoPreConfigureChecks();
    this->OkToGenerate = false;
    if (result > 0) {
      result = 0;
    }
  } else {
    result = this->Plon->Configure();
  }
  // Taken after the configure and still under the lock, so that this editor's own changes to the
  // file are not mistaken by Generate for those of another run.
  this->ConfiguredCache = this->CacheDigest();
  return result;
}

// The digest is 32 hex digits and a terminating null. A file that cannot be read gives an empty
// string, which differs from the digest of any file.
std::string plCursesMainForm::CacheDigest() const
{
  std::string cache = this->Plon->GetHomeOutputDirectory();
  cache += "/PlonCache.txt";
  char digest[33] = { 0 };
  return plSystemTools::ComputeFileMD5(cache.c_str(), digest) ? digest : "";
}

// Uses the same test as InitializeUI, so it tells in advance whether rebuilding the rows would
// mark any as new. It must run before that rebuild, which makes all shown names known.
bool plCursesMainForm::HasNewEntries() const
{
  plCacheManager::CacheIterator it = this->Plon->GetCacheManager()->GetCacheIterator();
  for (it.Begin(); !it.IsAtEnd(); it.Next()) {
    if (this->IsNewEntry(it)) {
      return true;
    }
  }
  return false;
}

bool plCursesMainForm::IsNewEntry(plCacheManager::CacheIterator& it) const
{
  return !IsHiddenType(it.GetType()) && !this->LookForCacheEntry(it.GetName());
}

// Returns true when the editor is to close, not when generating worked: a refused lock or a failed
// generate also returns true and is recorded in GenerateFailed. False comes back only when the
// tree had to be configured again and the user should look at the outcome first.
bool plCursesMainForm::Generate()
{
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  this->ShowWorking("Generating, please wait...");

  this->Errors.clear();
  if (!this->Plon->LockBuildTree()) {
    this->GenerateFailed = true;
    this->FinishPass(-1, GenerateTitle, x, y);
    return true;
  }
  // The model in memory is that of this editor's last configure.  Another run that configured
  // the tree since then left a cache that the model would not match, so the tree is configured
  // again first, with the lock held through the generate; the lock is not held while the
  // editor waits for keys, where it would hold up every build's check of the tree.
  if (this->CacheDigest() != this->ConfiguredCache) {
    int result = this->ConfigureLocked(0);
    // Inserted after the configure because ConfigureLocked clears the list, and at the front so
    // that it heads the messages. A list that is not empty also makes FinishPass show it.
    this->Errors.insert(this->Errors.begin(), ConfiguredElsewhere);
    if (result != 0 || plSystemTools::GetErrorOccuredFlag() || this->HasNewEntries()) {
      // The user sees what that configure brought before anything is generated.
      this->Plon->UnlockBuildTree();
      this->FinishPass(result, ConfigureTitle, x, y);
      return false;
    }
  }
  int result = this->Plon->Generate();
  this->Plon->UnlockBuildTree();
  this->GenerateFailed = result != 0;
  this->FinishPass(result, GenerateTitle, x, y);
  return true;
}

// Draws the message with the key lines blanked and then registers the progress callback.
// FinishPass must follow to unregister it.
void plCursesMainForm::ShowWorking(const char* message)
{
  move(1, 1);
  this->UpdateStatusBar(message);
  this->PrintKeys(1);
  touchwin(stdscr);
  refresh();
  this->Plon->SetProgressCallback(plCursesMainForm::UpdateProgress, this);
}

// Copies the edited values into the cache manager. Both sides pass through FixValue first, so a
// field holding "a/b" with padding blanks equals a stored "a/b" and is not flagged as modified.
// Rows without a cache entry, such as the placeholder, are skipped.
void plCursesMainForm::FillCacheManagerFromUI()
{
  plCacheManager* cache = this->Plon->GetCacheManager();
  for (auto const& row : this->Entries) {
    plCacheManager::CacheIterator it = cache->GetCacheIterator(row->GetValue().c_str());
    if (it.IsAtEnd() || !row->GetEntry()) {
      continue;
    }
    std::string oldValue;
    std::string newValue;
    FixValue(it.GetType(), it.GetValue(), oldValue);
    FixValue(it.GetType(), row->GetEntry()->GetValue(), newValue);
    if (oldValue != newValue) {
      it.SetProperty("MODIFIED", true);
      it.SetValue(newValue.c_str());
    }
  }
}

void plCursesMainForm::FixValue(plCacheManager::CacheEntryType type,
                                const std::string& in,
                                std::string& out)
{
  // Cuts trailing blanks only: "lib  " has its last other character at 2, so 3 characters are
  // kept. A value of nothing but blanks becomes empty.
  std::string::size_type end = in.find_last_not_of(' ');
  out = end == std::string::npos ? std::string() : in.substr(0, end + 1);
  if (type == plCacheManager::PATH || type == plCacheManager::FILEPATH) {
    plsys::SystemTools::ConvertToUnixSlashes(out);
  }
  // Whatever IsOff does not accept becomes ON, so a boolean is stored as one of two spellings.
  if (type == plCacheManager::BOOL) {
    out = plSystemTools::IsOff(out.c_str()) ? "OFF" : "ON";
  }
}

// ---- Keys ---------------------------------------------------------------------------------

void plCursesMainForm::JumpToCacheEntry(const char* text)
{
  std::string wanted = plsys::SystemTools::LowerCase(text ? text : "");
  if (wanted.empty() || !this->Form) {
    return;
  }
  FIELD* current = current_field(this->Form);
  if (!current) {
    return;
  }
  int start = field_index(current);
  int lastValue = static_cast<int>(this->VisibleRows.size()) * 3 - 1;
  do {
    int index = field_index(current_field(this->Form));
    if (index != start) {
      std::string name = plsys::SystemTools::LowerCase(this->VisibleRows[index / 3]->GetValue());
      if (name.find(wanted) != std::string::npos) {
        return;
      }
    }
    if (index < lastValue) {
      // REQ_NEXT_FIELD stays within the page and would go round to its top, so a page request is
      // needed when the next row's label starts a page.
      form_driver(this->Form, new_page(this->Fields[index + 1]) ? REQ_NEXT_PAGE : REQ_NEXT_FIELD);
    } else {
      set_current_field(this->Form, this->Fields[2]);
    }
  } while (field_index(current_field(this->Form)) != start);
}

void plCursesMainForm::NextRow()
{
  int index = field_index(current_field(this->Form));
  int lastValue = static_cast<int>(this->VisibleRows.size()) * 3 - 1;
  // With 4 visible rows the last value field has index 11; there the key does nothing instead of
  // wrapping.
  if (index >= lastValue) {
    return;
  }
  form_driver(this->Form, new_page(this->Fields[index + 1]) ? REQ_NEXT_PAGE : REQ_NEXT_FIELD);
}

void plCursesMainForm::PreviousRow()
{
  int index = field_index(current_field(this->Form));
  if (index <= 2) {
    return;
  }
  // Index - 2 is the row's own label and index - 3 the value field of the row above. With 17 rows
  // a page, row 17 has fields 51 to 53: from 53 the label 51 starts page 2, so the form goes back
  // a page and then to field 50, the last value on it.
  if (new_page(this->Fields[index - 2])) {
    form_driver(this->Form, REQ_PREV_PAGE);
    set_current_field(this->Form, this->Fields[index - 3]);
  } else {
    form_driver(this->Form, REQ_PREV_FIELD);
  }
}

void plCursesMainForm::ShowHelp()
{
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  // Remembered because Render posts a new form, which starts on its first field. The rows are not
  // rebuilt here, so the field still exists afterwards.
  FIELD* current = current_field(this->Form);
  // Emptied first so that an entry without help does not show the text of an earlier one.
  this->HelpMessage[1].clear();
  if (plCursesCacheEntryComposite* row = this->GetCurrentRow()) {
    plCacheManager::CacheIterator it =
      this->Plon->GetCacheManager()->GetCacheIterator(row->GetValue().c_str());
    const char* help = it.IsAtEnd() ? nullptr : it.GetProperty("HELPSTRING");
    if (help) {
      this->HelpMessage[1] = "Current option is: " + row->GetValue() +
        "\nHelp string for this option is: " + help + "\n";
    }
  }
  this->ShowMessages(this->HelpMessage, "Help.", x, y);
  // The screen may have been resized meanwhile.
  getmaxyx(stdscr, y, x);
  this->Render(1, 1, x, y);
  if (this->Form) {
    set_current_field(this->Form, current);
  }
}

void plCursesMainForm::DeleteCurrentEntry()
{
  plCursesCacheEntryComposite* row = this->GetCurrentRow();
  if (!row) {
    return;
  }
  // The configured state no longer matches the cache once an entry is gone.
  this->OkToGenerate = false;
  size_t index = static_cast<size_t>(field_index(current_field(this->Form)) / 3);
  std::string landing;
  // Chooses the row to stand on afterwards: the next one, or the one before if the last is
  // deleted. Of 3 rows, deleting row 1 lands on row 2 and deleting row 2 lands on row 1. For row 0
  // no name is kept, and the new form starts on its first field.
  if (index > 0) {
    landing =
      this->VisibleRows[index + 1 == this->VisibleRows.size() ? index - 1 : index + 1]->GetValue();
  }
  // The name is copied because RemoveEntry destroys the row. The landing row is likewise
  // remembered by name, as positions shift when the lists are rebuilt.
  std::string name = row->GetValue();
  this->Plon->GetCacheManager()->RemoveCacheEntry(name.c_str());
  this->RemoveEntry(name.c_str());
  this->RePost();
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  this->Render(1, 1, x, y);
  if (landing.empty() || !this->Form) {
    return;
  }
  for (plCursesCacheEntryComposite* visible : this->VisibleRows) {
    if (visible->GetValue() == landing) {
      set_current_field(this->Form, visible->GetEntry()->GetField());
      break;
    }
  }
}

// Acts on a key that the current widget did not take. Returns true when the editor is to close.
// The form must be posted, since the movement keys use it without a check.
bool plCursesMainForm::HandleKey(int key)
{
  int x;
  int y;
  getmaxyx(stdscr, y, x);
  if (key == 'q') {
    return true;
  }
  if (key == KEY_DOWN || key == plCursesCtrl('n')) {
    this->NextRow();
  } else if (key == KEY_UP || key == plCursesCtrl('p')) {
    this->PreviousRow();
  } else if (key == KEY_NPAGE || key == plCursesCtrl('d')) {
    form_driver(this->Form, REQ_NEXT_PAGE);
  } else if (key == KEY_PPAGE || key == plCursesCtrl('u')) {
    form_driver(this->Form, REQ_PREV_PAGE);
  } else if (key == 'c') {
    this->Configure();
  } else if (key == 'h') {
    this->ShowHelp();
  } else if (key == 'l') {
    this->ShowMessages(this->Errors, ErrorsTitle, x, y);
    getmaxyx(stdscr, y, x);
    this->Render(1, 1, x, y);
  } else if (key == '/') {
    this->SearchMode = true;
    this->UpdateStatusBar("Search");
    this->PrintKeys(1);
    touchwin(stdscr);
    refresh();
  } else if (key == 'n') {
    if (!this->OldSearchString.empty()) {
      this->JumpToCacheEntry(this->OldSearchString.c_str());
    }
  } else if (key == 't') {
    this->AdvancedMode = !this->AdvancedMode;
    // The set of visible rows changes with the mode, so the field list has to be rebuilt before
    // Render makes a form of it.
    this->RePost();
    this->Render(1, 1, x, y);
  } else if (key == 'g') {
    if (this->OkToGenerate) {
      return this->Generate();
    }
  } else if (key == 'd') {
    this->DeleteCurrentEntry();
  }
  return false;
}

// Enter runs the search and keeps the text for "n"; an empty search leaves the earlier text in
// place. Other characters than letters, digits and underscore are ignored.
void plCursesMainForm::HandleSearchKey(int key, int width)
{
  if (key == 10 || key == KEY_ENTER) {
    this->SearchMode = false;
    if (!this->SearchString.empty()) {
      this->JumpToCacheEntry(this->SearchString.c_str());
      this->OldSearchString = this->SearchString;
    }
    this->SearchString.clear();
  } else if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') ||
             (key >= '0' && key <= '9') || key == '_') {
    // The prompt "Search: " takes 8 columns, so at a width of 80 the limit of 70 characters keeps
    // the text and the cursor on one line.
    if (static_cast<int>(this->SearchString.size()) < width - 10) {
      this->SearchString += static_cast<char>(key);
    }
  } else if (key == plCursesCtrl('h') || key == KEY_BACKSPACE || key == KEY_DC) {
    if (!this->SearchString.empty()) {
      this->SearchString.pop_back();
    }
  }
}

// Each turn redraws the bars, reads one key and offers it to the search, or else to the current
// widget and then to HandleKey. The loop ends on "q", at the end of the input, or when HandleKey
// asks to close.
void plCursesMainForm::HandleInput()
{
  if (!this->Form) {
    return;
  }
  for (;;) {
    this->UpdateStatusBar();
    this->PrintKeys();
    int x;
    int y;
    if (this->SearchMode) {
      getmaxyx(stdscr, y, x);
      std::string search = "Search: " + this->SearchString;
      this->UpdateStatusBar(search.c_str());
      this->PrintKeys(1);
      // Puts the cursor behind the typed text on the status line: column 8 while the search is
      // empty.
      move(y - 5, static_cast<int>(search.size()));
      touchwin(stdscr);
      refresh();
    }
    int key = plCursesForm::ReadKey();
    if (key == ERR) {
      return;
    }
    getmaxyx(stdscr, y, x);
    if (key == KEY_RESIZE) {
      plCursesForm::HandleResize();
      continue;
    }
    // While the window is too small no form is posted: only "q" counts.
    if (this->IsTooSmall(x, y) || !this->Form) {
      if (key == 'q') {
        return;
      }
      continue;
    }
    if (this->SearchMode) {
      this->HandleSearchKey(key, x);
    } else {
      plCursesWidget* current = this->GetCurrentWidget();
      // The widget gets the key by reference and may replace it, so the tests below look at the
      // key it hands back. True is taken as a changed value, which has to be configured before
      // generating is allowed again.
      if (current && current->HandleInput(key, this, stdscr)) {
        this->OkToGenerate = false;
        this->UpdateStatusBar();
        this->PrintKeys();
      } else if (key == ERR) {
        // The widget's edit loop met the end of the input.
        return;
      } else {
        plCursesForm::LogKey("Main form handling input, key: %d", key);
        // A key handed back by a widget may find the window too small now.
        if (key == 'q' || (this->Form && this->HandleKey(key))) {
          return;
        }
      }
    }
    touchwin(stdscr);
    refresh();
  }
}
