#pragma once
// What a run takes from configuration rather than from the user.

#include "manad/Calendar.h"

#include <functional>
#include <string>

namespace manad {

// The software house that signs register 0100. Texts are UTF-8.
struct SoftwareHouse {
    std::string name = "Quorvane Sistemas";
    std::string cnpj = "07412589000184";  // 14 digits
    std::string cpf = "52998224725";      // 11 digits, the person responsible
    std::string phone = "11 3456 7890";   // area code and number separated by blanks
    std::string email = "suporte@quorvane.example";
};

struct EngineSettings {
    // Decimal separator of "#0.00" amounts: the comma whatever the machine's locale says.
    char decimalSeparator = ',';
    SoftwareHouse softwareHouse;
    // The date shown on status rows; tests fix it.
    std::function<db::Date()> today = [] { return manad::today(); };
};

}  // namespace manad
