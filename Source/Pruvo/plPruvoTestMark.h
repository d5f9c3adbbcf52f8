// plPruvoTestMark: a mark that one test's process and every process it starts carry in their
// environment, so that a time-out or an interrupt also ends the descendants that left the
// test's process group (a new session whose parent has exited).  Owned by the test's process
// wrapper.
#ifndef plPruvoTestMark_h
#define plPruvoTestMark_h

#include <string>

class plPruvoTestMark
{
public:
  // A mark that no other test of this or another pruvo run carries.
  plPruvoTestMark();

  // While one exists, pruvo's environment holds the mark, after the marks pruvo itself carries
  // (a pruvo run as a test), for the children started meanwhile.
  class Carried
  {
  public:
    explicit Carried(const plPruvoTestMark& mark);
    ~Carried();
    Carried(const Carried&) = delete;
    Carried& operator=(const Carried&) = delete;

  private:
    std::string Inherited;
    bool HadInherited;
  };

  // Stops every process of this user but pruvo that carries the mark, until no more are found,
  // then kills them.
  void KillCarriers() const;

private:
  std::string Token;
};

#endif
