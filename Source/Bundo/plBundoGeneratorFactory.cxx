/*
 * Maps short format names such as "TGZ" to creator functions and makes generators from them on
 * request. The constructor fills the creator and description maps; NewGenerator then looks up the
 * creator, calls it, stores the result for later destruction and passes on the logger. The logger
 * has to be set before generators are requested, since the factory does not hand a later one to
 * those already made.
 */
#include "plBundoGeneratorFactory.h"

#include "plBundoDebGenerator.h"
#include "plBundoGenerator.h"
#include "plBundoLog.h"
#include "plBundoNSISGenerator.h"
#include "plBundoRPMGenerator.h"
#include "plBundoSTGZGenerator.h"
#include "plBundoTGZGenerator.h"
#include "plBundoTarBZip2Generator.h"
#include "plBundoTarCompressGenerator.h"
#include "plBundoZIPGenerator.h"
#include "plOStringStream.h"

#include <cstring>

plBundoGeneratorFactory::plBundoGeneratorFactory()
{
  this->RegisterGenerator("TGZ", "Tar GZip compression", plBundoTGZGenerator::CreateGenerator);
  this->RegisterGenerator(
    "STGZ", "Self extracting Tar GZip compression", plBundoSTGZGenerator::CreateGenerator);
  this->RegisterGenerator("ZIP", "ZIP file format", plBundoZIPGenerator::CreateGenerator);
  this->RegisterGenerator(
    "TBZ2", "Tar BZip2 compression", plBundoTarBZip2Generator::CreateGenerator);
  this->RegisterGenerator(
    "TZ", "Tar Compress compression", plBundoTarCompressGenerator::CreateGenerator);
  this->RegisterGenerator("DEB", "Debian packages", plBundoDebGenerator::CreateGenerator);
  this->RegisterGenerator("RPM", "RPM packages", plBundoRPMGenerator::CreateGenerator);
  this->RegisterGenerator("NSIS", "Null Soft Installer", plBundoNSISGenerator::CreateGenerator);
}

// Generators go in creation order, as they were made.
plBundoGeneratorFactory::~plBundoGeneratorFactory()
{
  // The order in which a vector destroys its elements is not specified, so each generator is
  // released explicitly from first to last.
  for (auto& g : this->Generators) {
    g.reset();
  }
}

bool plBundoGeneratorFactory::IsA(const char* type)
{
  return strcmp(type, "plBundoGeneratorFactory") == 0 || this->plObject::IsA(type);
}

void plBundoGeneratorFactory::RegisterGenerator(const char* name,
                                                const char* description,
                                                GeneratorCreator creator)
{
  // During construction Logger is still null, hence the check before logging.
  if (!name || !creator) {
    if (this->Logger) {
      plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, "Cannot register generator\n");
    }
    return;
  }
  // Registering a name again replaces both its creator and its description.
  this->Creators[name] = creator;
  this->Descriptions[name] = description ? description : "";
}

plBundoGenerator* plBundoGeneratorFactory::NewGenerator(const char* name)
{
  plBundoGenerator* generator = this->NewGeneratorInternal(name);
  if (!generator) {
    return nullptr;
  }
  this->Generators.emplace_back(generator);
  generator->SetLogger(this->Logger);
  return generator;
}

// Calls the creator anew each time. A direct caller gets a generator that is neither stored in
// Generators nor given the logger.
plBundoGenerator* plBundoGeneratorFactory::NewGeneratorInternal(const char* name)
{
  if (!name) {
    return nullptr;
  }
  auto it = this->Creators.find(name);
  return it == this->Creators.end() ? nullptr : it->second();
}
