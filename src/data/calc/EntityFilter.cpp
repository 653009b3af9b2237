/*
 * Validates the entity code before it is spliced into SQL text, and builds the optional
 * CONDIA.EMPRESA condition. The condition applies only when the code is non-empty, not "00", and
 * the installation's exercise year is 2007 or later.
 */
#include "data/calc/EntityFilter.h"
#include "common/Text.h"

#include "data/calc/CalcError.h"

#include <charconv>

namespace manad::calc {

void checkEntityCode(std::string_view codEmp) {
    if (codEmp.empty()) return;
    // TABEMPRESA.EMPRESA is an INTEGER: the window and the run take the same range.
    std::string_view value = codEmp;
    while (value.size() > 1 && value.front() == '0') value.remove_prefix(1);
    // Equal-length digit strings compare the same way as their numbers; for example, "2147483648"
    // is greater than "2147483647" and is refused. The digit test uses the raw text, so signs and
    // blanks are refused too.
    if (!common::allDigits(codEmp) || value.size() > 10 || (value.size() == 10 && value > "2147483647"))
        throw CalcError("Código da entidade inválido: \"" + std::string(codEmp) +
                        "\". Informe somente números (de 0 a 2147483647) ou deixe em branco.");
}

std::string entityFilter(std::string_view codEmp, std::string_view mexer) {
    checkEntityCode(codEmp);
    // Short-circuiting means the year is parsed only when a filter might be needed, so a bad MEXER
    // cannot fail a run without one. The "00" test uses the raw text, so "0" or "000" still gets a
    // filter.
    if (codEmp.empty() || codEmp == "00" || exerciseYearOf(mexer) < 2007) return {};
    return " AND CONDIA.EMPRESA = '" + std::string(codEmp) + "'";
}

int exerciseYearOf(std::string_view mexer) {
    // The installation record keeps the year as text; blanks around it are harmless.
    while (!mexer.empty() && mexer.front() == ' ') mexer.remove_prefix(1);
    while (!mexer.empty() && mexer.back() == ' ') mexer.remove_suffix(1);
    int year = 0;
    const auto [ptr, ec] = std::from_chars(mexer.data(), mexer.data() + mexer.size(), year);
    // from_chars must consume the whole trimmed text, so "2007a" and an all-blank value are both
    // refused.
    if (mexer.empty() || ec != std::errc() || ptr != mexer.data() + mexer.size())
        throw CalcError("O exercício do cadastro da instalação (CADCLI.MEXER) não é um ano válido: \"" +
                        std::string(mexer) + "\".");
    return year;
}

}  // namespace manad::calc
