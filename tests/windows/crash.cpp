// Ends with an access violation: run under Wine, it must count as a failure.
#include <cstdio>

int main(int argc, char**) {
    volatile int* nowhere = nullptr;
    if (argc > 0)
        *nowhere = 1;
    std::puts("not reached");
    return 0;
}
