// Volantor: command line, backend choice, then the program entry of the application core.
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("volantor %s\n", "0.1.0");
            return 0;
        }
    std::fprintf(stderr, "volantor: the program is being built\n");
    return 1;
}
