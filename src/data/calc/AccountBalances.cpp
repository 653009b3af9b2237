#include "data/calc/AccountBalances.h"

#include "data/calc/CalcDate.h"
#include "data/calc/CalcError.h"

#include <algorithm>
#include <tuple>

namespace manad::calc {

std::string significantPrefix(std::string_view balco) {
    if (balco.size() < 6 || balco.substr(4, 2) != "00") return std::string(balco);
    std::size_t keep = balco.size();
    while (keep > 1 && balco[keep - 1] == '0') --keep;
    return std::string(balco.substr(0, keep));
}

std::string likePattern(std::string_view prefix) {
    if (prefix.size() == 1) return std::string(prefix) + "00000";
    if (prefix.size() >= 2 && prefix.size() <= 5) return std::string(prefix) + "%";
    return std::string(prefix);
}

void applySums(BalanceRow& row, const MovementSums& s) {
    const bool debitNature = row.dc && *row.dc == "D";
    if (debitNature) {
        row.devant = subtractMoney(s.antDeb, s.antCre);
    } else {
        row.creant = subtractMoney(s.antCre, s.antDeb);
    }
    row.devmov = s.movDeb;
    row.cremov = s.movCre;
    if (debitNature) {
        const Money x = addMoney(row.devant, subtractMoney(s.movDeb, s.movCre));
        if (x < 0) {
            row.cresal = negateMoney(x);
        } else {
            row.devsal = x;
        }
        if (row.devant < 0) {
            row.creant = negateMoney(row.devant);
            row.devant = 0;
        } else {
            row.creant = 0;
        }
    } else {
        const Money x = addMoney(row.creant, subtractMoney(s.movCre, s.movDeb));
        if (x < 0) {
            row.devsal = negateMoney(x);
        } else {
            row.cresal = x;
        }
        if (row.creant < 0) {
            row.devant = negateMoney(row.creant);
            row.creant = 0;
        } else {
            row.devant = 0;
        }
    }
}

std::vector<BalanceRow> computeBalances(std::vector<BalanceRow> accounts, const BalanceSums& sums,
                                        const std::function<void(std::size_t, std::size_t)>& step) {
    // Replacing BALCO by its prefix never moves a row past another one in this order (the
    // prefix of a code sorts right before the code), so sorting once is the index's order.
    std::stable_sort(accounts.begin(), accounts.end(), [](const BalanceRow& a, const BalanceRow& b) {
        return std::tie(a.ordem, a.dc, a.balco) < std::tie(b.ordem, b.dc, b.balco);
    });
    std::vector<BalanceRow> kept;
    kept.reserve(accounts.size());
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        if (step) step(i + 1, accounts.size());
        BalanceRow& row = accounts[i];
        std::optional<std::int64_t> entity;
        if (row.empresa && *row.empresa != 0) entity = row.empresa;
        const std::string prefix = significantPrefix(row.balco);
        try {
            applySums(row, sums.sums(likePattern(prefix), entity));
        } catch (const MoneyOverflow&) {
            std::string text = "O saldo da conta " + row.balco;
            if (entity) text += " (entidade " + std::to_string(*entity) + ")";
            throw CalcError(text + " de " + formatDayMonthYear(sums.start()) + " a " +
                            formatDayMonthYear(sums.end()) +
                            " passa do maior valor que o cálculo de saldos comporta (" + moneyLimitText() +
                            "). Confira os valores dos lançamentos dessa conta.");
        }
        row.balco = prefix;
        const bool allZero = row.devant == 0 && row.creant == 0 && row.devmov == 0 && row.cremov == 0 &&
                             row.devsal == 0 && row.cresal == 0;
        if (allZero && row.balco.size() > 1) continue;
        kept.push_back(std::move(row));
    }
    return kept;
}

}  // namespace manad::calc
