#include "a.h"
#include "inc/sys/c.h"
#include <b.h>
