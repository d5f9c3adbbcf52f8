#include "plCursesFilePathWidget.h"

plCursesFilePathWidget::plCursesFilePathWidget(int width, int height, int left, int top)
  : plCursesPathWidget(width, height, left, top)
{
  this->Type = plCacheManager::FILEPATH;
}

int plCursesFilePathWidget::GlobType() const
{
  return 0;
}
