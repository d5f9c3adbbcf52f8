/*
 * Shows that a set of X libraries can be included, linked and loaded together, without opening a
 * display. The table of addresses makes the linker resolve each listed function, and main() counts
 * them, then compares the Xkb and Xpm headers with the libraries that run. Xlib.h comes first
 * because many extension headers use its types. PERL_SAYS and PYTHON_SAYS must be string macros,
 * as they are joined to the output through "%s".
 */
#include <X11/Xlib.h>
#include <X11/ICE/ICElib.h>
#include <X11/Intrinsic.h>
#include <X11/SM/SMlib.h>
#include <X11/XKBlib.h>
#include <X11/Xauth.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xdmcp.h>
#include <X11/Xft/Xft.h>
#include <X11/Xmu/Xmu.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XKBfile.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xext.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/Xrender.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>
#include <X11/extensions/shape.h>
#include <X11/extensions/xf86vmode.h>
#include <X11/xpm.h>
#include <stdio.h>

#include "perl.h"
#include "python.h"

/* One function of each library, by address: the link must resolve them all. */
typedef void (*function)(void);
/* The casts give functions of different signatures one element type. They are never called through
   it, which would need a cast back to the real type. */
static const function used[] = {
  (function)XRRQueryVersion,        (function)XListInputDevices,
  (function)XIQueryVersion,         (function)XkbLibraryVersion,
  (function)XkbIndentText,          (function)XF86VidModeQueryVersion,
  (function)XcursorGetDefaultSize,  (function)XineramaQueryScreens,
  (function)XSetExtensionErrorHandler, (function)XShmQueryVersion,
  (function)XftInit,                (function)XRenderQueryVersion,
  (function)XScreenSaverQueryInfo,  (function)XtToolkitInitialize,
  (function)XmuCopyISOLatin1Lowered,(function)XpmLibraryVersion,
  (function)XShapeQueryVersion,     (function)DPMSQueryExtension,
  (function)XFixesQueryVersion,     (function)XCompositeQueryVersion,
  (function)XdmcpFlush,             (function)XauGetAuthByAddr,
  (function)IceConnectionNumber,    (function)SmcOpenConnection,
};

int main(void)
{
  /* These start as the header's version because XkbLibraryVersion() reads them for its check, then
     overwrites them with the library's own. */
  int major = XkbMajorVersion, minor = XkbMinorVersion;
  size_t i, resolved = 0;
  for (i = 0; i < sizeof used / sizeof *used; ++i) {
    /* Adds 1 for each address that is not null, so the total equals the table's length when all
       are resolved. */
    resolved += used[i] != NULL;
  }
  printf("%s, %s, %u functions, xkb %s, xpm %s\n", PERL_SAYS, PYTHON_SAYS, (unsigned)resolved,
         XkbLibraryVersion(&major, &minor) ? "matches" : "differs",
         XpmLibraryVersion() == XpmIncludeVersion ? "matches" : "differs");
  return 0;
}
