// plCursesFilePathWidget: the value of a FILEPATH cache entry: a path widget whose TAB also
// completes to file names.
#ifndef plCursesFilePathWidget_h
#define plCursesFilePathWidget_h

#include "plCursesPathWidget.h"

class plCursesFilePathWidget : public plCursesPathWidget
{
public:
  plCursesFilePathWidget(int width, int height, int left, int top);

protected:
  int GlobType() const override;
};

#endif
