#include "PageDb.h"
int main() { return 0; }
