// Entry point; the engine's sample scene until the game frame lands.
#include <cstdio>

int main(int, char**) {
    std::puts("vexaro");
    return 0;
}
