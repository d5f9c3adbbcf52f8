// plFileReplacement: a new version of a file, written beside it ("<target>.tmp." and a marked
// random part, see plGeneratedFileTemporaries) and renamed over it, so that the target's name
// holds the old file or the whole new one at every moment.  The temporary is registered for
// removal at a stop (plGeneratedFileTemporaries); a local of its writer, whose end removes what
// was not put in place.  The temporary is readable by its owner alone until its writer gives it
// its mode.
#ifndef plFileReplacement_h
#define plFileReplacement_h

#include <functional>
#include <string>

#include <sys/types.h>

class plFileReplacement
{
public:
  explicit plFileReplacement(std::string target);
  ~plFileReplacement();
  plFileReplacement(const plFileReplacement&) = delete;
  plFileReplacement& operator=(const plFileReplacement&) = delete;

  // Creates the temporary afresh, never through a link, once the leftovers of killed runs beside
  // the target are removed: its descriptor, which the caller closes, or -1 with errno set.
  int Open();
  // Creates the temporary with the contents of source; false with errno set, nothing left.
  bool CopyFrom(const char* source);
  // Creates the temporary holding text; false with errno set, nothing left.
  bool Write(const std::string& text);
  // Creates the temporary as a symbolic link to linkTarget; false with errno set.
  bool LinkTo(const std::string& linkTarget);
  std::string const& GetTemporaryName() const { return this->Temporary; }
  // Gives the temporary the mode it is to be renamed with; false with errno set.
  bool SetMode(mode_t mode);
  // Renames the temporary over the target (a link or a hard link there is replaced, not written
  // through); false with errno set, and the temporary removed.  A link that another run took for
  // a leftover and removed is made again.
  bool Commit();
  // Removes the temporary.  errno is kept: a failure's reason is still to be reported.
  void Discard();

private:
  // Creates the temporary and fills it by write (given its descriptor; false with errno set);
  // false with errno set, nothing left.
  bool Fill(const std::function<bool(int)>& write);
  // Removes this writer's earlier temporary and the leftovers of killed runs, before a new one.
  void Clear();
  // Drops the temporary's name, slot and lock, whatever became of the file.
  void Forget();

  std::string Target;
  std::string Temporary;
  // What the temporary links to, when it is a link.
  std::string LinkTarget;
  int Slot = -1;
  // Holds the temporary's lock until it is renamed or removed, whenever its writer closes it.
  int Lock = -1;
};

#endif
