/* Its 0 becomes the program's exit status through main() in app.c. */
int l(void)
{
  return 0;
}
