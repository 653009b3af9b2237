#include "manad/InputRules.h"

#include "common/Text.h"

#include <fmt/core.h>

namespace manad {

namespace {

// Blanks and control characters around a typed code are no part of it.
std::string_view trimBlanks(std::string_view text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

RunEnd refusal(std::string message, Focus focus) {
    return {Outcome::Refused, std::move(message), "Atenção", MessageIcon::Information, focus};
}

}  // namespace

std::optional<std::int64_t> entityCodeValue(std::string_view text) noexcept {
    text = trimBlanks(text);
    if (text.empty() || !common::allDigits(text)) return std::nullopt;
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    if (text.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    if (value > kMaxEntityCode) return std::nullopt;
    return value;
}

std::string ibgeCode(std::string_view text) {
    return std::string(trimBlanks(text));
}

bool isIbgeCode(std::string_view text) noexcept {
    text = trimBlanks(text);
    return text.size() == 7 && common::allDigits(text);
}

std::optional<RunEnd> ibgeCodeRefusal(std::string_view ibge) {
    if (trimBlanks(ibge).empty()) {
        return refusal("Informe o Código do IBGE, Antes de Gerar os Arquivos!", Focus::IbgeCode);
    }
    if (!isIbgeCode(ibge)) {
        return refusal("Informe o Código do IBGE do município com os seus 7 dígitos!", Focus::IbgeCode);
    }
    return std::nullopt;
}

std::optional<RunEnd> entityCodeRefusal(std::string_view empresa) {
    const std::string_view code = trimBlanks(empresa);
    if (code.empty()) return std::nullopt;
    if (!common::allDigits(code)) {
        return refusal("Informe um Código de Entidade válido (somente números)!", Focus::Entity);
    }
    if (!entityCodeValue(code)) {
        return refusal(fmt::format("Informe um Código de Entidade válido: de 0 a {}!", kMaxEntityCode),
                       Focus::Entity);
    }
    return std::nullopt;
}

}  // namespace manad
