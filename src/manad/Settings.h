#pragma once
// What a run takes from configuration rather than from the user.

#include "manad/Calendar.h"
#include "manad/Observer.h"

#include <exception>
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

// The message a user is shown for an error that ended a run. Texts are UTF-8.
struct ErrorMessage {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::Error;
};

// Turns an error that ended a run into the user's message. The engine knows no database
// or window wording: the caller hands it the suite's translation. Must not throw.
using ErrorTranslator = std::function<ErrorMessage(const std::exception_ptr&)>;

// The error's own text under "Atenção": for callers that translate nothing (tests).
ErrorMessage untranslatedError(const std::exception_ptr& error);

struct EngineSettings {
    // Decimal separator of "#0.00" amounts: the comma whatever the machine's locale says.
    char decimalSeparator = ',';
    SoftwareHouse softwareHouse;
    // The date shown on status rows; tests fix it.
    std::function<db::Date()> today = [] { return manad::today(); };
    // The message runEnded(Failed) carries; the window and the command line give the
    // suite's Portuguese translation.
    ErrorTranslator translateError = untranslatedError;
};

}  // namespace manad
