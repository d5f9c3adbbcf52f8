/* Has C linkage, which the extern "C" declaration in main.cxx relies on. */
int add_one(int x) { return x + 1; }
