#include <cstdio>

int main(int argc, char** argv) {
    std::puts("liftoff");
    return 0;
}
