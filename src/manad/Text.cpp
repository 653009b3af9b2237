#include "manad/Text.h"
#include "common/Text.h"

#include "common/DayNumber.h"

#include <array>
#include <stdexcept>

#ifndef MANAD_VERSION
#define MANAD_VERSION "0.0.0.0"
#endif

namespace manad {
namespace {

// Windows-1252 byte -> replacement letter, 0 where the byte stays as it is.
constexpr std::array<char, 256> makeAccentTable() {
    std::array<char, 256> t{};
    auto set = [&t](std::initializer_list<unsigned char> bytes, char to) {
        for (unsigned char b : bytes) t[b] = to;
    };
    set({0xE1, 0xE2, 0xE3, 0xE0, 0xE4, 0xE5}, 'a');
    set({0xC1, 0xC2, 0xC3, 0xC0, 0xC4, 0xC5}, 'A');
    set({0xE9, 0xEA, 0xE8, 0xEB}, 'e');
    set({0xC9, 0xCA, 0xC8, 0xCB}, 'E');
    set({0xED, 0xEE, 0xEC, 0xEF}, 'i');
    set({0xCD, 0xCE, 0xCC, 0xCF}, 'I');
    set({0xF3, 0xF4, 0xF5, 0xF2, 0xF6}, 'o');
    set({0xD3, 0xD4, 0xD5, 0xD2, 0xD6}, 'O');
    set({0xFA, 0xFB, 0xF9, 0xFC}, 'u');
    set({0xDA, 0xDB, 0xD9, 0xDC}, 'U');
    set({0xE7}, 'c');
    set({0xC7}, 'C');
    set({0xF1}, 'n');
    set({0xD1}, 'N');
    set({0xFD, 0xFF}, 'y');
    set({0xDD}, 'Y');
    return t;
}
constexpr std::array<char, 256> kAccents = makeAccentTable();

}  // namespace

std::string CompletaZeros(std::string_view text, std::size_t n) {
    std::string out(text.substr(0, n));
    out.resize(n, '0');
    return out;
}

std::string SoNumeros(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c >= '0' && c <= '9') out += c;
    }
    return out;
}

bool EhDigito(std::string_view text) {
    return !text.empty() && std::string_view("0123456789").find(text) != std::string_view::npos;
}

std::string ApenasNumeros(std::string_view text) {
    // EhDigito of a single character is exactly the test for '0'..'9'.
    return SoNumeros(text);
}

std::string TiraAcentos(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const char to = kAccents[static_cast<unsigned char>(c)];
        if (to != 0) c = to;
    }
    return out;
}

std::string TiraQuebras(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\n' && c != '\r') out += c;
    }
    return out;
}

std::string TiraEspacos(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

bool Vazio(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

int UltimoDiaMes(int month, int year) {
    // The shared helper refuses a bad month too, but with a message of its own; keep ours.
    if (month < 1 || month > 12) throw std::invalid_argument("mês inválido");
    return common::daysInMonth(year, month);
}

double ValorAbsoluto(double amount) {
    return amount < 0 ? amount * -1 : amount;
}

std::string VersaoExe() {
    // The build stamps its version; fill it out to the four numbers a version resource has.
    std::string v = MANAD_VERSION;
    int parts = 1;
    for (char c : v) parts += c == '.';
    for (; parts < 4; ++parts) v += ".0";
    return v;
}

std::string LIMPA_TEXTO(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    // Steps 1-7 fold into one pass: each touches a different character.
    for (char c : text) {
        switch (c) {
            case '\'':
            case '"':
            case '\\':
            case '/':
            case '\r':
                s += ' ';
                break;
            case '-':
            case '|':
                break;
            default:
                s += c;
        }
    }
    s = common::trimmed(common::inCapitals(TiraAcentos(TiraQuebras(s))));
    if (s.size() > 250) s = common::trimmed(std::string_view(s).substr(0, 250));
    return s;
}

}  // namespace manad
