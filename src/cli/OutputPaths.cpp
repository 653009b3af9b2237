#include "cli/OutputPaths.h"

#include "common/SystemError.h"
#include "manad/RecordWriter.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace manad::cli {

namespace {

bool names(const std::string& path) {
    return !path.empty() && path != "-";
}

}  // namespace

std::optional<std::string> sameOutputFile(const std::vector<CommandOutput>& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t k = i + 1; k < outputs.size(); ++k) {
            const CommandOutput& a = outputs[i];
            const CommandOutput& b = outputs[k];
            if (!names(a.path) || !names(b.path) || !sameFile(a.path, b.path)) continue;
            return fmt::format(
                "Os caminhos {} ({}) e {} ({}) indicam o mesmo arquivo: \"{}\". Informe arquivos diferentes!",
                a.what, a.option, b.what, b.option, b.path);
        }
    }
    return std::nullopt;
}

std::optional<std::string> protectedOutput(const std::vector<CommandOutput>& outputs,
                                           const std::vector<ProtectedFile>& protectedFiles) {
    for (const CommandOutput& output : outputs) {
        if (!names(output.path)) continue;
        if (const ProtectedFile* file = protectedFileAt(output.path, protectedFiles)) {
            return fmt::format("O caminho {} ({}) indica {}: \"{}\". Informe outro arquivo!", output.what,
                               output.option, file->what, output.path);
        }
    }
    return std::nullopt;
}

void writeWholeFile(const std::string& path, std::string_view text) {
    const int fd = openReplacingLink(path, O_WRONLY | O_TRUNC);
    int code = 0;
    for (std::size_t done = 0; done < text.size() && !code;) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            code = errno;
        }
    }
    if (::close(fd) != 0 && !code) code = errno;
    if (code) throw IoError(common::motivoDoSistema(code), code);
}

}  // namespace manad::cli
