#include "common/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace manad::common {
namespace {

TEST(MotivoDoSistema, TellsTheReasonInPortugueseWithTheSystemTextAtTheEnd) {
    const struct {
        int code;
        const char* expected;
    } cases[] = {
        {ENOENT, "o arquivo ou a pasta não existe (No such file or directory)"},
        {EACCES, "permissão negada (Permission denied)"},
        {EROFS, "o sistema de arquivos é somente leitura (Read-only file system)"},
        {ENOSPC, "não há espaço livre no disco (No space left on device)"},
        {EISDIR, "o caminho é uma pasta (Is a directory)"},
        {EXDEV, "erro do sistema operacional (Invalid cross-device link)"},
        {0, "motivo desconhecido"},
    };
    for (const auto& c : cases) EXPECT_EQ(motivoDoSistema(c.code), c.expected) << c.code;
}

}  // namespace
}  // namespace manad::common
