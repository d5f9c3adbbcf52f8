// plCursesMainForm: the screen on which the cache editor shows and edits the cache of one
// build tree, page by page, and runs configure and generate in process.  It owns the driver
// object, the rows (one per shown cache entry), their fields and the form made of them.
#ifndef plCursesMainForm_h
#define plCursesMainForm_h

#include "plCacheManager.h"
#include "plCursesForm.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class plCursesCacheEntryComposite;
class plCursesWidget;
class plon;

class plCursesMainForm : public plCursesForm
{
public:
  plCursesMainForm(const std::vector<std::string>& args, int initialWidth);
  ~plCursesMainForm() override;

  // Builds the rows from the cache: entries new since the last build first, marked "*".
  void InitializeUI();
  // The key loop; it ends on "q" and after "g".
  void HandleInput() override;
  void Render(int left, int top, int width, int height) override;
  void UpdateStatusBar() override { this->UpdateStatusBar(nullptr); }
  // The status line shows the message instead of the current entry's help when one is given.
  virtual void UpdateStatusBar(const char* message);
  void AddError(const char* message, const char* title) override;

  // The key help; in process mode (non-zero) the lines are blanked.
  void PrintKeys(int process = 0);
  // Chooses the visible rows and their fields, after the rows or the advanced mode changed.
  void RePost();
  // Writes the edits into the cache, saves and reloads it, and configures (at start-up only
  // the checks that come before configuring).  -2 when the driver failed that way.
  int Configure(int noconfigure = 0);
  // Generates the build files, first configuring again when another run changed the cache
  // since this editor's last configure.  False when the editor goes on instead: that
  // configure failed or brought entries that the screen has not shown yet.
  bool Generate();
  // Loads the cache, applies the cache options of the command line and the preload scripts;
  // the driver's result.  The directory is the one the arguments chose.
  int LoadCache(const char* dir);
  // Whether a row of that name exists.
  bool LookForCacheEntry(const std::string& key) const;
  // Removes the row of that name; an emptied list shows "EMPTY CACHE" again.
  void RemoveEntry(const char* key);
  void FillCacheManagerFromUI();
  // The value as the cache keeps it: no trailing blanks, forward slashes in paths, and ON or
  // OFF for a boolean.
  static void FixValue(plCacheManager::CacheEntryType type,
                       const std::string& in,
                       std::string& out);
  // Moves to the next row after the current one whose name holds the text, any letter case.
  void JumpToCacheEntry(const char* text);

  // The messages of the core library since the last configure or generate began.
  const std::vector<std::string>& GetErrors() const { return this->Errors; }
  // Whether the last generate failed, which the program's exit status reports.
  bool GetGenerateFailed() const { return this->GenerateFailed; }

  // The driver's progress callback; the client data is the form.
  static void UpdateProgress(const char* message, float progress, void* form);

  static const char* s_ConstHelpMessage;

private:
  plCursesWidget* GetCurrentWidget() const;
  // The visible row of the current field, or null.
  plCursesCacheEntryComposite* GetCurrentRow() const;
  bool IsTooSmall(int width, int height) const;
  bool IsVisible(plCursesCacheEntryComposite* row);
  void SetRows(std::vector<std::unique_ptr<plCursesCacheEntryComposite>> rows);
  static std::unique_ptr<plCursesCacheEntryComposite> MakeEmptyCacheRow();
  // Shows the texts on a message screen until the user leaves it.
  void ShowMessages(const std::vector<std::string>& messages,
                    const char* title,
                    int width,
                    int height);
  // The end of a configure or generate pass: the messages of the pass, then the new rows.
  int FinishPass(int result, const char* title, int width, int height);
  // The status and key lines while a pass runs, and the driver's progress shown there.
  void ShowWorking(const char* message);
  // The part of Configure that runs under the build tree's lock; it notes the cache it leaves.
  int ConfigureLocked(int noconfigure);
  // The MD5 of the build tree's PlonCache.txt, empty when it cannot be read.
  std::string CacheDigest() const;
  // A shown entry of the cache that has no row yet.
  bool IsNewEntry(plCacheManager::CacheIterator& it) const;
  bool HasNewEntries() const;
  // Keys of the main form that no widget took; true when the loop ends.
  bool HandleKey(int key);
  void HandleSearchKey(int key, int width);
  void NextRow();
  void PreviousRow();
  void ShowHelp();
  void DeleteCurrentEntry();

  std::vector<std::unique_ptr<plCursesCacheEntryComposite>> Entries;
  // Names of the rows in Entries.
  std::unordered_set<std::string> EntryKeys;
  std::vector<std::string> Errors;
  std::vector<std::string> Args;
  std::vector<std::string> HelpMessage;
  // Three fields per visible row (label, marker, value) and a null.
  std::vector<FIELD*> Fields;
  std::vector<plCursesCacheEntryComposite*> VisibleRows;
  bool AdvancedMode = false;
  bool OkToGenerate = false;
  bool GenerateFailed = false;
  // CacheDigest as the last configure left the cache.
  std::string ConfiguredCache;
  int NumberOfPages = 0;
  int InitialWidth;
  std::unique_ptr<plon> Plon;
  std::string SearchString;
  std::string OldSearchString;
  bool SearchMode = false;
};

#endif
