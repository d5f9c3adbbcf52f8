/*
 * Asks the Java library for its default start-up arguments without creating a virtual machine.
 */
#include <jni.h>
#include <jawt.h>
#include <stdio.h>

int main(void)
{
  JavaVMInitArgs args;
  /* Must be set before the call, which reads it as the requested version. */
  args.version = JNI_VERSION_1_8;
  if (JNI_GetDefaultJavaVMInitArgs(&args) != JNI_OK)
    return 1;
  printf("JNI %x\n", (unsigned)args.version);
  return 0;
}
