#include <cstdio>

#include "WumoVersion.h"

// Until the forms exist, the program only tells its version.
int main() {
    std::printf("Wumo %s\n", WUMO_VERSION);
    return 0;
}
