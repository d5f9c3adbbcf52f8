/*
 * Lists the files one source file depends on by walking the plLBDepend records depth first and
 * writing one path per line. InitialPass resolves the dependencies before it opens the output,
 * then hands ListDependencies a set of seen records, shared by the whole recursion.
 */
#include "plOutputRequiredFilesCommand.h"

#include "plLBDepend.h"
#include "plMakefile.h"

bool plOutputRequiredFilesCommand::InitialPass(std::vector<std::string> const& args,
                                               plExecutionStatus&)
{
  if (args.size() != 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  this->SourceName = args[0];
  this->OutputPath = args[1];

  plLBDepend walker;
  walker.SetMakefile(this->Makefile);
  walker.AddSearchPath(this->Makefile->GetStartDirectory());
  const plDependInformation* info = walker.FindDependencies(this->SourceName.c_str());

  FILE* fout = std::fopen(this->OutputPath.c_str(), "w");
  if (!fout) {
    this->SetError("Can not open output file: " + this->OutputPath);
    return false;
  }
  std::unordered_set<const plDependInformation*> visited;
  this->ListDependencies(info, fout, visited);
  std::fclose(fout);
  return true;
}

void plOutputRequiredFilesCommand::ListDependencies(
  const plDependInformation* info,
  FILE* fout,
  std::unordered_set<const plDependInformation*>& visited)
{
  visited.insert(info);
  for (const plDependInformation* dependency : info->Dependencies) {
    // A failed insert means the record was already reached by another path, so include cycles end
    // here and no record is written twice.
    if (!visited.insert(dependency).second) {
      continue;
    }
    std::string::size_type dot = dependency->FilePath.rfind('.');
    // The whole suffix is compared: a.h is left out but a.hxx is written. Skipped files are still
    // descended into.
    if (dot != std::string::npos && dependency->FilePath.compare(dot, std::string::npos, ".h")) {
      std::fprintf(fout, "%s\n", dependency->FilePath.c_str());
    }
    this->ListDependencies(dependency, fout, visited);
  }
}
