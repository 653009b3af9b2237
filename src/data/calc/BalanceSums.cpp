#include "data/calc/BalanceSums.h"

#include "data/calc/CalcDate.h"
#include "data/calc/CalcError.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

namespace manad::calc {

bool likeMatch(std::string_view text, std::string_view pattern) {
    // Iterative wildcard match with one back-tracking point per '%'.
    std::size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '_' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '%') {
            starP = p++;
            starT = t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%') ++p;
    return p == pattern.size();
}

namespace {

// Twice Money's width, for sums whose partial totals may pass its range.
__extension__ typedef __int128 WideMoney;

// Sums a few items at twice Money's width: only the final sum has to fit.
MovementSums exactSums(const std::array<WideMoney, 4>& total) {
    std::array<Money, 4> out{};
    for (int k = 0; k < 4; ++k) {
        if (total[k] > std::numeric_limits<Money>::max() || total[k] < std::numeric_limits<Money>::min())
            throw MoneyOverflow();
        out[k] = static_cast<Money>(total[k]);
    }
    return {out[0], out[1], out[2], out[3]};
}

// The four sums in the order of the items' amounts.
const char* const kSideNames[4] = {"Os débitos", "Os créditos", "Os débitos", "Os créditos"};

std::string sumBeyondLimit(int side, std::string_view balco, std::optional<std::int64_t> entity,
                           db::Date start, db::Date end) {
    std::string text = std::string(kSideNames[side]) + " da conta " + std::string(balco);
    if (entity) text += " (entidade " + std::to_string(*entity) + ")";
    text += side < 2 ? " anteriores a " + formatDayMonthYear(start)
                     : " de " + formatDayMonthYear(start) + " a " + formatDayMonthYear(end);
    return text + " somam mais do que o cálculo de saldos comporta (" + moneyLimitText() +
           "). Confira os valores dos lançamentos dessa conta.";
}

}  // namespace

void BalanceSums::Sorted::build() {
    running.assign(items.size() + 1, {0, 0, 0, 0});
    wrapped = false;
    for (std::size_t i = 0; i < items.size(); ++i)
        for (int k = 0; k < 4; ++k)
            wrapped |= __builtin_add_overflow(running[i][k], items[i].amounts[k], &running[i + 1][k]);
}

namespace {

bool before(const db::Timestamp& a, const db::Timestamp& b) {
    return a.date.days != b.date.days ? a.date.days < b.date.days : a.fractions < b.fractions;
}

}  // namespace

BalanceTotals::BalanceTotals(db::Date start, db::Date end) : m_start(start), m_end(end) {}

void BalanceTotals::add(const EntryRow& line) {
    // Sums are exact integers, so totalling per account first gives the same sums as the
    // lines one by one, and the index holds one item per account and entity, not per line.
    if (!line.balco || !line.datae) return;
    const Money debit = line.debit.value_or(0);
    const Money credit = line.credi.value_or(0);
    std::array<Money, 4> amounts{0, 0, 0, 0};
    if (before(*line.datae, db::Timestamp{m_start, 0})) {
        amounts = {debit, credit, 0, 0};
    } else if (!before(db::Timestamp{m_end, 0}, *line.datae)) {
        amounts = {0, 0, debit, credit};
    } else {
        return;
    }
    const std::string& balco = *line.balco;
    if (m_last >= m_accounts.size() || m_accounts[m_last].balco != balco) {
        const auto [at, added] = m_where.try_emplace(balco, m_accounts.size());
        if (added) m_accounts.push_back(Account{balco, {}});
        m_last = at->second;
    }
    auto& byEntity = m_accounts[m_last].byEntity;
    auto it = std::find_if(byEntity.begin(), byEntity.end(),
                           [&](const auto& e) { return e.first == line.empresa; });
    if (it == byEntity.end()) {
        byEntity.emplace_back(line.empresa, std::array<Money, 4>{0, 0, 0, 0});
        it = byEntity.end() - 1;
    }
    for (int k = 0; k < 4; ++k)
        if (__builtin_add_overflow(it->second[k], amounts[k], &it->second[k]))
            throw CalcError(sumBeyondLimit(k, balco, line.empresa, m_start, m_end));
}

namespace {

BalanceTotals totalled(const EntriesView& lines, db::Date start, db::Date end) {
    BalanceTotals totals(start, end);
    lines.forEach([&](const EntryRow& line) { totals.add(line); });
    return totals;
}

}  // namespace

BalanceSums::BalanceSums(const std::vector<EntryRow>& lines, db::Date start, db::Date end)
    : BalanceSums(EntriesView{nullptr, false, &lines}, start, end) {}

BalanceSums::BalanceSums(const EntriesView& lines, db::Date start, db::Date end)
    : BalanceSums(totalled(lines, start, end)) {}

BalanceSums::BalanceSums(BalanceTotals&& totals) : m_start(totals.m_start), m_end(totals.m_end) {
    for (auto& account : totals.m_accounts)
        for (const auto& [entity, amounts] : account.byEntity)
            m_byEntity.items.push_back(Item{account.balco, entity, amounts});
    totals = BalanceTotals(m_start, m_end);
    // By entity (no entity first), then account: the by-entity index.
    std::sort(m_byEntity.items.begin(), m_byEntity.items.end(), [](const Item& a, const Item& b) {
        return a.entity != b.entity ? a.entity < b.entity : a.balco < b.balco;
    });
    std::map<std::string_view, std::array<Money, 4>> byAccount;
    for (const Item& item : m_byEntity.items) {
        auto& sum = byAccount.try_emplace(item.balco, std::array<Money, 4>{0, 0, 0, 0}).first->second;
        for (int k = 0; k < 4; ++k)
            if (__builtin_add_overflow(sum[k], item.amounts[k], &sum[k]))
                throw CalcError(sumBeyondLimit(k, item.balco, std::nullopt, m_start, m_end));
    }
    m_byAccount.items.reserve(byAccount.size());
    for (const auto& [balco, amounts] : byAccount)
        m_byAccount.items.push_back(Item{std::string(balco), std::nullopt, amounts});
    m_byAccount.build();
    m_byEntity.build();
}

MovementSums BalanceSums::range(const Sorted& s, std::size_t first, std::size_t last,
                                std::string_view pattern) const {
    const auto begin = s.items.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = s.items.begin() + static_cast<std::ptrdiff_t>(last);
    const std::size_t wild = pattern.find_first_of("%_");
    std::size_t lo = first, hi = first;
    if (wild == std::string_view::npos || (wild == pattern.size() - 1 && pattern[wild] == '%')) {
        const std::string_view key =
            pattern.substr(0, wild == std::string_view::npos ? pattern.size() : wild);
        const bool exact = wild == std::string_view::npos;
        const auto l = std::partition_point(begin, end, [&](const Item& i) { return i.balco < key; });
        const auto h = std::partition_point(l, end, [&](const Item& i) {
            const std::string_view code = i.balco;
            return exact ? code == key : code.substr(0, key.size()) == key;
        });
        lo = static_cast<std::size_t>(l - s.items.begin());
        hi = static_cast<std::size_t>(h - s.items.begin());
    } else {
        // A wildcard inside the account code: rare enough to look at every account.
        std::array<WideMoney, 4> total{};
        for (auto it = begin; it != end; ++it) {
            if (!likeMatch(it->balco, pattern)) continue;
            for (int k = 0; k < 4; ++k) total[k] += it->amounts[k];
        }
        return exactSums(total);
    }
    if (s.wrapped) {
        std::array<WideMoney, 4> total{};
        for (std::size_t i = lo; i < hi; ++i)
            for (int k = 0; k < 4; ++k) total[k] += s.items[i].amounts[k];
        return exactSums(total);
    }
    const auto& a = s.running[lo];
    const auto& b = s.running[hi];
    return {subtractMoney(b[0], a[0]), subtractMoney(b[1], a[1]), subtractMoney(b[2], a[2]),
            subtractMoney(b[3], a[3])};
}

MovementSums BalanceSums::sums(std::string_view pattern, std::optional<std::int64_t> entity) const {
    if (!entity) return range(m_byAccount, 0, m_byAccount.items.size(), pattern);
    const auto& items = m_byEntity.items;
    const auto l =
        std::partition_point(items.begin(), items.end(), [&](const Item& i) { return i.entity < entity; });
    const auto h = std::partition_point(l, items.end(), [&](const Item& i) { return i.entity == entity; });
    return range(m_byEntity, static_cast<std::size_t>(l - items.begin()),
                 static_cast<std::size_t>(h - items.begin()), pattern);
}

}  // namespace manad::calc
