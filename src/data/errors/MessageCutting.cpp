#include "data/errors/MessageCutting.h"

namespace manad::errors::detail {

std::size_t pos(std::string_view what, std::string_view text) {
    const std::size_t at = text.find(what);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::string copy(std::string_view text, long long index, long long count) {
    if (index < 1) index = 1;
    const auto size = static_cast<long long>(text.size());
    if (count <= 0 || index > size) return {};
    return std::string(text.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

std::string copyUntil(std::string_view text, long long index, char stop) {
    std::string piece = copy(text, index, static_cast<long long>(text.size()));
    const std::size_t end = piece.find(stop);
    if (end != std::string::npos) piece.resize(end);
    return piece;
}

bool contains(std::string_view text, std::string_view what) {
    return text.find(what) != std::string_view::npos;
}

UserMessage attention(std::string text) {
    return UserMessage{"Atenção", std::move(text), MessageIcon::Information, false};
}

UserMessage structureError(std::string text) {
    return UserMessage{"ERRO DE ESTRUTURA", std::move(text), MessageIcon::Information, false};
}

UserMessage connectionFailure(std::string_view message) {
    UserMessage m = attention("FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + std::string(message));
    m.reconnect = true;
    return m;
}

}  // namespace manad::errors::detail
