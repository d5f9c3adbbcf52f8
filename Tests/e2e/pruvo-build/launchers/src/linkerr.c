/* missing() is only declared here, so the link must find its definition elsewhere. */
int missing(void);
int main(void)
{
  return missing();
}
