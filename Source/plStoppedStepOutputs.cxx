#include "plStoppedStepOutputs.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ListFile;
timespec StepStart;
bool Begun = false;
// The journal of the step, open and locked while it runs; -1 when it has none.
int Journal = -1;

// The processes of a step take a signal to their process group each at its own moment: a make
// may look at the file it was making (and keep it, unchanged so far) before this program notes
// the stop.  What changed from that look on must go as well; a rule that ended within this
// margin before the stop is only made again.
constexpr time_t StopMargin = 1;

bool Earlier(timespec const& a, timespec const& b)
{
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The list's text; empty when it cannot be read (a target whose rules write no file).
std::string ReadList()
{
  std::string text;
  int const fd = open(ListFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return text;
  }
  char buffer[8192];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof(buffer))) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
    }
  }
  close(fd);
  return text;
}

// Through the descriptor: the interrupted thread may hold the lock of stderr's stream.
void Say(std::string const& text)
{
  size_t done = 0;
  while (done < text.size()) {
    ssize_t const n = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    done += static_cast<size_t>(n);
  }
}

// Removes each listed regular file whose time lies between `from` and now (a time after now is
// not the step's doing: a file dated ahead stays), saying why.
void RemoveListedSince(timespec const& from, const char* why)
{
  std::string const list = ReadList();
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  for (size_t start = 0, end; start < list.size(); start = end + 1) {
    end = list.find('\n', start);
    if (end == std::string::npos) {
      end = list.size();
    }
    std::string const path = list.substr(start, end - start);
    struct stat info;
    if (!path.empty() && lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        !Earlier(info.st_mtim, from) && !Earlier(now, info.st_mtim) && unlink(path.c_str()) == 0) {
      Say("*** Deleting file '" + path + "', " + why + "\n");
    }
  }
}

// The journal is empty once its step has ended; a step that starts writes one byte, so the
// journal's time is that start.
void CloseJournal()
{
  if (Journal >= 0) {
    while (ftruncate(Journal, 0) < 0 && errno == EINTR) {
    }
    close(Journal);
    Journal = -1;
  }
}

} // namespace

void plStoppedStepOutputs::Begin(std::string const& listFile)
{
  ListFile = listFile;
  std::string const journal = listFile + ".running";
  // Only the tree's own regular file is a journal: what a link or a second name in its place
  // leads to (another tree's file, the user's) is neither read, created nor emptied, and a
  // special file there is not waited on.
  Journal = open(journal.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  struct stat info;
  if (Journal >= 0 &&
      (fstat(Journal, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
       flock(Journal, LOCK_EX | LOCK_NB) != 0)) {
    close(Journal);
    Journal = -1;
  }
  if (Journal >= 0 && info.st_size > 0) {
    RemoveListedSince(info.st_mtim, "changed by a step that was killed");
    while (ftruncate(Journal, 0) < 0 && errno == EINTR) {
    }
  }
  if (Journal >= 0 && write(Journal, "1", 1) != 1) {
    close(Journal);
    Journal = -1;
  }
  // The clock file times are taken from, which may lag the finer one by a tick.
#ifdef CLOCK_REALTIME_COARSE
  clock_gettime(CLOCK_REALTIME_COARSE, &StepStart);
#else
  clock_gettime(CLOCK_REALTIME, &StepStart);
#endif
  Begun = true;
}

void plStoppedStepOutputs::RemoveChanged(timespec const& stopped)
{
  if (!Begun) {
    return;
  }
  timespec from = stopped;
  from.tv_sec -= StopMargin;
  if (Earlier(from, StepStart)) {
    from = StepStart;
  }
  RemoveListedSince(from, "changed after the stop");
  CloseJournal();
}

void plStoppedStepOutputs::End()
{
  CloseJournal();
}

void plStoppedStepOutputs::RemoveKilled()
{
  if (!Begun) {
    return;
  }
  RemoveListedSince(StepStart, "changed by a step that was killed");
  CloseJournal();
}
