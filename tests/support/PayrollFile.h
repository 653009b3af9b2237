#pragma once
// A payroll system's MANAD file of March of `year` with one worker, as the command and the
// window merge it into a generated file: blocks 0 and 9 of its own, block K with one line of each
// register, for the installation whose 0000 CNPJ is `cnpj`. `withK250` false leaves the K300
// without its K250 (a block K error), with every count kept right.
#include <string>
#include <vector>

namespace manad_test {

inline std::vector<std::string> payrollLines(const std::string& cnpj, const std::string& year,
                                             bool withK250 = true) {
    const std::string first = "0103" + year, last = "3103" + year, month = "03" + year;
    std::vector<std::string> lines = {
        "0000|FOLHA DA PREFEITURA|" + cnpj + "||||SP||3550308|||1|" + first + "|" + last + "|003|61|2",
        "0001|0",
        "0990|3",
        "K001|0",
        "K050|" + cnpj + "|" + first + "|1001|12345678909|12345678901||MARIA DA SILVA||||1|||",
        "K100|" + first + "|01|" + cnpj + "|SECRETARIA DE SAUDE|" + cnpj,
        "K150|" + cnpj + "|" + first + "|0001|SALARIO BASE",
    };
    if (withK250) lines.push_back("K250|" + cnpj + "|1|01|1001|" + month + "|" + last + "|252210|1|||||");
    for (const std::string& l :
         {"K300|" + cnpj + "|1|01|1001|" + month + "|0001|2500,00|P|1|1",
          std::string(withK250 ? "K990|7" : "K990|6"), std::string("9001|0"), std::string("9900|0000|1"),
          std::string("9900|0001|1"), std::string("9900|0990|1"), std::string("9900|K001|1"),
          std::string("9900|K050|1"), std::string("9900|K100|1"), std::string("9900|K150|1")})
        lines.push_back(l);
    if (withK250) lines.push_back("9900|K250|1");
    for (const char* l :
         {"9900|K300|1", "9900|K990|1", "9900|9001|1", withK250 ? "9900|9900|14" : "9900|9900|13",
          "9900|9990|1", "9900|9999|1", withK250 ? "9990|17" : "9990|16", withK250 ? "9999|27" : "9999|25"})
        lines.push_back(l);
    return lines;
}

// Lines joined with the CR LF a MANAD file ends its lines with.
inline std::string crlfText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

}  // namespace manad_test
