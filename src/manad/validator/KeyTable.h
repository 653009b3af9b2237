#pragma once
// The validator's tables of codes (commitments, payments, accounts and months): string keys,
// inserted and looked up, never removed. Open addressing over one array of slots, the entries
// kept in the order they were made: a file refers to its codes mostly in the order it declared
// them (L180's payments in L150's order), so those lookups read entries one after another.
// std::unordered_map chased two or three pointers per lookup, and its lookups were the largest
// part of a validation.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace manad::validator {

template <typename Value>
class KeyTable {
public:
    struct Entry {
        std::string key;
        Value value;
        std::uint64_t hash;
    };

    // The value of key, or null. Valid until the next insert.
    Value* find(std::string_view key) {
        const std::size_t at = slotOf(key, hashOf(key));
        return at == kNone ? nullptr : &m_entries[m_slots[at].entry - 1].value;
    }
    const Value* find(std::string_view key) const { return const_cast<KeyTable*>(this)->find(key); }

    // Adds key with value unless the key is there: the value of the key, and whether it was
    // added. Valid until the next insert.
    std::pair<Value*, bool> insert(std::string_view key, Value value) {
        if ((m_entries.size() + 1) * 4 > m_slots.size() * 3) grow();
        const std::uint64_t hash = hashOf(key);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.entry == 0) {
                m_entries.push_back({std::string(key), std::move(value), hash});
                s = {static_cast<std::uint32_t>(m_entries.size()), tagOf(hash)};
                return {&m_entries.back().value, true};
            }
            Entry& e = m_entries[s.entry - 1];
            if (s.tag == tagOf(hash) && e.key == key) return {&e.value, false};
        }
    }

    std::size_t size() const { return m_entries.size(); }
    // In the order the keys were added.
    typename std::deque<Entry>::const_iterator begin() const { return m_entries.begin(); }
    typename std::deque<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    struct Slot {
        std::uint32_t entry = 0;  // index + 1 in m_entries, 0 for an empty slot
        std::uint32_t tag = 0;    // the hash's high half: most mismatches end here
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static std::uint64_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
    static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    std::size_t slotOf(std::string_view key, std::uint64_t hash) const {
        if (m_slots.empty()) return kNone;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.entry == 0) return kNone;
            if (s.tag == tagOf(hash) && m_entries[s.entry - 1].key == key) return i;
        }
    }

    // Doubles the slots (at most three quarters are ever used, so a probe ends soon).
    void grow() {
        std::vector<Slot> slots(m_slots.empty() ? 16 : m_slots.size() * 2);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t n = 0; n < m_entries.size(); ++n) {
            const std::uint64_t hash = m_entries[n].hash;
            std::size_t i = hash & mask;
            while (slots[i].entry != 0) i = (i + 1) & mask;
            slots[i] = {static_cast<std::uint32_t>(n + 1), tagOf(hash)};
        }
        m_slots = std::move(slots);
    }

    std::vector<Slot> m_slots;
    std::deque<Entry> m_entries;  // a deque: growing never copies what it holds
};

}  // namespace manad::validator
