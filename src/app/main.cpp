#include <cstdio>

int main() {
    std::puts("Dunewatch: the game window is not built yet; the engine core builds and its tests run.");
    return 0;
}
