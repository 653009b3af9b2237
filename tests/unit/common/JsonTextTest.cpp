// JSON string literals: what must be escaped is, wherever it stands, and nothing else moves.
#include "common/JsonText.h"

#include <gtest/gtest.h>

#include <string>

using manad::common::jsonQuoted;

TEST(JsonQuoted, EscapesWhatJsonRequiresAndKeepsTheRest) {
    const struct {
        std::string text, expected;
    } cases[] = {
        {"", R"("")"},
        {"L050 linha 3", R"("L050 linha 3")"},
        {"\"", R"("\"")"},
        {"a\\b", R"("a\\b")"},
        {"\"início\" e fim\\", R"("\"início\" e fim\\")"},
        {"linha\r\nseguinte\tcampo", R"("linha\r\nseguinte\tcampo")"},
        {std::string("nul\0fim", 7), R"("nul\u0000fim")"},
        {"\x01\x1f\x20\x7f", "\"\\u0001\\u001f \x7f\""},
        {"Órgãos Públicos \xe9", "\"Órgãos Públicos \xe9\""},  // bytes from 0x80 on pass as they are
    };
    for (const auto& c : cases) EXPECT_EQ(jsonQuoted(c.text), c.expected) << c.text;
}
