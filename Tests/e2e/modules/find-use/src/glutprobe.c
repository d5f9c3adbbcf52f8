#include <GL/glut.h>
#include <stdio.h>

/* Opening a window needs a display: the program only shows that it links with both libraries
   and that the header is freeglut's. */
int main(int argc, char** argv)
{
  if (argc > 1) {
    glutInit(&argc, argv);
    glutCreateWindow("probe");
    glClear(GL_COLOR_BUFFER_BIT);
  }
#ifdef FREEGLUT
  printf("freeglut, GLUT API %d\n", GLUT_API_VERSION);
#else
  printf("GLUT API %d\n", GLUT_API_VERSION);
#endif
  return 0;
}
