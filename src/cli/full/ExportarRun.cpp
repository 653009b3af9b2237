// `manad exportar`'s work, in manad-completo: libxlsxwriter stays out of `manad`.
#include "cli/ExportarCommand.h"

#include "cli/ExitCodes.h"
#include "export/Export.h"
#include "manad/lines/FileIndex.h"

#include <fmt/core.h>

namespace manad::cli {

int runExportarCommand(const ExportarOptions& o) {
    exporter::ExportOptions options;
    options.registers = o.registros;
    try {
        const exporter::ExportResult r = o.formato == "csv"
                                             ? exporter::exportCsv(o.arquivo, o.saida, options)
                                             : exporter::exportXlsx(o.arquivo, o.saida, options);
        fmt::print("{}: {} registro(s), {} linha(s)\n", o.saida, r.sheets, r.rows);
        return kExitSuccess;
    } catch (const lines::NotManadFile& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return 2;
    } catch (const exporter::ExportRefused& e) {
        fmt::print(stderr, "Recusado: {}\n", e.what());
        return kExitRefused;
    } catch (const std::exception& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return kExitError;
    }
}

}  // namespace manad::cli
