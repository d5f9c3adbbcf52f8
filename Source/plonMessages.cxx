// The driver's diagnostics: heading, script position, text laid out as indented paragraphs,
// call stack and, for developer warnings, the hint how to silence them.
#include "plon.h"

#include "plCacheManager.h"
#include "plDocumentationFormatterText.h"
#include "plSystemTools.h"

#include <sstream>

void plon::IssueMessage(plon::MessageType t,
                        std::string const& text,
                        plListFileBacktrace const& backtrace)
{
  std::ostringstream msg;
  if (t == plon::FATAL_ERROR) {
    msg << "Plon Error";
  } else if (t == plon::INTERNAL_ERROR) {
    msg << "Plon Internal Error (please report a bug)";
  } else {
    msg << "Plon Warning";
    if (t == plon::AUTHOR_WARNING) {
      const char* suppress = this->CacheManager->GetCacheValue("PLON_SUPPRESS_DEVELOPER_WARNINGS");
      if (suppress && plSystemTools::IsOn(suppress)) {
        return;
      }
      msg << " (dev)";
    }
  }

  auto i = backtrace.begin();
  if (i != backtrace.end()) {
    msg << (i->Line ? " at " : " in ") << *i;
    ++i;
  }
  msg << ":\n";

  plDocumentationFormatterText formatter;
  formatter.SetIndent("  ");
  formatter.PrintFormatted(msg, text.c_str());

  if (i != backtrace.end()) {
    msg << "Call Stack (most recent call first):\n";
    for (; i != backtrace.end(); ++i) {
      msg << "  " << *i << "\n";
    }
  }

  if (t == plon::AUTHOR_WARNING) {
    msg << "This warning is for project developers.  Use -Wno-dev to suppress it.";
  }
  msg << "\n";

  if (t == plon::FATAL_ERROR || t == plon::INTERNAL_ERROR) {
    plSystemTools::SetErrorOccured();
    plSystemTools::Message(msg.str().c_str(), "Error");
  } else {
    plSystemTools::Message(msg.str().c_str(), "Warning");
  }
}
