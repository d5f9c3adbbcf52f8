/* Has no include guard, as repeating an identical macro definition is allowed. */
#define LATE 1
