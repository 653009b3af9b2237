#include "cli/JuntarCommand.h"

#include "cli/ExitCodes.h"
#include "cli/PayrollBlockK.h"
#include "common/Utf8Path.h"
#include "manad/merge/BlockKMerge.h"
#include "manad/merge/PayrollMerge.h"
#include "manad/validator/Validator.h"

#include <fmt/core.h>

namespace manad::cli {

CLI::App* addJuntarCommand(CLI::App& app, JuntarOptions& o) {
    CLI::App* cmd = app.add_subcommand(
        "juntar", "Junta ao arquivo MANAD (opções 0 e 1) o bloco K do arquivo MANAD da folha de pagamento.");
    cmd->add_option("nosso", o.nosso, "Arquivo MANAD gerado por este programa (bloco K vazio)")->required();
    cmd->add_option("folha", o.folha, "Arquivo MANAD do sistema de folha de pagamento (com bloco K)")
        ->required();
    cmd->add_option("-s,--saida", o.saida, "Arquivo MANAD completo a gravar")->required();
    cmd->add_flag("--forcar", o.forcar, "Junta mesmo quando o bloco K da folha tem erros (que são listados)");
    cmd->footer(
        "O bloco K da folha toma o lugar do bloco K vazio; K990 e o bloco 9 são recalculados e as\n"
        "demais linhas ficam como estão. O CNPJ deve ser o mesmo, e as competências da folha devem\n"
        "estar dentro do período do arquivo.\n\n"
        "Códigos de saída:\n"
        "  0  arquivo gravado, sem problemas na validação\n"
        "  1  arquivo gravado, com avisos na validação\n"
        "  2  arquivo gravado, com erros na validação\n"
        "  3  recusado: nenhum arquivo foi gravado\n"
        "  5  um arquivo não pôde ser lido ou gravado");
    return cmd;
}

int runJuntarCommand(const JuntarOptions& o) {
    try {
        // The payroll is read twice: indexed and validated together, then its block K copied.
        merge::PayrollFindings found;
        const merge::MergePlan plan =
            merge::planMerge(common::pathFromUtf8(o.nosso), common::pathFromUtf8(o.folha),
                             common::pathFromUtf8(o.saida), &found);
        fmt::print(stderr, "{}", merge::payrollFindingsText(o.folha, found));
        if (found.errors && !o.forcar) {
            fmt::print(stderr, "{}\n", payrollRefusal("--forcar"));
            return kExitRefused;
        }
        const merge::MergeResult merged = merge::writeMerge(plan);
        fmt::print("Arquivo gravado: {} ({} linhas, {} no bloco K)\n", o.saida, merged.lines,
                   merged.blockKLines);
        if (merged.lfOnlyLines) {
            fmt::print("{} linha(s) terminavam só com LF e foram gravadas com CR LF.\n", merged.lfOnlyLines);
        }
        const validator::Report check = validator::validateFile(common::pathFromUtf8(o.saida));
        fmt::print("Validação do arquivo gravado: {} erro(s), {} aviso(s){}\n", check.errors(),
                   check.warnings(),
                   check.clean() ? "" : fmt::format(" (detalhes: manad validar {})", o.saida));
        return check.errors() ? 2 : check.warnings() ? 1 : 0;
    } catch (const merge::MergeRefused& e) {
        fmt::print(stderr, "Recusado: {}\n", e.what());
        return kExitRefused;
    } catch (const std::exception& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return kExitError;
    }
}

}  // namespace manad::cli
