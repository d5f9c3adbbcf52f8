#include "hosys/RegularExpression.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

// The compiled program is a magic byte followed by nodes: an opcode byte, a 16-bit next link
// (high byte first, relative to the node; subtracted for BACK) and the operand, if any.

namespace {

const unsigned char MAGIC = 0234;
const long MaxProgramSize = 32767;

// Work one find may do, in units of about 5 to 25 ns: a character-matching node visited, an
// alternative examined, a choice resumed, or CharactersPerUnit characters scanned by a
// repetition.  "(a|b)*c" over 2 MB of text needs 8 million units; patterns that backtrack
// exponentially reach the budget in a fraction of a second instead of running for minutes.
const std::uint64_t MatchBudget = 20000000;
const std::size_t CharactersPerUnit = 4;

enum Opcode : unsigned char
{
  END = 0,     // end of the program
  BOL = 1,     // start of the searched text
  EOL = 2,     // terminating null of the searched text
  ANY = 3,     // any one character
  ANYOF = 4,   // one character of the null-terminated set that follows
  ANYBUT = 5,  // one character not in the set that follows
  BRANCH = 6,  // one alternative: its operand, else the next branch
  BACK = 7,    // link leads backwards
  EXACTLY = 8, // the null-terminated literal that follows
  NOTHING = 9, // empty match
  STAR = 10,   // the one-character node that follows, 0 or more times
  PLUS = 11,   // the one-character node that follows, 1 or more times
  OPEN = 20,   // OPEN + n starts group n
  CLOSE = 30   // CLOSE + n ends group n
};

// Flags a parse step reports to its caller.
const int WORST = 0;
const int HASWIDTH = 1; // cannot match the empty string
const int SIMPLE = 2;   // matches exactly one character
const int SPSTART = 4;  // starts with * or ?

const char META[] = "^$.[()|?+*\\";

const char msgNoExpression[] = "RegularExpression::compile(): No expression supplied.";
const char msgErrorInCompile[] = "RegularExpression::compile(): Error in compile.";
const char msgTooBig[] = "RegularExpression::compile(): Expression too big.";
const char msgOutOfMemory[] = "RegularExpression::compile(): Out of memory.";
const char msgTooManyParens[] = "RegularExpression::compile(): Too many parentheses.";
const char msgUnmatchedParens[] = "RegularExpression::compile(): Unmatched parentheses.";
const char msgEmptyOperand[] = "RegularExpression::compile() : *+ operand could be empty.";
const char msgNested[] = "RegularExpression::compile(): Nested *?+.";
const char msgInvalidRange[] = "RegularExpression::compile(): Invalid range in [].";
const char msgUnmatchedBrackets[] = "RegularExpression::compile(): Unmatched [].";
const char msgFollowsNothing[] = "RegularExpression::compile(): ?+* follows nothing.";
const char msgTrailingBackslash[] = "RegularExpression::compile(): Trailing backslash.";
const char msgCorrupted[] = "RegularExpression::find(): Compiled regular expression corrupted.";
const char msgMemoryCorrupted[] = "RegularExpression::find(): Internal error -- memory corrupted.";
const char msgCorruptedPointers[] =
  "RegularExpression::find(): Internal error -- corrupted pointers.";

void regerror(const char* message)
{
  std::printf("%s\n", message);
}

inline unsigned char OP(const char* p)
{
  return static_cast<unsigned char>(*p);
}

inline unsigned NEXT(const char* p)
{
  return (static_cast<unsigned char>(p[1]) << 8) | static_cast<unsigned char>(p[2]);
}

inline const char* OPERAND(const char* p)
{
  return p + 3;
}

inline char* OPERAND(char* p)
{
  return p + 3;
}

inline bool ISMULT(char c)
{
  return c == '*' || c == '+' || c == '?';
}

inline bool isOpen(unsigned char op)
{
  return op > OPEN && op < OPEN + 10;
}

inline bool isClose(unsigned char op)
{
  return op > CLOSE && op < CLOSE + 10;
}

} // namespace

namespace plsys {

// Compile and match state; one compile or find runs at a time in the process.
static const char* regparse; // input scan pointer
static int regnpar;          // number of the next group
static char regdummy;        // output target of the sizing pass
static char* regcode;        // output pointer, &regdummy while sizing
static long regsize;         // bytes counted by the sizing pass
static const char* reginput; // match position
static const char* regbol;   // beginning of the searched text
static const char** regstartp;
static const char** regendp;

static char* reg(int paren, int* flagp);
static char* regbranch(int* flagp);
static char* regpiece(int* flagp);
static char* regatom(int* flagp);

static const char* regnext(const char* p)
{
  if (p == &regdummy) {
    return nullptr;
  }
  unsigned offset = NEXT(p);
  if (offset == 0) {
    return nullptr;
  }
  return OP(p) == BACK ? p - offset : p + offset;
}

static char* regnext(char* p)
{
  return const_cast<char*>(regnext(static_cast<const char*>(p)));
}

static char* regnode(unsigned char op)
{
  char* ret = regcode;
  if (ret == &regdummy) {
    regsize += 3;
    return ret;
  }
  ret[0] = static_cast<char>(op);
  ret[1] = 0;
  ret[2] = 0;
  regcode = ret + 3;
  return ret;
}

static void regc(unsigned char b)
{
  if (regcode != &regdummy) {
    *regcode++ = static_cast<char>(b);
  } else {
    regsize++;
  }
}

// Makes room for a node in front of an already emitted operand.
static void reginsert(unsigned char op, char* opnd)
{
  if (regcode == &regdummy) {
    regsize += 3;
    return;
  }
  std::memmove(opnd + 3, opnd, static_cast<std::size_t>(regcode - opnd));
  regcode += 3;
  opnd[0] = static_cast<char>(op);
  opnd[1] = 0;
  opnd[2] = 0;
}

static void regtail(char* p, const char* val)
{
  if (p == &regdummy) {
    return;
  }
  char* scan = p;
  for (char* temp = regnext(scan); temp; temp = regnext(scan)) {
    scan = temp;
  }
  std::ptrdiff_t offset = OP(scan) == BACK ? scan - val : val - scan;
  scan[1] = static_cast<char>((offset >> 8) & 0377);
  scan[2] = static_cast<char>(offset & 0377);
}

// regtail on the operand chain of a branch; nothing for other nodes.
static void regoptail(char* p, const char* val)
{
  if (!p || p == &regdummy || OP(p) != BRANCH) {
    return;
  }
  regtail(OPERAND(p), val);
}

// Alternation, at the top level or inside a group.
static char* reg(int paren, int* flagp)
{
  *flagp = HASWIDTH;
  char* ret = nullptr;
  int parno = 0;
  if (paren) {
    if (regnpar >= 10) {
      regerror(msgTooManyParens);
      return nullptr;
    }
    parno = regnpar++;
    ret = regnode(static_cast<unsigned char>(OPEN + parno));
  }

  int flags;
  char* br = regbranch(&flags);
  if (!br) {
    return nullptr;
  }
  if (ret) {
    regtail(ret, br);
  } else {
    ret = br;
  }
  if (!(flags & HASWIDTH)) {
    *flagp &= ~HASWIDTH;
  }
  *flagp |= flags & SPSTART;
  while (*regparse == '|') {
    regparse++;
    br = regbranch(&flags);
    if (!br) {
      return nullptr;
    }
    regtail(ret, br);
    if (!(flags & HASWIDTH)) {
      *flagp &= ~HASWIDTH;
    }
    *flagp |= flags & SPSTART;
  }

  char* ender = regnode(static_cast<unsigned char>(paren ? CLOSE + parno : END));
  regtail(ret, ender);
  for (br = ret; br; br = regnext(br)) {
    regoptail(br, ender);
  }

  if (paren) {
    if (*regparse != ')') {
      regerror(msgUnmatchedParens);
      return nullptr;
    }
    regparse++;
  } else if (*regparse != '\0') {
    // Only a ")" can stop the top-level alternation early.
    regerror(msgUnmatchedParens);
    return nullptr;
  }
  return ret;
}

// One alternative: a chain of pieces after a branch node.
static char* regbranch(int* flagp)
{
  *flagp = WORST;
  char* ret = regnode(BRANCH);
  char* chain = nullptr;
  while (*regparse != '\0' && *regparse != '|' && *regparse != ')') {
    int flags;
    char* latest = regpiece(&flags);
    if (!latest) {
      return nullptr;
    }
    *flagp |= flags & HASWIDTH;
    if (!chain) {
      *flagp |= flags & SPSTART;
    } else {
      regtail(chain, latest);
    }
    chain = latest;
  }
  if (!chain) {
    regnode(NOTHING);
  }
  return ret;
}

// An atom with an optional *, + or ?.
static char* regpiece(int* flagp)
{
  int flags;
  char* ret = regatom(&flags);
  if (!ret) {
    return nullptr;
  }
  char op = *regparse;
  if (!ISMULT(op)) {
    *flagp = flags;
    return ret;
  }
  if (!(flags & HASWIDTH) && op != '?') {
    regerror(msgEmptyOperand);
    return nullptr;
  }
  *flagp = op != '+' ? (WORST | SPSTART) : (WORST | HASWIDTH);

  if (op == '*' && (flags & SIMPLE)) {
    reginsert(STAR, ret);
  } else if (op == '*') {
    // x* as a loop: branch(x, back to the branch) or branch(nothing).
    reginsert(BRANCH, ret);
    regoptail(ret, regnode(BACK));
    regoptail(ret, ret);
    regtail(ret, regnode(BRANCH));
    regtail(ret, regnode(NOTHING));
  } else if (op == '+' && (flags & SIMPLE)) {
    reginsert(PLUS, ret);
  } else if (op == '+') {
    // x+ as x, then branch(back to x) or branch(nothing).
    char* next = regnode(BRANCH);
    regtail(ret, next);
    regtail(regnode(BACK), ret);
    regtail(next, regnode(BRANCH));
    regtail(ret, regnode(NOTHING));
  } else {
    // x? as branch(x) or branch(nothing).
    reginsert(BRANCH, ret);
    regtail(ret, regnode(BRANCH));
    char* next = regnode(NOTHING);
    regtail(ret, next);
    regoptail(ret, next);
  }
  regparse++;
  if (ISMULT(*regparse)) {
    regerror(msgNested);
    return nullptr;
  }
  return ret;
}

static char* regatom(int* flagp)
{
  *flagp = WORST;
  char* ret;
  switch (*regparse++) {
    case '^':
      ret = regnode(BOL);
      break;
    case '$':
      ret = regnode(EOL);
      break;
    case '.':
      ret = regnode(ANY);
      *flagp |= HASWIDTH | SIMPLE;
      break;
    case '[': {
      if (*regparse == '^') {
        ret = regnode(ANYBUT);
        regparse++;
      } else {
        ret = regnode(ANYOF);
      }
      if (*regparse == ']' || *regparse == '-') {
        regc(static_cast<unsigned char>(*regparse++));
      }
      while (*regparse != '\0' && *regparse != ']') {
        if (*regparse != '-') {
          regc(static_cast<unsigned char>(*regparse++));
          continue;
        }
        regparse++;
        if (*regparse == ']' || *regparse == '\0') {
          regc('-');
          continue;
        }
        // The range start was emitted already as the member before the "-".
        int from = static_cast<unsigned char>(regparse[-2]) + 1;
        int to = static_cast<unsigned char>(*regparse);
        if (from > to + 1) {
          regerror(msgInvalidRange);
          return nullptr;
        }
        for (; from <= to; ++from) {
          regc(static_cast<unsigned char>(from));
        }
        regparse++;
      }
      regc('\0');
      if (*regparse != ']') {
        regerror(msgUnmatchedBrackets);
        return nullptr;
      }
      regparse++;
      *flagp |= HASWIDTH | SIMPLE;
      break;
    }
    case '(': {
      int flags;
      ret = reg(1, &flags);
      if (!ret) {
        return nullptr;
      }
      *flagp |= flags & (HASWIDTH | SPSTART);
      break;
    }
    case '?':
    case '+':
    case '*':
      regerror(msgFollowsNothing);
      return nullptr;
    case '\\':
      if (*regparse == '\0') {
        regerror(msgTrailingBackslash);
        return nullptr;
      }
      ret = regnode(EXACTLY);
      regc(static_cast<unsigned char>(*regparse++));
      regc('\0');
      *flagp |= HASWIDTH | SIMPLE;
      break;
    default: {
      // The callers stop at "\0", "|" and ")", so this starts a literal run.
      regparse--;
      std::size_t len = std::strcspn(regparse, META);
      if (len > 1 && ISMULT(regparse[len])) {
        len--; // the operator takes the last character alone
      }
      *flagp |= HASWIDTH;
      if (len == 1) {
        *flagp |= SIMPLE;
      }
      ret = regnode(EXACTLY);
      for (; len > 0; --len) {
        regc(static_cast<unsigned char>(*regparse++));
      }
      regc('\0');
      break;
    }
  }
  return ret;
}

namespace {

// Whether a one-character node (any, any of, any but, the first character of a literal) can
// match at the position.
bool oneCharMatches(const char* node, const char* pos)
{
  switch (OP(node)) {
    case ANY:
      return *pos != '\0';
    case ANYOF:
      return *pos != '\0' && std::strchr(OPERAND(node), *pos) != nullptr;
    case ANYBUT:
      return *pos != '\0' && std::strchr(OPERAND(node), *pos) == nullptr;
    case EXACTLY:
      return *OPERAND(node) == *pos;
    default:
      return true;
  }
}

// Whether the chain from a node may match at the position; false only when its first
// character-consuming node must fail there.  Used to skip alternatives without trying them.
bool mayStart(const char* node, const char* pos)
{
  for (int steps = 0; node && steps < 16; ++steps, node = regnext(node)) {
    unsigned char op = OP(node);
    if (op == NOTHING || op == BACK || isOpen(op) || isClose(op)) {
      continue;
    }
    switch (op) {
      case ANY:
      case ANYOF:
      case ANYBUT:
      case EXACTLY:
        return oneCharMatches(node, pos);
      case PLUS:
        return oneCharMatches(OPERAND(node), pos);
      case EOL:
        return *pos == '\0';
      case BOL:
        return pos == regbol;
      default:
        return true;
    }
  }
  return true;
}

// The one-character node of a star or plus that every match begins with (behind the groups
// it may open), or null.  A try that fails from a position where that node matches fails
// from the rest of the run too: the try from the run's start already offered what follows
// the repetition every later position of the run.
const char* leadingRepetition(const char* node)
{
  while (node) {
    unsigned char op = OP(node);
    if (op == BRANCH) {
      const char* next = regnext(node);
      if (next && OP(next) == BRANCH) {
        return nullptr;
      }
      node = OPERAND(node);
    } else if (isOpen(op)) {
      node = regnext(node);
    } else {
      return op == STAR || op == PLUS ? OPERAND(node) : nullptr;
    }
  }
  return nullptr;
}

// Stands for the count of examined branches where nobody counts them.
struct Uncounted
{
  void operator++() {}
};

// First branch node from b on whose alternative may match at the position; looked counts the
// branches examined, which are part of the matcher's work.
template<class Count>
const char* viableBranch(const char* b, const char* pos, Count& looked)
{
  for (; b && OP(b) == BRANCH; b = regnext(b)) {
    ++looked;
    if (mayStart(OPERAND(b), pos)) {
      return b;
    }
  }
  return nullptr;
}

// Length of the run of characters that a one-character node matches from the position.
bool regrepeat(const char* node, const char* pos, std::size_t& count)
{
  const char* opnd = OPERAND(node);
  const char* scan = pos;
  switch (OP(node)) {
    case ANY:
      scan += std::strlen(scan);
      break;
    case EXACTLY:
      while (*opnd == *scan) {
        scan++;
      }
      break;
    case ANYOF:
      while (*scan != '\0' && std::strchr(opnd, *scan)) {
        scan++;
      }
      break;
    case ANYBUT:
      while (*scan != '\0' && !std::strchr(opnd, *scan)) {
        scan++;
      }
      break;
    default:
      regerror(msgMemoryCorrupted);
      return false;
  }
  count = static_cast<std::size_t>(scan - pos);
  return true;
}

// Lowers n to the largest count not below min after which the required next character (if
// any) stands; false when there is none.
bool pickCount(const char* from, std::size_t& n, std::size_t min, char nextch)
{
  for (;;) {
    if (n < min) {
      return false;
    }
    if (nextch == '\0' || from[n] == nextch) {
      return true;
    }
    if (n == 0) {
      return false;
    }
    --n;
  }
}

// The backtracking matcher.  Its choices (alternatives not yet tried, shorter runs of a star)
// live on a heap stack instead of the call stack, so long texts cannot overflow the stack; it
// tries them in the order a recursive matcher would, so the results are the same.  A group
// position is set when its open or close node is passed and restored on backtracking, so the
// last repetition on the successful path is reported.
//
// Each find has a work budget (MatchBudget).  Nodes that match no character are not counted:
// no loop runs through them alone, since a repeated operand must match a character, so between
// two counted steps the matcher passes at most as many of them as the program holds.
class Matcher
{
public:
  // Starts the work budget of one find, shared by all its tries.
  void Begin() { this->Left = MatchBudget; }
  // False also when the budget ran out; IsExhausted() tells the two apart.
  bool Match(const char* start)
  {
    // A local counter stays in a register through the loop.
    std::uint64_t left = this->Left;
    bool matched = this->Run(start, left);
    this->Left = left;
    return matched;
  }
  bool IsExhausted() const { return this->Left == 0; }
  // Keeps the stacks between searches unless one search made them big.
  void Trim();

private:
  struct Choice
  {
    const char* node; // the next branch to try, or the star/plus node
    const char* pos;  // position of the alternative, or after the current run
    const char* from; // start of the run (star/plus)
    std::size_t trail;
  };
  struct Undo
  {
    const char** slot;
    const char* value;
  };

  void Set(const char** slot, const char* value)
  {
    // With no choice left, a failure ends the try, so nothing needs restoring.
    if (!this->Choices.empty()) {
      this->Trail.push_back(Undo{ slot, *slot });
    }
    *slot = value;
  }
  bool Run(const char* start, std::uint64_t& left);
  bool Backtrack(const char*& scan, const char*& pos, std::uint64_t& left);
  // Takes units from what is left; at 0 the budget has run out.
  static bool Spend(std::uint64_t& left, std::size_t units)
  {
    if (units >= left) {
      left = 0;
      return false;
    }
    left -= units;
    return true;
  }

  std::vector<Choice> Choices;
  std::vector<Undo> Trail;
  std::uint64_t Left = MatchBudget;
};

bool Matcher::Run(const char* start, std::uint64_t& left)
{
  this->Choices.clear();
  this->Trail.clear();
  const char* scan = start;
  const char* pos = reginput;
  for (;;) {
    bool ok = true;
    if (!scan) {
      regerror(msgCorruptedPointers);
      ok = false;
    } else {
      const char* next = regnext(scan);
      unsigned char op = OP(scan);
      switch (op) {
        case END:
          reginput = pos;
          return true;
        case BOL:
          ok = pos == regbol;
          break;
        case EOL:
          ok = *pos == '\0';
          break;
        case ANY:
        case ANYOF:
        case ANYBUT:
          if (!Spend(left, 1)) {
            return false;
          }
          ok = oneCharMatches(scan, pos);
          if (ok) {
            ++pos;
          }
          break;
        case EXACTLY: {
          if (!Spend(left, 1)) {
            return false;
          }
          const char* literal = OPERAND(scan);
          if (*literal != *pos) {
            ok = false;
            break;
          }
          std::size_t len = std::strlen(literal);
          if (len > 1 && std::strncmp(literal, pos, len) != 0) {
            ok = false;
            break;
          }
          pos += len;
          break;
        }
        case NOTHING:
        case BACK:
          break;
        case BRANCH:
          if (next && OP(next) == BRANCH) {
            std::size_t looked = 0;
            const char* alternative = viableBranch(next, pos, looked);
            if (!Spend(left, looked)) {
              return false;
            }
            if (alternative) {
              this->Choices.push_back(Choice{ alternative, pos, nullptr, this->Trail.size() });
            }
          }
          next = OPERAND(scan);
          break;
        case STAR:
        case PLUS: {
          char nextch = next && OP(next) == EXACTLY ? *OPERAND(next) : '\0';
          std::size_t min = op == STAR ? 0 : 1;
          std::size_t n;
          if (!regrepeat(OPERAND(scan), pos, n)) {
            ok = false;
            break;
          }
          // The run was scanned once and pickCount walks back over it at most once.
          if (!Spend(left, 1 + n / CharactersPerUnit)) {
            return false;
          }
          if (!pickCount(pos, n, min, nextch)) {
            ok = false;
            break;
          }
          if (n > min) {
            this->Choices.push_back(Choice{ scan, pos + n, pos, this->Trail.size() });
          }
          pos += n;
          break;
        }
        default:
          if (isOpen(op)) {
            this->Set(&regstartp[op - OPEN], pos);
          } else if (isClose(op)) {
            this->Set(&regendp[op - CLOSE], pos);
          } else {
            regerror(msgMemoryCorrupted);
            ok = false;
          }
          break;
      }
      scan = next;
    }
    if (!ok && !this->Backtrack(scan, pos, left)) {
      return false;
    }
  }
}

void Matcher::Trim()
{
  const std::size_t keep = 4096;
  if (this->Choices.capacity() > keep) {
    std::vector<Choice>().swap(this->Choices);
  }
  if (this->Trail.capacity() > keep) {
    std::vector<Undo>().swap(this->Trail);
  }
}

// Resumes the most recent choice; false when none is left.
bool Matcher::Backtrack(const char*& scan, const char*& pos, std::uint64_t& left)
{
  while (!this->Choices.empty()) {
    if (!Spend(left, 1)) {
      return false;
    }
    Choice& choice = this->Choices.back();
    while (this->Trail.size() > choice.trail) {
      *this->Trail.back().slot = this->Trail.back().value;
      this->Trail.pop_back();
    }
    const char* node = choice.node;
    if (OP(node) == BRANCH) {
      pos = choice.pos;
      std::size_t looked = 0;
      const char* following = viableBranch(regnext(node), pos, looked);
      if (!Spend(left, looked)) {
        return false;
      }
      if (following) {
        choice.node = following;
      } else {
        this->Choices.pop_back();
      }
      scan = OPERAND(node);
      return true;
    }

    const char* next = regnext(node);
    char nextch = next && OP(next) == EXACTLY ? *OPERAND(next) : '\0';
    std::size_t min = OP(node) == STAR ? 0 : 1;
    const char* from = choice.from;
    std::size_t const before = static_cast<std::size_t>(choice.pos - from) - 1;
    std::size_t n = before;
    bool const picked = pickCount(from, n, min, nextch);
    if (!Spend(left, (before - n) / CharactersPerUnit)) {
      return false;
    }
    if (!picked) {
      this->Choices.pop_back();
      continue;
    }
    if (n > min) {
      choice.pos = from + n;
    } else {
      this->Choices.pop_back();
    }
    pos = from + n;
    scan = next;
    return true;
  }
  return false;
}

// Built on first use, so static initialisers of other units may search too.
Matcher& regmatcher()
{
  static Matcher matcher;
  return matcher;
}

} // namespace

// A match attempt at one position.
static bool regtry(Matcher& matcher, const char* string, const char* program)
{
  for (int i = 0; i < 10; ++i) {
    regstartp[i] = nullptr;
    regendp[i] = nullptr;
  }
  reginput = string;
  if (matcher.Match(program + 1)) {
    regstartp[0] = string;
    regendp[0] = reginput;
    return true;
  }
  return false;
}

RegularExpression::RegularExpression()
{
  this->Reset();
}

RegularExpression::RegularExpression(const char* pattern)
{
  this->Reset();
  if (pattern) {
    this->compile(pattern);
  }
}

RegularExpression::RegularExpression(const RegularExpression& other)
{
  this->Reset();
  this->CopyFrom(other);
}

RegularExpression& RegularExpression::operator=(const RegularExpression& other)
{
  if (this != &other) {
    this->Reset();
    this->CopyFrom(other);
  }
  return *this;
}

RegularExpression::~RegularExpression() = default;

void RegularExpression::Reset()
{
  for (int i = 0; i < NumberOfGroups; ++i) {
    this->startp[i] = nullptr;
    this->endp[i] = nullptr;
  }
  this->regstart = 0;
  this->reganch = 0;
  this->regmust = nullptr;
  this->regmlen = 0;
  this->program.reset();
  this->progsize = 0;
  this->searchstring = nullptr;
  this->exhausted = false;
}

// Carries the program, its start hints and the whole-match pointers, not groups 1 to 9 or the
// searched text.
void RegularExpression::CopyFrom(const RegularExpression& other)
{
  if (!other.program) {
    return;
  }
  this->program.reset(new (std::nothrow) char[other.progsize]);
  if (!this->program) {
    return;
  }
  this->progsize = other.progsize;
  std::memcpy(this->program.get(), other.program.get(), static_cast<std::size_t>(other.progsize));
  if (other.regmust) {
    this->regmust = this->program.get() + (other.regmust - other.program.get());
  }
  this->regstart = other.regstart;
  this->reganch = other.reganch;
  this->regmlen = other.regmlen;
  this->startp[0] = other.startp[0];
  this->endp[0] = other.endp[0];
}

bool RegularExpression::compile(const char* exp)
{
  if (!exp) {
    regerror(msgNoExpression);
    return false;
  }

  // Sizing pass: finds every syntax error and counts the bytes without writing any.
  int flags;
  regparse = exp;
  regnpar = 1;
  regsize = 0;
  regcode = &regdummy;
  regc(MAGIC);
  if (!reg(0, &flags)) {
    regerror(msgErrorInCompile);
    return false;
  }

  this->startp[0] = nullptr;
  this->endp[0] = nullptr;
  this->searchstring = nullptr;
  this->exhausted = false;

  // Links are 16 bits wide.
  if (regsize >= MaxProgramSize) {
    regerror(msgTooBig);
    return false;
  }

  this->program.reset();
  this->regstart = 0;
  this->reganch = 0;
  this->regmust = nullptr;
  this->regmlen = 0;
  this->progsize = 0;
  this->program.reset(new (std::nothrow) char[regsize]);
  if (!this->program) {
    regerror(msgOutOfMemory);
    return false;
  }
  this->progsize = static_cast<std::int32_t>(regsize);

  // Emitting pass.
  regparse = exp;
  regnpar = 1;
  regcode = this->program.get();
  regc(MAGIC);
  reg(0, &flags);

  // Start hints, for a pattern with a single top-level alternative.
  char* scan = this->program.get() + 1;
  char* next = regnext(scan);
  if (!next || OP(next) != BRANCH) {
    scan = OPERAND(scan);
    if (OP(scan) == EXACTLY) {
      this->regstart = *OPERAND(scan);
    } else if (OP(scan) == BOL) {
      this->reganch = 1;
    }

    // Only a pattern that starts with a star gains from a must string: otherwise the first
    // character already narrows the start positions.
    if (flags & SPSTART) {
      const char* longest = nullptr;
      std::size_t len = 0;
      for (; scan; scan = regnext(scan)) {
        if (OP(scan) == EXACTLY && std::strlen(OPERAND(scan)) >= len) {
          longest = OPERAND(scan);
          len = std::strlen(OPERAND(scan));
        }
      }
      this->regmust = longest;
      this->regmlen = len;
    }
  }
  return true;
}

bool RegularExpression::find(const std::string& s)
{
  return this->find(s.c_str());
}

bool RegularExpression::find(const char* string)
{
  this->searchstring = string;
  this->exhausted = false;
  // Positions of an earlier match must not be mistaken for ones of this text.
  for (int i = 0; i < NumberOfGroups; ++i) {
    this->startp[i] = nullptr;
    this->endp[i] = nullptr;
  }
  if (!this->program || !string) {
    return false;
  }
  if (static_cast<unsigned char>(this->program[0]) != MAGIC) {
    regerror(msgCorrupted);
    return false;
  }

  // A text without the must string cannot match anywhere.
  if (this->regmust && !std::strstr(string, this->regmust)) {
    return false;
  }

  Matcher& matcher = regmatcher();
  matcher.Begin();
  regbol = string;
  regstartp = this->startp;
  regendp = this->endp;
  const char* prog = this->program.get();
  bool found = false;

  if (this->reganch) {
    found = regtry(matcher, string, prog);
  } else if (this->regstart != '\0') {
    const char* s = std::strchr(string, this->regstart);
    while (s && !(found = regtry(matcher, s, prog)) && !matcher.IsExhausted()) {
      s = std::strchr(s + 1, this->regstart);
    }
  } else {
    // Up to and including the terminating null, where an empty match may stand.  Positions
    // where no alternative can begin are passed without a try, and so are those inside a run
    // of the leading repetition after a failed try from its start.
    const char* lead = leadingRepetition(prog + 1);
    const char* s = string;
    do {
      // Passing a start position is not part of the work of a try.
      Uncounted looked;
      found = viableBranch(prog + 1, s, looked) && regtry(matcher, s, prog);
      if (!found && lead && oneCharMatches(lead, s)) {
        while (oneCharMatches(lead, s + 1)) {
          ++s;
        }
      }
    } while (!found && !matcher.IsExhausted() && *s++ != '\0');
  }

  this->exhausted = matcher.IsExhausted();
  matcher.Trim();
  if (!found) {
    for (int i = 0; i < NumberOfGroups; ++i) {
      this->startp[i] = nullptr;
      this->endp[i] = nullptr;
    }
  }
  return found;
}

std::string::size_type RegularExpression::group_start(int n) const
{
  if (n < 0 || n >= NumberOfGroups || !this->startp[n] || !this->searchstring) {
    return std::string::npos;
  }
  return static_cast<std::string::size_type>(this->startp[n] - this->searchstring);
}

std::string::size_type RegularExpression::group_end(int n) const
{
  if (n < 0 || n >= NumberOfGroups || !this->endp[n] || !this->searchstring) {
    return std::string::npos;
  }
  return static_cast<std::string::size_type>(this->endp[n] - this->searchstring);
}

std::string RegularExpression::group_text(int n) const
{
  if (n < 0 || n >= NumberOfGroups || !this->startp[n] || !this->endp[n] || !this->searchstring) {
    return std::string();
  }
  return std::string(this->startp[n], static_cast<std::size_t>(this->endp[n] - this->startp[n]));
}

bool RegularExpression::operator==(const RegularExpression& other) const
{
  if (this == &other) {
    return true;
  }
  if (this->progsize != other.progsize) {
    return false;
  }
  if (!this->program || !other.program) {
    return !this->program && !other.program;
  }
  return std::memcmp(
           this->program.get(), other.program.get(), static_cast<std::size_t>(this->progsize)) == 0;
}

bool RegularExpression::deep_equal(const RegularExpression& other) const
{
  return *this == other && this->startp[0] == other.startp[0] && this->endp[0] == other.endp[0];
}

} // namespace plsys
