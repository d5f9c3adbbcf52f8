/* The exit status is a name that this file itself does not declare. */
int main(void)
{
  return undeclared;
}
