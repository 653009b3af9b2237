// The manad command: generates MANAD files on the same engine as the window.
#include <fmt/core.h>

#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--version") == 0)) {
        fmt::print("manad {}\n", MANAD_VERSION);
        return 0;
    }
    fmt::print("manad {} - gerador do arquivo MANAD\nUso: manad --version\n", MANAD_VERSION);
    return 0;
}
