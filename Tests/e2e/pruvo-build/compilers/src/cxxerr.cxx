// Passes a string literal where an int is declared, a conversion C++ does not make implicitly.
int f(int);
int main()
{
  return f("text");
}
