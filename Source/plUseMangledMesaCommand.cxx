/*
 * Copies the headers of one directory into another and redirects the includes among them to the
 * copies. InitialPass checks the arguments and the directory, collects the .h names into a set,
 * and hands each file with that set to CopyAndFullPathMesaHeader. That method filters its file
 * line by line; a file it cannot open is reported and skipped, and the command still returns true.
 */
#include "plUseMangledMesaCommand.h"

#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plSystemTools.h"

#include <fstream>

bool plUseMangledMesaCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() != 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& inputDir = args[0];
  std::string glh = inputDir + "/gl.h";
  // Requiring gl.h up front turns away a wrong path before the output directory is created.
  if (!plsys::SystemTools::FileExists(glh.c_str())) {
    this->SetError("Bad path to Mesa, could not find: " + glh + " ");
    return false;
  }
  const std::string& destDir = args[1];
  std::vector<std::string> files;
  plSystemTools::Glob(inputDir.c_str(), "\\.h$", files);
  if (files.empty()) {
    plSystemTools::Error("Could not open Mesa Directory ", inputDir.c_str());
    return false;
  }
  plsys::SystemTools::MakeDirectory(destDir.c_str());
  // The full set is built before the first copy, since a header may include one that comes later
  // in the list.
  std::unordered_set<std::string> headers(files.begin(), files.end());
  for (std::string const& file : files) {
    this->CopyAndFullPathMesaHeader(inputDir + "/" + file, destDir, headers);
  }
  return true;
}

void plUseMangledMesaCommand::CopyAndFullPathMesaHeader(
  const std::string& source,
  const std::string& outdir,
  const std::unordered_set<std::string>& headers)
{
  std::string outFile = outdir + "/" + plsys::SystemTools::GetFilenameName(source);
  std::ifstream fin(source.c_str());
  if (!fin) {
    plSystemTools::Error("Could not open file for read in copy operation", ": ", source.c_str());
    return;
  }
  // Written beside the copy and put in place only when it differs, so that an unchanged copy
  // keeps its time.
  plGeneratedFileStream fout(outFile.c_str(), true);
  fout.SetCopyIfDifferent(true);
  if (!fout) {
    plSystemTools::Error("Could not open file for write in copy operation: ", outFile.c_str());
    plSystemTools::ReportLastSystemError(outFile.c_str());
    return;
  }
  // Group 1 is the path between the quotes or angle brackets; blanks before and after the # are
  // accepted.
  plsys::RegularExpression includeLine("^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]+)[\">]");
  plsys::RegularExpression glDirLine("(gl|GL)(/|\\\\)([^<\"]+)");
  plsys::RegularExpression glLine("(gl|GL|xmesa)");
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    std::string header;
    if (includeLine.find(line.c_str())) {
      std::string includeFile = includeLine.group_text(1);
      // With gl.h in the set and /out as outdir, an include of GL/gl.h leaves gl.h in group 3 and
      // is written as "/out/gl.h"; a bare gl.h gets there through the second branch.
      if (glDirLine.find(includeFile.c_str())) {
        header = glDirLine.group_text(3);
      } else if (glLine.find(includeFile.c_str())) {
        header = includeFile;
      }
    }
    // Only the headers copied here have a copy to name; any other include stays as written.
    if (!header.empty() && headers.count(header)) {
      fout << "#include \"" << outdir << "/" << header << "\"\n";
    } else {
      fout << line << "\n";
    }
  }
  fin.close();
  fout.Close();
}
