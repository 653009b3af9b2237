#pragma once
// Every SQL text the generator, the installation record accessor and the balance
// calculator send to the exercise database, with period, entity and level spliced in.

#include <vector>

namespace manad::test {

struct RegisterQuery {
    const char* name;  // the register or routine that sends it
    const char* sql;   // UTF-8; convert to Windows-1252 before sending
};

const std::vector<RegisterQuery>& registerQueries();

}  // namespace manad::test
