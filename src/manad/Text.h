#pragma once
// Pure text and number helpers of the register writers. Text is Windows-1252
// bytes: one byte per character.

#include <cstdint>
#include <string>
#include <string_view>

namespace manad {

// The first n characters of text, right-padded with '0' up to n. Never throws.
std::string CompletaZeros(std::string_view text, std::size_t n);

// Only the characters '0'..'9' of text, in order. Never throws.
std::string SoNumeros(std::string_view text);

// The characters of text for which EhDigito holds (the same result as SoNumeros). Never throws.
std::string ApenasNumeros(std::string_view text);

// True when text occurs inside "0123456789" (so a single digit); false for "". Never throws.
bool EhDigito(std::string_view text);

// Replaces accented Latin letters by their plain letter; other bytes unchanged. Never throws.
std::string TiraAcentos(std::string_view text);

// Removes every LF and CR. Never throws.
std::string TiraQuebras(std::string_view text);

// Removes every blank (code 32). Never throws.
std::string TiraEspacos(std::string_view text);

// True when text is empty or only blanks; tabs and other characters are content. Never throws.
bool Vazio(std::string_view text);

// Number of days of month (1..12) of year; throws std::invalid_argument for another month.
int UltimoDiaMes(int month, int year);

// The amount without its sign. Never throws.
double ValorAbsoluto(double amount);

// The program's version as four numbers joined by '.' (missing parts read 0). Never throws.
std::string VersaoExe();

// Sanitises free text for the file: no quotes, slashes, hyphens, separators or line
// breaks, accents removed, a..z upper-cased, trimmed, at most 250 characters. Never throws.
std::string LIMPA_TEXTO(std::string_view text);

}  // namespace manad
