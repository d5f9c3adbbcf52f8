// plSourceFileLocation: the identity of one reference to a source file (directory and name as
// far as they are known, and which part is still uncertain), and whether two references name
// the same file.  A plain value: copied freely, owns nothing.
#ifndef plSourceFileLocation_h
#define plSourceFileLocation_h

#include <string>

class plMakefile;

class plSourceFileLocation
{
public:
  // Records a reference made in the scripts of `mf`; settles the extension at once when it
  // is a known one or the name is an existing file.
  plSourceFileLocation(plMakefile* mf, const char* name);

  // Refines the location from another spelling of the same reference.
  void Update(const char* name);
  // Takes over what the other location knows for sure.
  void Update(const plSourceFileLocation& loc);

  // Settles an ambiguous directory under the current source or binary directory.
  void DirectoryUseSource();
  void DirectoryUseBinary();

  void UpdateExtension(const char* name);
  void UpdateDirectory(const char* name);

  // Asked of a location whose extension is known, with one whose extension is ambiguous.
  bool MatchesAmbiguousExtension(const plSourceFileLocation& loc) const;

  // Whether `loc` names the same file; on success this location takes over what `loc` knows.
  bool Matches(const plSourceFileLocation& loc);

  plMakefile* GetMakefile() const { return this->Makefile; }
  bool DirectoryIsAmbiguous() const { return this->AmbiguousDirectory; }
  bool ExtensionIsAmbiguous() const { return this->AmbiguousExtension; }
  // Relative (possibly empty) while the directory is ambiguous, a full path otherwise.
  const std::string& GetDirectory() const { return this->Directory; }
  const std::string& GetName() const { return this->Name; }

private:
  bool IsKnownExtension(const std::string& ext) const;
  bool IsListedExtension(const std::string& ext) const;

  plMakefile* Makefile;
  bool AmbiguousDirectory;
  bool AmbiguousExtension;
  std::string Directory;
  std::string Name;
};

#endif
