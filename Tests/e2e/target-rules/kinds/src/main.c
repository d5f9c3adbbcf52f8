/*
 * Loads the library named by the first argument and prints its plugin_value() beside three linked
 * functions; without a loadable library it exits with 1.
 */
#include <dlfcn.h>
#include <stdio.h>
int foo(void);
int bar(void);
int odd(void);
int main(int argc, char** argv)
{
  void* plugin;
  int (*value)(void);
  if (argc < 2 || !(plugin = dlopen(argv[1], RTLD_NOW))) {
    printf("no plugin\n");
    return 1;
  }
  /* A missing symbol gives null and prints plugin=-1; with plugin.c the first call gives 98 + 1 =
     99. */
  value = (int (*)(void))dlsym(plugin, "plugin_value");
  printf("foo=%d bar=%d odd=%d plugin=%d\n", foo(), bar(), odd(), value ? value() : -1);
  return 0;
}
