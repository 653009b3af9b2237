#include "data/calc/BalanceSums.h"

#include <algorithm>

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

void BalanceSums::Sorted::build() {
    running.assign(items.size() + 1, {0, 0, 0, 0});
    for (std::size_t i = 0; i < items.size(); ++i)
        for (int k = 0; k < 4; ++k) running[i + 1][k] = running[i][k] + items[i].amounts[k];
}

BalanceSums::BalanceSums(const std::vector<EntryRow>& lines, db::Date start, db::Date end)
    : BalanceSums(EntriesView{&lines, false, nullptr}, start, end) {}

BalanceSums::BalanceSums(const EntriesView& lines, db::Date start, db::Date end) {
    const db::Timestamp from{start, 0};
    const db::Timestamp to{end, 0};
    auto before = [](const db::Timestamp& a, const db::Timestamp& b) {
        return a.date.days != b.date.days ? a.date.days < b.date.days : a.fractions < b.fractions;
    };
    m_byAccount.items.reserve(lines.size());
    lines.forEach([&](const EntryRow& line) {
        if (!line.balco || !line.datae) return;
        const Money debit = line.debit.value_or(0);
        const Money credit = line.credi.value_or(0);
        Item item{*line.balco, line.empresa, {0, 0, 0, 0}};
        if (before(*line.datae, from)) {
            item.amounts = {debit, credit, 0, 0};
        } else if (!before(to, *line.datae)) {
            item.amounts = {0, 0, debit, credit};
        } else {
            return;
        }
        m_byAccount.items.push_back(item);
    });
    m_byEntity.items = m_byAccount.items;
    std::stable_sort(m_byAccount.items.begin(), m_byAccount.items.end(),
                     [](const Item& a, const Item& b) { return a.balco < b.balco; });
    std::stable_sort(m_byEntity.items.begin(), m_byEntity.items.end(), [](const Item& a, const Item& b) {
        return a.entity != b.entity ? a.entity < b.entity : a.balco < b.balco;
    });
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
            return exact ? i.balco == key : i.balco.substr(0, key.size()) == key;
        });
        lo = static_cast<std::size_t>(l - s.items.begin());
        hi = static_cast<std::size_t>(h - s.items.begin());
    } else {
        // A wildcard inside the account code: rare enough to look at every line.
        MovementSums out;
        for (auto it = begin; it != end; ++it) {
            if (!likeMatch(it->balco, pattern)) continue;
            out.antDeb += it->amounts[0];
            out.antCre += it->amounts[1];
            out.movDeb += it->amounts[2];
            out.movCre += it->amounts[3];
        }
        return out;
    }
    const auto& a = s.running[lo];
    const auto& b = s.running[hi];
    return {b[0] - a[0], b[1] - a[1], b[2] - a[2], b[3] - a[3]};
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
