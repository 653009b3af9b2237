#include "common/SystemError.h"

#include <cerrno>
#include <cstring>

namespace manad::common {

namespace {

const char* portugueseReason(int code) {
    switch (code) {
        case ENOENT:
            return "o arquivo ou a pasta não existe";
        case EACCES:
        case EPERM:
            return "permissão negada";
        case EROFS:
            return "o sistema de arquivos é somente leitura";
        case ENOSPC:
            return "não há espaço livre no disco";
#ifdef EDQUOT  // no disk quotas in the Windows C library
        case EDQUOT:
            return "a cota de disco foi excedida";
#endif
        case EISDIR:
            return "o caminho é uma pasta";
        case ENOTDIR:
            return "uma parte do caminho não é uma pasta";
        case ENAMETOOLONG:
            return "o caminho é longo demais";
        case EIO:
            return "erro de entrada/saída no disco";
        case EMFILE:
        case ENFILE:
            return "há arquivos abertos demais";
        case EBUSY:
#ifdef ETXTBSY  // Windows reports a running program's file as EACCES
        case ETXTBSY:
#endif
            return "o arquivo está em uso";
        default:
            return "erro do sistema operacional";
    }
}

}  // namespace

std::string motivoDoSistema(int errorCode) {
    if (errorCode == 0) return "motivo desconhecido";
    return std::string(portugueseReason(errorCode)) + " (" + std::strerror(errorCode) + ")";
}

}  // namespace manad::common
