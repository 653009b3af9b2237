// Registers that state the same amounts from two sides: the month's debits and credits of each
// I150 account against the I200 entries of that account and month, and each COFIS payment of
// L150 against its L180 line. docs/validator.md says which pairs are not compared and why.
#include "manad/validator/collectors/Collectors.h"

#include "manad/validator/FieldFormats.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

namespace manad::validator::collectors {
namespace {

using Sum = CentsSum;

// An I150 account and month, as the file writes them: its stated movement and what the I200
// entries of the month add up to.
struct Month {
    std::size_t line = 0;
    std::int64_t debits = 0;
    std::int64_t credits = 0;
    Sum entryDebits = 0;
    Sum entryCredits = 0;
};

// A COFIS payment of L150, until its L180 line is read.
struct Payment {
    std::size_t line = 0;
    std::int64_t cents = 0;
    char indicator = 0;
    bool paired = false;
};

class Reconciliation final : public Collector {
public:
    std::vector<std::string_view> codes() const override { return {"0000", "I150", "I200", "L150", "L180"}; }

    void record(Context& ctx) override {
        const std::string_view code = ctx.fields[0];
        if (code == "0000") {
            m_periodStart = parseDate(ctx.fields[12]);
        } else if (code == "I150") {
            monthStated(ctx);
        } else if (code == "I200") {
            entry(ctx);
        } else if (ctx.cofis && code == "L150") {
            payment(ctx);
        } else if (ctx.cofis && code == "L180") {
            paymentAccount(ctx);
        }
    }

    void finish(Context& ctx) override {
        // The sets are hashed: the findings go out in the order of their lines.
        struct Late {
            std::size_t line;
            std::size_t field;
            std::string message;
        };
        std::vector<Late> months, payments;
        const char sep = ctx.separator();
        for (const auto& entry : m_months) {
            // Named, not a structured binding: the lambda below captures it.
            const std::string_view key = entry.key;
            const Month& m = entry.value;
            const std::string account(key.substr(0, key.size() - 7));
            const std::string month =
                fmt::format("{}/{}", key.substr(key.size() - 6, 2), key.substr(key.size() - 4));
            const auto differ = [&](std::size_t field, const char* what, std::int64_t stated, Sum entries) {
                if (stated == entries) return;
                months.push_back({m.line, field,
                                  fmt::format("conta {} em {}: {} do mês {} no I150, os lançamentos do I200 "
                                              "somam {}",
                                              shown(account), month, what, centsText(stated, sep),
                                              centsText(entries, sep))});
            };
            differ(5, "débitos", m.debits, m.entryDebits);
            differ(6, "créditos", m.credits, m.entryCredits);
        }
        if (!m_paymentsFull) {
            for (const auto& entry : m_payments) {
                if (!entry.value.paired)
                    payments.push_back(
                        {entry.value.line, 2,
                         fmt::format("pagamento {} está no L150 e não no L180", paymentName(entry.key))});
            }
        }
        const auto byLine = [](const Late& a, const Late& b) {
            return a.line != b.line ? a.line < b.line : a.field < b.field;
        };
        std::sort(months.begin(), months.end(), byLine);
        std::sort(payments.begin(), payments.end(), byLine);
        for (Late& f : months)
            ctx.addAt(
                Check::MonthMovement, f.line, "I150", f.field, std::move(f.message),
                "Calcule ou Recalcule os Balancetes Mensais no Módulo Diário/Razão e confira os estornos "
                "lançados com valor negativo, que o I200 grava sem sinal");
        for (Late& f : payments)
            ctx.addAt(Check::Payment, f.line, "L150", f.field, std::move(f.message), kRegenerate);
    }

private:
    static std::string paymentName(std::string_view key) {
        const std::size_t bar = key.find('|');
        return fmt::format("{} do empenho {}", shown(key.substr(bar + 1)), shown(key.substr(0, bar)));
    }

    // A month whose first day lies before the file's period (January of a January file, which
    // starts on the 2nd) has I150 movement that no I200 entry of the file carries.
    bool wholeMonthInPeriod(std::string_view monthYear) const {
        const auto first = parseDate(fmt::format("01{}", monthYear));
        return m_periodStart && first && *first >= *m_periodStart;
    }

    // "first|second" into m_key, reused from line to line.
    void keyOfLine(std::string_view first, std::string_view second) {
        m_key.assign(first);
        m_key += '|';
        m_key += second;
    }

    void monthStated(Context& ctx) {
        const auto fields = ctx.fields;
        const auto debits = parseCents(fields[5], ctx.separator(), false);
        const auto credits = parseCents(fields[6], ctx.separator(), false);
        if (!debits || !credits || !wholeMonthInPeriod(fields[2])) return;
        keyOfLine(fields[1], fields[2]);
        if (m_months.find(m_key) == nullptr && ctx.budget.take(m_key.size()))
            m_months.insert(m_key, Month{ctx.lineNo, *debits, *credits, 0, 0});
    }

    void entry(Context& ctx) {
        const auto fields = ctx.fields;
        const auto cents = parseCents(fields[5], ctx.separator(), false);
        if (!cents || fields[1].size() != 8 || (fields[6] != "D" && fields[6] != "C")) return;
        keyOfLine(fields[2], fields[1].substr(2));
        Month* m = m_months.find(m_key);
        if (m == nullptr) return;
        (fields[6] == "D" ? m->entryDebits : m->entryCredits) += *cents;
    }

    // L150: commitment (field 2), payment (field 3), amount (5) before the indicator (6).
    void payment(Context& ctx) {
        const auto fields = ctx.fields;
        const auto cents = parseCents(fields[4], ctx.separator(), false);
        if (!cents || m_paymentsFull) return;
        keyOfLine(fields[1], fields[2]);
        if (m_payments.find(m_key) != nullptr) return;
        if (!ctx.budget.take(m_key.size())) {
            m_paymentsFull = true;
            return;
        }
        m_payments.insert(m_key, Payment{ctx.lineNo, *cents, fields[5].empty() ? '\0' : fields[5][0]});
    }

    // L180: commitment (field 2), payment (field 4), indicator (6) before the amount (7).
    void paymentAccount(Context& ctx) {
        if (m_paymentsFull) return;
        const auto fields = ctx.fields;
        keyOfLine(fields[1], fields[3]);
        Payment* p = m_payments.find(m_key);
        if (p == nullptr) {
            ctx.add(Check::Payment, 3,
                    fmt::format("pagamento {} está no L180 e não no L150", paymentName(m_key)),
                    "O L150 deixa de fora o pagamento cujo empenho não tem fornecedor cadastrado ou cuja "
                    "conta não está no Cadastro de Contas: corrija no Módulo Orçamentário");
            return;
        }
        p->paired = true;
        const auto cents = parseCents(fields[6], ctx.separator(), false);
        const char indicator = fields[5].empty() ? '\0' : fields[5][0];
        if (cents && (*cents != p->cents || indicator != p->indicator)) {
            const char sep = ctx.separator();
            ctx.add(Check::Payment, 6,
                    fmt::format("pagamento {}: {} {} no L150 (linha {}), {} {} no L180", paymentName(m_key),
                                centsText(p->cents, sep), p->indicator, p->line, centsText(*cents, sep),
                                indicator),
                    kRegenerate);
        }
    }

    std::optional<std::int32_t> m_periodStart;
    KeyTable<Month> m_months;      // "account|mmyyyy"
    KeyTable<Payment> m_payments;  // "commitment|payment"
    bool m_paymentsFull = false;
    std::string m_key;  // the lookup key of the line being read, reused
};

}  // namespace

std::unique_ptr<Collector> makeReconciliation() {
    return std::make_unique<Reconciliation>();
}

}  // namespace manad::validator::collectors
