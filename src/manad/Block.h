#pragma once
// The blocks of the file and the names of their line counters.

#include <array>
#include <cstddef>
#include <string_view>

namespace manad {

// Block whose counter a line is counted in; None counts no block (register 9999).
enum class Block { Zero, I, K, L, Nine, None };

inline constexpr std::size_t kBlockCount = 5;

// The counter key of a block: "Qtd0000", "QtdI000", "QtdK000", "QtdL000", "Qtd9000"; "" for None.
constexpr std::string_view counterKey(Block block) {
    constexpr std::array<std::string_view, kBlockCount + 1> keys = {"Qtd0000", "QtdI000", "QtdK000",
                                                                    "QtdL000", "Qtd9000", ""};
    return keys[static_cast<std::size_t>(block)];
}

}  // namespace manad
