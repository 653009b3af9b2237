#pragma once
// What is left of a benchmark's command line once its options are taken names the folder where
// it builds databases for minutes: a mistyped option or --help must not become that folder.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace manad::bench {

// Exits with the usage line when an argument left over looks like an option: status 0 for
// -h/--help, 2 for anything else.
inline void refuseLeftOverOptions(const std::vector<std::string>& rest, const char* usage) {
    for (const std::string& argument : rest) {
        if (argument.empty() || argument[0] != '-') continue;
        const bool help = argument == "-h" || argument == "--help";
        if (!help) std::fprintf(stderr, "opção desconhecida: %s\n", argument.c_str());
        std::fprintf(help ? stdout : stderr, "uso: %s\n", usage);
        std::exit(help ? 0 : 2);
    }
}

}  // namespace manad::bench
