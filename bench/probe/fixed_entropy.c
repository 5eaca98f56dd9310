// Preloaded into a program whose instructions are counted: every source of
// random bytes gives the same bytes. Hash tables seeded at random (expat's,
// inside fontconfig, and Qt's own) otherwise make the count vary by a few
// hundred thousand from run to run.
#include <stddef.h>
#include <string.h>
#include <sys/types.h>

static void fill(void* buffer, size_t length) {
    memset(buffer, 0x5a, length);
}

ssize_t getrandom(void* buffer, size_t length, unsigned flags) {
    (void)flags;
    fill(buffer, length);
    return (ssize_t)length;
}

int getentropy(void* buffer, size_t length) {
    fill(buffer, length);
    return 0;
}

void arc4random_buf(void* buffer, size_t length) {
    fill(buffer, length);
}

unsigned arc4random(void) {
    return 0x5a5a5a5au;
}
