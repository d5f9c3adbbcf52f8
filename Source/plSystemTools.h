// plSystemTools: the build-tool layer over plsys::SystemTools: messages and the process-wide
// error flags, true/false words and ;-lists, running commands, file helpers, RPATH editing,
// archives and version comparison.  Only static functions and process-wide state; no instances.
#ifndef plSystemTools_h
#define plSystemTools_h

#include "hosys/Process.h"
#include "hosys/String.h"
#include "hosys/SystemTools.h"

#include <string>
#include <string_view>
#include <vector>

class plSystemTools : public plsys::SystemTools
{
public:
  // ---- Messages, error flags and callbacks ----------------------------------------------
  // Receives every Message: text, title (may be null), the s_DisableMessages flag so that the
  // receiver may silence later messages, and the client data given with it.
  typedef void (*ErrorCallback)(const char* message,
                                const char* title,
                                bool& disable,
                                void* clientData);
  // Receives every Stdout text; it need not be null-terminated at length.
  typedef void (*StdoutCallback)(const char* text, int length, void* clientData);

  // "Plon Error: " followed by the non-null parts; sets the error flag and shows the text
  // through Message with the title "Error".
  static void Error(const char* m1,
                    const char* m2 = nullptr,
                    const char* m3 = nullptr,
                    const char* m4 = nullptr);
  // To the message callback, or to standard error without the title.  Silent while
  // s_DisableMessages is set.
  static void Message(const char* m, const char* title = nullptr);
  // How many messages were issued so far, silenced ones included.
  static unsigned long GetMessageCount() { return s_MessageCount; }
  // To the output callback, or to standard output; no line end is added.
  static void Stdout(const char* s);
  static void Stdout(const char* s, int length);
  // A null callback puts back the standard-stream fallback.
  static void SetErrorCallback(ErrorCallback f, void* clientData = nullptr);
  static void SetStdoutCallback(StdoutCallback f, void* clientData = nullptr);
  // Error with the text, ": System Error: " and the reason for the last failed system call.
  static void ReportLastSystemError(const char* m);

  // There is no registry here: every "[HKEY...]" reference becomes "/registry".
  static void ExpandRegistryValues(std::string& source, KeyWOW64 view = KeyWOW64_Default);
  // A backslash before every double quote.
  static std::string EscapeQuotes(const char* str);
  // One POSIX shell word that stands for the text exactly, whatever bytes it holds.
  static std::string QuoteForShell(const std::string& text);
  // Kept for callers only; nothing on this platform starts a substitute interpreter.
  static void SetWindows9xComspecSubstitute(const char* str);
  static const char* GetWindows9xComspecSubstitute();

  // The error state is "either flag set"; clearing it always clears both.
  static bool GetErrorOccuredFlag() { return s_ErrorOccured || s_FatalErrorOccured; }
  static void SetErrorOccured() { s_ErrorOccured = true; }
  static bool GetFatalErrorOccured() { return s_FatalErrorOccured; }
  static void SetFatalErrorOccured() { s_FatalErrorOccured = true; }
  static void ResetErrorOccuredFlag()
  {
    s_ErrorOccured = false;
    s_FatalErrorOccured = false;
  }
  static bool GetDisableRunCommandOutput() { return s_DisableRunCommandOutput; }
  static void SetDisableRunCommandOutput(bool v) { s_DisableRunCommandOutput = v; }
  static bool GetRunCommandHideConsole() { return s_RunCommandHideConsole; }
  static void SetRunCommandHideConsole(bool v) { s_RunCommandHideConsole = v; }
  static bool GetForceUnixPaths() { return s_ForceUnixPaths; }
  static void SetForceUnixPaths(bool v) { s_ForceUnixPaths = v; }
  // (end of messages)

  // ---- True/false words and list expansion ----------------------------------------------
  // Case-insensitive, whole-value tests.  They are not complements: "foo" is neither.
  // On: ON, 1, YES, TRUE, Y.  Off: null, empty, OFF, 0, NO, FALSE, N, IGNORE, *-NOTFOUND.
  static bool IsOn(const char* val);
  static bool IsOff(const char* val);
  // "NOTFOUND" or a text ending in "-NOTFOUND", case-sensitive; val must not be null.
  static bool IsNOTFOUND(const char* val);
  // The packager's internal true word "I_ON".
  static bool IsInternallyOn(const char* val);

  // Joins the items into one ;-list, empty items kept: the inverse of ExpandListArgument with
  // empty arguments.  Sized once, since lists of many thousand items pass through here.
  template<typename Range>
  static std::string JoinList(Range const& items)
  {
    std::size_t size = 0;
    for (auto const& item : items) {
      size += std::string_view(item).size() + 1;
    }
    std::string joined;
    joined.reserve(size);
    const char* separator = "";
    for (auto const& item : items) {
      joined += separator;
      joined += item;
      separator = ";";
    }
    return joined;
  }

  // Appends the ";"-separated items of arg to newargs.  "\;" stands for ";" and a ";" inside
  // [...] does not separate; other backslashes and brackets are kept.  Empty items are
  // dropped unless emptyArgs is set.
  static void ExpandListArgument(const std::string& arg,
                                 std::vector<std::string>& newargs,
                                 bool emptyArgs = false);
  static void ExpandList(std::vector<std::string> const& arguments,
                         std::vector<std::string>& newargs);
  // (end of lists)

  // ---- Running commands and parsing command lines ---------------------------------------
  // Runs command[0] with the other strings as its arguments and waits for it.  With output, it
  // is emptied and then receives the child's standard output and standard error merged in
  // arrival order, zero bytes turned into blanks; verbose echoes the same through Stdout.  With
  // retVal every normal exit succeeds and stores its value; without, only exit value 0 does.
  // A failure text (start error, signal, "Process terminated due to timeout\n") is appended
  // to the output and, when verbose, written to standard error.  timeout: seconds, 0 none.
  // With outputEndsAtExit the run ends when the command has exited, as a question to a
  // compiler must: a background process it left holding the output (a compile server) is
  // neither waited for nor killed, and the output keeps its first RunOutputLimit bytes.
  static bool RunSingleCommand(std::vector<plsys::String> const& command,
                               std::string* output = nullptr,
                               int* retVal = nullptr,
                               const char* dir = nullptr,
                               bool verbose = true,
                               double timeout = 0.0,
                               bool outputEndsAtExit = false);
  // What a run that ends at the command's exit keeps of its output: far more than a build's
  // log of a test project, and little memory.
  static const std::size_t RunOutputLimit = 4 << 20;
  // The same for a command string split by ParseArguments; false, running nothing, when it
  // holds no argument.  Never echoes while s_DisableRunCommandOutput is set.
  static bool RunSingleCommand(const char* command,
                               std::string* output = nullptr,
                               int* retVal = nullptr,
                               const char* dir = nullptr,
                               bool verbose = true,
                               double timeout = 0.0,
                               bool outputEndsAtExit = false);

  // Runs a command line through /bin/sh (in dir when given) with standard error merged into
  // the output, which is appended to.  True when the shell exited, retVal then holding its
  // exit status; false when it could not start, was ended by a signal (retVal the signal
  // number) or ran past timeout seconds (0: none).
  static bool RunCommand(const char* command,
                         std::string& output,
                         int& retVal,
                         const char* dir = nullptr,
                         bool verbose = true,
                         int timeout = 0);
  static bool RunCommand(const char* command,
                         std::string& output,
                         const char* dir = nullptr,
                         bool verbose = true,
                         int timeout = 0);

  // Reads one line of a running child's output.  The caller keeps out and err between calls for
  // the same child: they hold the bytes of unfinished lines.  Returns plsysProcessPipe STDOUT or
  // STDERR with a line, Timeout when timeout seconds passed first, None when nothing is left.
  static int WaitForLine(plsysProcess* process,
                         std::string& line,
                         double timeout,
                         std::vector<char>& out,
                         std::vector<char>& err);

  // Splits at blanks and tabs; single or double quotes group; outside quotes a backslash takes
  // the next character, unless the command starts like a Windows path.
  static std::vector<plsys::String> ParseArguments(const char* command);
  // Append the arguments of a Unix shell or a Windows program command line.
  static void ParseUnixCommandLine(const char* command, std::vector<std::string>& args);
  static void ParseWindowsCommandLine(const char* command, std::vector<std::string>& args);
  // Quotes one argument for the Windows command shell (flags: plsysShellFlags).
  static std::string EscapeWindowsShellArgument(const char* arg, int shell_flags);
  // Nothing to do on this platform: children never inherit more than they are given.
  static void DoNotInheritStdPipes();
  // (end of running commands)

  // ---- File-format classification and file helpers --------------------------------------
  // Value 10 is not assigned.
  enum FileFormat
  {
    FORMAT_NONE = 0,
    FORMAT_C = 1,
    FORMAT_CXX = 2,
    FORMAT_FORTRAN = 3,
    FORMAT_JAVA = 4,
    FORMAT_HEADER = 5,
    FORMAT_RESOURCE = 6,
    FORMAT_DEFINITION = 7,
    FORMAT_STATIC_LIBRARY = 8,
    FORMAT_SHARED_LIBRARY = 9,
    FORMAT_OBJECT = 11,
    FORMAT_UNKNOWN = 12
  };
  // The format an extension (with or without its dot) stands for; letter case matters, so
  // "C" is C++ and "c" is C.  Null or empty gives FORMAT_NONE.
  static FileFormat GetFileFormat(const char* ext);
  // Whether name.<ext> exists and is readable for one of the extensions, tried in order.
  static bool DoesFileExistWithExtensions(const char* name,
                                          const std::vector<std::string>& sourceExts);
  // The first existing directory/fname, going up from directory through its parents until the
  // directory just tried is shorter than toplevel (only its length counts); "" when none.
  static std::string FileExistsInParentDirectories(const char* fname,
                                                   const char* directory,
                                                   const char* toplevel);
  // Copies into a file or into a directory under the source's name.
  static bool plCopyFile(const char* source, const char* destination);
  static bool CopyFileIfDifferent(const char* source, const char* destination);
  // rename(2): an existing target is replaced atomically; nothing is reported.
  static bool RenameFile(const char* oldname, const char* newname);
  // Appends the lines of s (line feeds separate, a carriage return before one is dropped);
  // true when s was empty or ended with a line feed.
  static bool Split(const char* s, std::vector<plsys::String>& l);
  using plsys::SystemTools::Split;
  // For paths written into generated build files: doubled slashes collapsed, blanks escaped.
  static std::string ConvertToOutputPath(const char* path);
  static void ConvertToOutputSlashes(std::string& path);
  // For a path put on a command line that is run: doubled slashes collapsed, then quoted for
  // the Unix shell whenever it holds anything but letters, digits and _ . / , : + = @ % -.
  static std::string ConvertToRunCommandPath(const char* path);
  // False when either text is null; an empty suffix always ends the text.
  static bool StringEndsWith(const char* str1, const char* str2);
  // The relative path between two full paths; reports an error (and gives "") for any other.
  static std::string RelativePath(const char* local, const char* remote);
  // The full path with its links resolved as far as it exists; the missing rest follows as it
  // is.
  static std::string ResolvedPath(const std::string& path);
  // A full path whose first ".framework" ends it.
  static bool IsPathToFramework(const char* path);
  // (end of file helpers)

  // ---- File times -----------------------------------------------------------------------
  // Access and modification times in whole seconds, kept to be put back on a file later.  The
  // record is opaque; FileTimeNew hands it to the caller, who frees it with FileTimeDelete.
  static struct plSystemToolsFileTime* FileTimeNew();
  static void FileTimeDelete(plSystemToolsFileTime* t);
  // False when the file cannot be examined.
  static bool FileTimeGet(const char* fname, plSystemToolsFileTime* t);
  static bool FileTimeSet(const char* fname, plSystemToolsFileTime* t);
  // Gives toFile the access and modification times of fromFile, to the second.
  static bool CopyFileTime(const char* fromFile, const char* toFile);
  // (end of file times)

  // ---- Run-time search path editing, version comparison ---------------------------------
  // Replaces oldRPath by newRPath, as whole ":"-separated items, inside the RPATH and RUNPATH
  // strings of an ELF file, in place; the new text must fit into the old string's room.
  // *changed tells whether the file was written; the failure text goes to *emsg.
  static bool ChangeRPath(std::string const& file,
                          std::string const& oldRPath,
                          std::string const& newRPath,
                          std::string* emsg = nullptr,
                          bool* changed = nullptr);
  // Drops the DT_RPATH and DT_RUNPATH entries from the DYNAMIC table and clears their strings.
  static bool RemoveRPath(std::string const& file,
                          std::string* emsg = nullptr,
                          bool* removed = nullptr);
  // The run-time path ChangeRPath leaves in a file that carries value (empty: none); false when
  // the change fails there.
  static bool ChangedRPath(std::string const& value,
                           std::string const& oldRPath,
                           std::string const& newRPath,
                           std::string& result);
  // The file's run-time path (its RPATH entry, else its RUNPATH one), empty when it has none.
  static std::string GetRPath(std::string const& file);
  // Whether the run-time path already holds newRPath (for an empty one: whether there is none).
  static bool CheckRPath(std::string const& file, std::string const& newRPath);
  // The SONAME of a shared library, or the name a versioned symbolic link points to.  After a
  // false answer soname holds nothing usable.
  static bool GuessLibrarySOName(std::string const& fullPath, std::string& soname);
  // Removes a directory tree, trying up to ten times 100 ms apart.
  static bool RepeatedRemoveDirectory(const char* dir);

  enum CompareOp
  {
    CompareLess = 0,
    CompareGreater = 1,
    CompareEqual = 2
  };
  // Compares up to four dotted unsigned numbers, missing ones counting as 0.
  static bool VersionCompare(CompareOp op, const char* lhs, const char* rhs);
  // (end of rpath)

  // ---- Archives -------------------------------------------------------------------------
  // Writes a tar archive of the files (full paths stored relative to the current directory),
  // gzip-, else bzip2-, else xz-compressed when asked; rootOwner records every entry as owned
  // by root (0/0); linksAsLinks stores every symbolic link as the link alone, never what it
  // leads to.  Failures are reported through Error.
  static bool CreateTar(const char* outFileName,
                        const std::vector<plsys::String>& files,
                        bool gzip,
                        bool bzip2,
                        bool verbose,
                        bool rootOwner = false,
                        bool linksAsLinks = false,
                        bool xz = false);
  // Both read any archive libarchive recognises; the gzip flag is not needed.  ExtractTar writes
  // into the current directory only: members with "..", absolute names or a path through a
  // symbolic link are refused and reported.  False when anything failed.
  static bool ExtractTar(const char* inFileName, bool gzip, bool verbose);
  static bool ListTar(const char* inFileName, bool gzip, bool verbose);
  // (end of archives)

  // ---- Environment save and restore, executable directory, colour echo ------------------
  // Always true.
  static bool UnsetEnv(const char* value);
  // Every "name=value" entry of the process environment, in its own order.
  static std::vector<std::string> GetEnvironmentVariables();
  // Sets each entry of env (may be null) and returns the environment as it was before.
  static std::vector<std::string> AppendEnv(std::vector<std::string> const* env);
  // Makes the environment hold exactly the entries of env.
  static void RestoreEnv(const std::vector<std::string>& env);

  // Puts the environment back as it was at construction when the scope ends.
  class SaveRestoreEnvironment
  {
  public:
    SaveRestoreEnvironment();
    virtual ~SaveRestoreEnvironment();
    SaveRestoreEnvironment(SaveRestoreEnvironment const&) = delete;
    SaveRestoreEnvironment& operator=(SaveRestoreEnvironment const&) = delete;

  private:
    std::vector<std::string> Env;
  };

  // Nothing to do on this platform.
  static void EnableVSConsoleOutput();

  // Called once at the start of main: remembers the real directory of the running program.
  static void FindExecutableDirectory(const char* argv0);
  // Empty until found.
  static const char* GetExecutableDirectory();

  // The echo of generated makefiles: colour (plsysTerminalColor bits) only when enabled, and
  // no assumed terminal while the test driver runs the build.
  static void MakefileColorEcho(int color, const char* message, bool newline, bool enabled);
  // (end of environment)

  // ---- Globbing helpers, file digests, shared-library cache -----------------------------
  // Appends the names (not paths) of the entries of directory, "." and ".." included, in which
  // the expression finds a match; a null expression matches nothing.
  static void Glob(const char* directory, const char* regexp, std::vector<std::string>& files);
  // Appends the path with every "/*" expanded into each existing subdirectory at that place.
  static void GlobDirs(const char* fullPath, std::vector<std::string>& files);
  // For a pattern whose last component ends in "*": the entries starting with what precedes
  // the "*".  type: 0 any entry, positive only non-directories, negative only directories.
  static bool SimpleGlob(const plsys::String& glob,
                         std::vector<plsys::String>& files,
                         int type = 0);
  // Writes 32 lower-case hexadecimal characters, no terminating null; false, leaving md5out
  // untouched, when the file is missing or cannot be read to its end.
  static bool ComputeFileMD5(const char* source, char* md5out);
  static std::string ComputeStringMD5(const char* input);
  // (end of globbing)

  // ---- Process-wide state: each section adds its own below its marker -------------------
  // (state: messages)
  static bool s_ErrorOccured;
  static bool s_FatalErrorOccured;
  static bool s_DisableMessages;
  static bool s_DisableRunCommandOutput;
  static bool s_RunCommandHideConsole;
  static bool s_ForceUnixPaths;
  // (state: running commands)
  // (state: environment)
  // (state: globbing)

private:
  // (private: messages)
  static ErrorCallback s_ErrorCallback;
  static void* s_ErrorCallbackClientData;
  static StdoutCallback s_StdoutCallback;
  static void* s_StdoutCallbackClientData;
  static unsigned long s_MessageCount;
  static std::string s_Windows9xComspecSubstitute;
  // (private: running commands)
  // (private: file helpers)
  // (private: rpath)
  // (private: archives)
  // (private: environment)
  // (private: globbing)
};

#endif
