// Has C++ linkage, so the definition must also be compiled as C++.
int twice(int x);
