// plsys::SystemTools: the static functions through which the whole suite touches paths, files,
// strings and the environment.  It has no instances; the static SystemToolsManager below sets up
// its process-wide state (the path translation table) before main and tears it down at exit.
#ifndef plsys_SystemTools_h
#define plsys_SystemTools_h

#include "hosys/String.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace plsys {

// Counts the managers alive; the first constructed initialises SystemTools, the last destroyed
// finalises it, whatever the order of static initialisation between source units.
class SystemToolsManager
{
public:
  SystemToolsManager();
  ~SystemToolsManager();
  SystemToolsManager(const SystemToolsManager&) = delete;
  SystemToolsManager& operator=(const SystemToolsManager&) = delete;
};

// One per source unit that includes this header.
static SystemToolsManager SystemToolsManagerInstance;

class SystemTools
{
public:
  // ---- Path syntax and conversion -------------------------------------------------------
  // "/" is the separator.  Roots: "//", "/", "X:/", "X:", "~/" and "~name/"; a backslash counts as
  // a separator only where a root and its components are split.

  // Backslashes (unless followed by a blank) become "/", doubled slashes are collapsed when one
  // stands after the first character, "~" and "~name" are expanded, one trailing "/" is removed.
  static void ConvertToUnixSlashes(std::string& path);
  // Runs of slashes collapsed (a leading run to "//") and blanks escaped with a backslash.
  static std::string ConvertToUnixOutputPath(const char* path);
  static std::string ConvertToOutputPath(const char* path);
  // Backslashes, collapsed runs (a leading run keeps two), double quotes around a path with a
  // blank.
  static std::string ConvertToWindowsOutputPath(const char* path);
  // Stores the root text into *root (when given); returns the rest of the path.
  static const char* SplitPathRootComponent(const char* path, std::string* root = nullptr);
  // Element 0 is the root ("" for a relative path), then one element per name, empty ones kept.
  static void SplitPath(const char* path,
                        std::vector<std::string>& components,
                        bool expand_home_dir = true);
  static std::string JoinPath(const std::vector<std::string>& components);
  static std::string JoinPath(std::vector<std::string>::const_iterator first,
                              std::vector<std::string>::const_iterator last);
  static bool ComparePath(const char* c1, const char* c2);
  // Appends the pieces; true when the text was empty or ended with the separator.
  static bool Split(const char* text, std::vector<std::string>& pieces, char separator);
  // Lines without their line feed (and a carriage return before it).
  static bool Split(const char* text, std::vector<std::string>& lines);
  static std::string GetFilenamePath(const std::string& filename);
  static std::string GetFilenameName(const std::string& filename);
  // From the first dot of the name; the Last forms go by its last dot.
  static std::string GetFilenameExtension(const std::string& filename);
  static std::string GetFilenameLastExtension(const std::string& filename);
  static std::string GetFilenameWithoutExtension(const std::string& filename);
  static std::string GetFilenameWithoutLastExtension(const std::string& filename);
  // Begins with "/" or "~".
  static bool FileIsFullPath(const char* path);
  static bool GetShortPath(const char* path, std::string& shortPath);
  static std::string GetParentDirectory(const char* fileOrDir);
  // By whole components; a directory is not a subdirectory of itself.
  static bool IsSubDirectory(const char* fileOrDir, const char* dir);
  // (end of path syntax)

  // ---- Full, relative and translated paths ----------------------------------------------
  // Full paths are built lexically ("." and ".." by components, links not resolved) and then
  // mapped to their logical form through the process-wide translation table.

  // Relative paths are taken from the current directory.
  static std::string CollapseFullPath(const char* path);
  // Relative paths are taken from base (the current directory when base is null).
  static std::string CollapseFullPath(const char* path, const char* base);
  // The path from the directory "from" to "to"; empty when either is not full, "to" unchanged
  // when they share no component.
  static std::string RelativePath(const char* from, const char* to);
  static std::string GetActualCaseForPath(const char* path);
  // Links, "." and ".." resolved by the system; the path unchanged when that fails.
  static std::string GetRealPath(const char* path);
  // 0 on success, -1 on failure.
  static int ChangeDirectory(const char* dir);
  // Whether the process `pid` started this one, directly or through others (read from
  // /proc; false where it cannot be read).
  static bool IsAncestorProcess(long pid);
  // Logical (translated) when collapse is set, else as the system reports it.  Stops the
  // process when there is no current directory.
  static std::string GetCurrentWorkingDirectory(bool collapse = true);
  // Whether the system can tell the current directory: a program asks before anything that
  // would stop it, where it has something to say without one (it was removed, say).
  static bool HasCurrentWorkingDirectory();
  // Shows paths under the existing directory "physical" under the full path "logical".  The
  // first pair entered for a physical directory stays.
  static void AddTranslationPath(const char* physical, const char* logical);
  // Keeps the directory under the name given here even where it is reached through links.
  static void AddKeepPath(const char* dir);
  static void CheckTranslationPath(std::string& path);
  // (end of full paths)

  // ---- String utilities -----------------------------------------------------------------
  // Character arrays returned here are allocated with new[]; the caller frees them with delete[].

  // First character upper case, the rest lower case.
  static std::string Capitalized(const std::string& s);
  // The letters that begin a word (after white space) upper case; the rest unchanged.
  static std::string CapitalizedWords(const std::string& s);
  static std::string UnCapitalizedWords(const std::string& s);
  // "HelloWorldABC" becomes "Hello World ABC".
  static std::string AddSpaceBetweenCapitalizedWords(const std::string& s);
  static std::string LowerCase(const std::string& s);
  static std::string UpperCase(const std::string& s);
  // Null arguments are left out; null when all are null.
  static char* AppendStrings(const char* str1, const char* str2);
  static char* AppendStrings(const char* str1, const char* str2, const char* str3);
  static char* DuplicateString(const char* str);
  static size_t CountChar(const char* str, char c);
  static char* RemoveChars(const char* str, const char* toremove);
  // Keeps 0-9 and A-F only.
  static char* RemoveCharsButUpperHex(const char* str);
  // Changes str in place and returns it.
  static char* ReplaceChars(char* str, const char* toreplace, char replacement);
  // Every non-overlapping occurrence, left to right; the replacement is not searched again.
  static void ReplaceString(std::string& source, const char* replace, const char* with);
  static bool StringStartsWith(const char* str1, const char* str2);
  static bool StringEndsWith(const char* str1, const char* str2);
  // A pointer into str1 at the last occurrence of str2, or null.
  static const char* FindLastString(const char* str1, const char* str2);
  // At most max_len characters: the beginning and the end, dots in the middle.
  static std::string CropString(const std::string& s, size_t max_len);
  // A separator directly after the start of a part belongs to the part.  With isPath a leading
  // "/" is a part of its own.
  static std::vector<plsys::String> SplitString(const char* s,
                                                char separator = '/',
                                                bool isPath = false);
  // An upper estimate of the formatted length; ap is not consumed.
  static int EstimateFormatLength(const char* format, va_list ap);
  // Puts escape_char before every character of chars_to_escape.
  static std::string EscapeChars(const char* str,
                                 const char* chars_to_escape,
                                 char escape_char = '\\');
  // (end of string utilities)

  // ---- Environment, time and system queries ---------------------------------------------
  // Registry view; there is no registry here, so it is accepted and ignored.
  enum KeyWOW64
  {
    KeyWOW64_Default,
    KeyWOW64_32,
    KeyWOW64_64
  };

  // Whole seconds since the epoch.
  static double GetTime();
  // Null when the variable is not set.
  static const char* GetEnv(const char* key);
  // Sets value only when the variable is set.
  static bool GetEnv(const char* key, std::string& value);
  // "name=value"; the text is copied and the copy kept for the life of the process.
  static bool PutEnv(const char* env);
  static const char* GetExecutableExtension();
  static bool ReadRegistryValue(const char* key,
                                std::string& value,
                                KeyWOW64 view = KeyWOW64_Default);
  static bool WriteRegistryValue(const char* key,
                                 const char* value,
                                 KeyWOW64 view = KeyWOW64_Default);
  static bool DeleteRegistryValue(const char* key, KeyWOW64 view = KeyWOW64_Default);
  // Local time through strftime; at most 1023 characters.
  static std::string GetCurrentDateTime(const char* format);
  // "_" before a leading digit, every character other than letters, digits and "_" made "_".
  static std::string MakeCindentifier(const char* s);
  // One line of any length without its line feed and a carriage return before it.
  // *has_newline tells whether the line ended with a line feed.  A positive sizeLimit caps the
  // characters read.  True when anything was read.
  static bool GetLineFromStream(std::istream& is,
                                std::string& line,
                                bool* has_newline = nullptr,
                                long sizeLimit = -1);
  // Columns of the terminal on standard output, COLUMNS when set; -1 when unknown or below 9.
  static int GetTerminalWidth();
  static void Delay(unsigned int msec);
  // Arguments separated by white space, double quotes group; entry 0 is empty.  The caller
  // frees every entry and the vector with delete[].
  static void ConvertWindowsCommandLineToUnixArguments(const char* cmd_line,
                                                       int* argc,
                                                       char*** argv);
  static std::string GetOperatingSystemNameAndVersion();
  // "protocol://rest"; the outputs are left alone when the URL does not match.
  static bool ParseURLProtocol(const std::string& URL, std::string& protocol, std::string& rest);
  // "protocol://[user[:password]@]host[:port]/[path]"; parts not given come back empty.
  static bool ParseURL(const std::string& URL,
                       std::string& protocol,
                       std::string& username,
                       std::string& password,
                       std::string& hostname,
                       std::string& dataport,
                       std::string& datapath);
  static void EnableMSVCDebugHook();
  // (end of environment)

  // ---- File operations ------------------------------------------------------------------
  // Paths are used as given: relative to the current directory, links followed unless noted,
  // no translation.  Failures are reported by the result only; GetLastSystemError says why.

  // Creates the directory and every missing parent (mode 0777 less the umask).  True when the
  // path names a directory afterwards; false when something that is not a directory is in the
  // way.  A backslash is taken for a "/", as in a path a user writes.
  static bool MakeDirectory(const char* path);
  // As MakeDirectory, with every name as it stands: only "/" separates, a backslash is part of
  // a name.  For paths built from names read from disk.
  static bool MakeDirectoryAsNamed(const char* path);
  // Same device, inode and size.
  static bool SameFile(const char* file1, const char* file2);
  // Exists and the real user may read it; an unreadable file counts as missing.
  static bool FileExists(const char* filename);
  // As above and, with isFile set, not a directory.
  static bool FileExists(const char* filename, bool isFile);
  // A trailing "/" or backslash is ignored.
  static bool FileIsDirectory(const char* name);
  // The name as it stands, links followed: a trailing backslash is part of it.
  static bool FileIsDirectoryAsNamed(const char* name);
  // After following links: a plain file (reading it ends), or a named pipe (opening it
  // waits for a writer).
  static bool FileIsRegular(const char* name);
  static bool FileIsFIFO(const char* name);
  static bool FileIsSymlink(const char* name);
  static bool CreateSymlink(const char* origName, const char* newName);
  // Sets origName to the whole target text on success; leaves it alone otherwise.
  static bool ReadSymlink(const char* newName, std::string& origName);
  // Creates a missing file when create is set; otherwise sets the modification time of an
  // existing file to now and keeps its access time.
  static bool Touch(const char* filename, bool create);
  // *result: -1 when file1 is older, 1 when newer, 0 when equal (to the nanosecond).  False, with
  // *result 0, when either file cannot be examined.
  static bool FileTimeCompare(const char* file1, const char* file2, int* result);
  // Copies only when the contents differ; a directory destination (the name as it stands)
  // means the file of the same name inside it.
  static bool CopyFileIfDifferent(const char* source, const char* destination);
  // True when the files differ or cannot be compared.
  static bool FilesDiffer(const char* source, const char* destination);
  // Copies contents and permission mode; a directory destination (the name as it stands)
  // receives the file under its own name.  The destination's directory is made as named.  A
  // read error of the source is a failure.
  static bool CopyFileAlways(const char* source, const char* destination);
  // A program that removes its temporaries when a signal ends it learns of a copy's temporary
  // here: watch is called with its name once it is made, release with watch's result once it
  // is renamed or removed.  None by default.
  using CopyTemporaryWatch = int (*)(const std::string& name);
  using CopyTemporaryRelease = void (*)(int slot);
  static void WatchCopyTemporaries(CopyTemporaryWatch watch, CopyTemporaryRelease release);
  static bool CopyAFile(const char* source, const char* destination, bool always = true);
  // Writes the contents of source to the open descriptor (which stays open); false with errno
  // set when a read or a write failed.
  static bool CopyFileContents(const char* source, int destination);
  // Writes all of text to the open descriptor; false with errno set.  What reached the file is
  // added to *written, when given, also when the write fails.
  static bool WriteContents(const std::string& text, int destination, size_t* written = nullptr);
  // Copies the tree below source into destination, following links; fails on a link that leads
  // back into a directory being copied or into the destination.  Onto itself it does nothing.
  // The destination is read as MakeDirectory reads it; the names below it are copied as they
  // stand.
  static bool CopyADirectory(const char* source, const char* destination, bool always = true);
  // 0 when the file cannot be examined.
  static unsigned long FileLength(const char* filename);
  // Compares ignoring letter case.
  static int Strucmp(const char* s1, const char* s2);
  // Whole seconds; 0 when the file cannot be examined.
  static long ModifiedTime(const char* filename);
  // Status-change time in whole seconds; 0 when unknown.
  static long CreationTime(const char* filename);
  // Parses a text such as "Dec 19 2003" as local time.
  static bool ConvertDateMacroString(const char* str, time_t* tmt);
  // Parses a text such as "Fri Dec 19 14:34:58 2003" as local time.
  static bool ConvertTimeStampMacroString(const char* str, time_t* tmt);
  static std::string GetLastSystemError();
  // Removes a file or a symbolic link, not a directory.
  static bool RemoveFile(const char* source);
  // Removes the tree; links inside it are removed as links, never followed.
  static bool RemoveADirectory(const char* source);
  static size_t GetMaximumFilePathLength();
  // The whole mode word as stat reports it.
  static bool GetPermissions(const char* file, mode_t& mode);
  static bool SetPermissions(const char* file, mode_t mode);
  // (end of file operations)

  // ---- File and program search ----------------------------------------------------------
  enum FileTypeEnum
  {
    Unknown = 0,
    Binary = 1,
    Text = 2
  };

  // Appends the ":"-separated entries of the variable env (PATH when null), then converts every
  // entry of path, also those it held before, to forward slashes.
  static void GetPath(std::vector<std::string>& path, const char* env = nullptr);
  // Looks for name in PLON_FILE_PATH and PATH (unless no_system_path), then in userPaths; the
  // first existing candidate as built, or "".
  static std::string FindName(
    const char* name,
    const std::vector<std::string>& userPaths = std::vector<std::string>(),
    bool no_system_path = false);
  // Full path when the first existing candidate is a file; "" otherwise.
  static std::string FindFile(
    const char* name,
    const std::vector<std::string>& userPaths = std::vector<std::string>(),
    bool no_system_path = false);
  // Full path when the first existing candidate is a directory; "" otherwise.
  static std::string FindDirectory(
    const char* name,
    const std::vector<std::string>& userPaths = std::vector<std::string>(),
    bool no_system_path = false);
  // Full path of an executable regular file.  A name without "/" is looked up in PATH (unless
  // no_system_path) and userPaths only, never in the current directory; empty PATH entries are
  // skipped.
  static std::string FindProgram(
    const char* name,
    const std::vector<std::string>& userPaths = std::vector<std::string>(),
    bool no_system_path = false);
  // The first of names that FindProgram finds.
  static std::string FindProgram(
    const std::vector<std::string>& names,
    const std::vector<std::string>& userPaths = std::vector<std::string>(),
    bool no_system_path = false);
  // Tries lib<name>.so, .a, .sl, .dylib and .dll in each directory of PATH and then userPaths.
  static std::string FindLibrary(const char* name, const std::vector<std::string>& userPaths);
  // The bytes of the file at offset equal the signature.
  static bool FileHasSignature(const char* filename, const char* signature, std::int64_t offset);
  // Binary when the share of non-text bytes among the first length bytes reaches percent_bin.
  static FileTypeEnum DetectFileType(const char* filename,
                                     std::uint64_t length,
                                     double percent_bin);
  // Finds the file name of filename in dir; with try_filename_dirs also in the subdirectories of
  // dir named after the trailing directories of filename.
  static bool LocateFileInDir(const char* filename,
                              const char* dir,
                              std::string& filename_found,
                              bool try_filename_dirs);
  // Splits a command whose program path may hold blanks: the longest leading part that names a
  // program wins; args keeps its leading blank.  Both are empty when nothing matches.
  static void SplitProgramFromArgs(const char* path, std::string& program, std::string& args);
  // False when a non-empty directory part is not an existing directory.
  static bool SplitProgramPath(const char* in_name,
                               std::string& dir,
                               std::string& file,
                               bool errorReport = true);
  static std::string GetProgramPath(const char* path);
  // Locates the running program from argv0 (and the optional build directory and install
  // prefix, which need exeName).  On failure errorMsg lists the paths tried.
  static bool FindProgramPath(const char* argv0,
                              std::string& pathOut,
                              std::string& errorMsg,
                              const char* exeName = nullptr,
                              const char* buildDir = nullptr,
                              const char* installPrefix = nullptr);
  // (end of file search)

private:
  friend class SystemToolsManager;
  // ---- Private state and helpers: each section adds its own below its marker ------------
  // (private: paths)
  // Run by the first and the last SystemToolsManager.
  static void ClassInitialize();
  static void ClassFinalize();
  // Physical directory prefix to logical prefix, both ending with "/"; owned here, created by
  // ClassInitialize and destroyed by ClassFinalize.
  static std::map<std::string, std::string>* TranslationMap;
  // (private: strings and environment)
  // (private: files and search)
};

} // namespace plsys

#endif
