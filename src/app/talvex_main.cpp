#include "app/talvex_main.h"

void TalvexMain() {}
