#pragma once
// Operating-system error codes told in Portuguese, for file and folder messages.

#include <string>

namespace manad::common {

// The reason behind an errno value in Portuguese, followed by the system's own text in
// parentheses: "permissão negada (Permission denied)". 0 gives "motivo desconhecido".
// Never throws but bad_alloc.
std::string motivoDoSistema(int errorCode);

}  // namespace manad::common
