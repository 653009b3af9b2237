/*
 * Drives one generation of the MANAD file from the user's inputs to a RunEnd. execute() resets
 * per-run state, validates the inputs, takes one database snapshot, checks the entity and the
 * monthly balances, claims the output, then runs each block's register writers in file order and
 * picks the outcome. Register writers report through ESCREVE_ESTATUS, ESCREVE_ERRO and
 * CONTA_LINHA, which share the counters, the status rows, the log and the observer. Each return
 * goes through finish(), and each failure path releases the snapshot and the output before
 * leaving.
 */
#include "manad/Run.h"

#include "common/Text.h"

#include "common/SystemError.h"

#include "manad/Block0.h"
#include "manad/Block9.h"
#include "manad/BlockK.h"
#include "manad/Calendar.h"
#include "manad/Encoding.h"
#include "manad/Fields.h"
#include "manad/InputRules.h"
#include "manad/Text.h"
#include "manad/blockI/BlockI.h"
#include "manad/blockL/BlockL.h"

#include <fmt/core.h>

#include <cerrno>
#include <cstring>

namespace manad {
namespace {

constexpr std::string_view kAtencao = "Atenção";
constexpr std::string_view kAppTitle = "Gerador de Arquivos - SRP";
// The log's framing lines: the header once when the file is created, PROBLEMA above each problem
// text, SOLUCAO then dashes and a blank line around each solution, and FIM after the written file
// is validated.
constexpr std::string_view kLogHeader = "====================== RELACAO DE ERROS E INCONCISTENCIAS =========";
constexpr std::string_view kLogEnd = "====================== FIM ========================================";
constexpr std::string_view kLogProblem =
    "====================== PROBLEMA ===================================";
constexpr std::string_view kLogSolution =
    "SOLUCAO: ----------------------------------------------------------";
constexpr std::string_view kLogDashes = "-------------------------------------------------------------------";

// A refusal ends the run before any register runs; focus names the input the user should correct.
RunEnd refusal(std::string message, Focus focus) {
    return {Outcome::Refused, std::move(message), std::string(kAtencao), MessageIcon::Information, focus};
}

RunEnd cancelled() {
    return {Outcome::Cancelled, "Operação Cancelada!!", std::string(kAtencao), MessageIcon::Information,
            Focus::None};
}

// The blocks of a file option in file order, each with the writers it runs.
struct BlockStep {
    Block block;
    const WriterList* writers;
};

// Option 0 gives Zero, K, L (SRP), Nine; option 1 gives Zero, I (only when withBlockI), K, Nine;
// option 2 gives Zero, L (COFIS), Nine.
std::vector<BlockStep> fileOrder(const FileLayout& layout, int option, bool withBlockI) {
    std::vector<BlockStep> steps{{Block::Zero, &layout.block0}};
    if (option == 1 && withBlockI) steps.push_back({Block::I, &layout.blockI});
    if (option == 0 || option == 1) steps.push_back({Block::K, &layout.blockK});
    if (option == 0) steps.push_back({Block::L, &layout.blockLSrp});
    if (option == 2) steps.push_back({Block::L, &layout.blockLCofis});
    steps.push_back({Block::Nine, &layout.block9});
    return steps;
}

}  // namespace

// A null pointer or an exception not derived from std::exception keeps the text "Erro
// desconhecido."; a std::exception shows its what() text.
ErrorMessage untranslatedError(const std::exception_ptr& error) {
    ErrorMessage shown{std::string(kAtencao), "Erro desconhecido.", MessageIcon::Error};
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        shown.text = e.what();
    } catch (...) {
    }
    return shown;
}

// A function-local static, so the writer lists are built on the first call and shared by every
// later run.
const FileLayout& FileLayout::standard() {
    static const FileLayout layout{block0Writers(),
                                   blockIWriters(),
                                   blockKWriters(),
                                   blockLSrpWriters(),
                                   blockLCofisWriters(),
                                   block9Writers(),
                                   true};
    return layout;
}

Run::Run(db::Database& database, RunObserver& observer, ParameterStore& parameters, EngineSettings settings,
         const FileLayout& layout)
    : m_db(database),
      m_observer(observer),
      m_parameters(parameters),
      m_settings(std::move(settings)),
      m_layout(layout) {}

// With entity 12, prefix " AND A.UG = " gives " AND A.UG = 12 "; the trailing blank keeps the next
// spliced SQL word apart.
std::string Run::condicaoEntidade(std::string_view prefix) const {
    if (!hasEntidade() || prefix.empty()) return {};
    return std::string(prefix) + m_entidade + " ";
}

// InProgress opens a new status row and resets the register's status, line count and
// replaced-character baseline; any other status closes the last row with the lines counted since
// then.
void Run::ESCREVE_ESTATUS(RegisterStatus status) {
    if (status == RegisterStatus::InProgress) {
        StatusRow row;
        row.caption = m_descricao;
        row.imageIndex = static_cast<int>(RegisterStatus::InProgress);
        m_rows.push_back(row);
        m_statusRegistro = RegisterStatus::Written;
        m_counters.qtdRegistro = 0;
        m_replacedAtStart = database().replacedCharacters();
        m_observer.registerStarted(row);
        m_observer.registerProgress(0, 0);
        return;
    }
    // Characters the database replaced with "?" since the register began turn it WithErrors; the
    // baseline moves up so the same characters are not reported again.
    if (const std::uint64_t replaced = database().replacedCharacters() - m_replacedAtStart; replaced > 0) {
        m_replacedAtStart += replaced;
        ESCREVE_ERRO(fmt::format("Registro {}: {} caractere(s) sem correspondente no Windows-1252 "
                                 "gravado(s) como \"?\"",
                                 codigoRegistro(), replaced),
                     LogKind::Problem);
        ESCREVE_ERRO("Corrija o texto no cadastro de origem, usando apenas caracteres do Windows-1252",
                     LogKind::Solution);
        status = RegisterStatus::WithErrors;
    }
    if (m_rows.empty()) {  // an end without a start still gets its row
        StatusRow orphan;
        orphan.caption = m_descricao;
        m_rows.push_back(std::move(orphan));
    }
    StatusRow& row = m_rows.back();
    row.finished = true;
    row.lines = std::to_string(m_counters.qtdRegistro);
    row.date = formatShortDate(m_settings.today());
    row.imageIndex = static_cast<int>(status);
    if (status == RegisterStatus::WithErrors) {
        row.errors = "1";
        row.status = "COM ERROS!";
    } else {
        row.errors = "0";
        row.status.clear();
    }
    // The register code followed by its line count goes to m_contador and to the observer.
    std::string entry = codigoRegistro() + std::to_string(m_counters.qtdRegistro);
    m_contador.push_back(entry);
    // Counts finished registers against m_registersTotal for the run's progress.
    ++m_registersDone;
    m_observer.registerEnded(row, entry);
    m_observer.runProgress(m_registersDone, m_registersTotal);
}

// Every call, problem or solution, sets houveErro, which makes execute() end with
// Outcome::WithErrors.
void Run::ESCREVE_ERRO(std::string_view text, LogKind kind) {
    switch (kind) {
        case LogKind::Problem:
            appendLog({std::string(kLogProblem), std::string(text)});
            break;
        case LogKind::Solution:
            appendLog({std::string(kLogSolution), std::string(text), std::string(kLogDashes), ""});
            break;
    }
    m_counters.houveErro = true;
}

// Block::None adds only to the register and the total, so its lines never reach a block's own
// count.
void Run::CONTA_LINHA(Block block, std::int32_t n) {
    if (block != Block::None) m_counters.blocks[static_cast<std::size_t>(block)] += n;
    m_counters.qtdRegistro += n;
    m_counters.qtdTotal += n;
}

void Run::countTotalOnly(std::int32_t n) {
    m_counters.qtdTotal += n;
}

// The observer receives only the lines of this call, while m_log keeps them all.
void Run::appendLog(std::vector<std::string> lines) {
    m_log.insert(m_log.end(), lines.begin(), lines.end());
    m_observer.logLinesAdded(lines);
}

// Clears everything a previous run left, including the writer and the output file, and puts the
// separator back to '|' before validation.
void Run::reset(const RunInputs& inputs) {
    m_inputs = inputs;
    m_ibge = toCp1252(ibgeCode(inputs.ibge));
    m_entidade.clear();
    m_referenceCode.clear();
    m_period = {};
    m_counters = {};
    m_descricao.clear();
    m_statusRegistro = RegisterStatus::Written;
    m_separador = '|';
    m_contador.clear();
    m_log.clear();
    m_rows.clear();
    m_validation = {};
    m_registersDone = 0;
    m_registersTotal = 0;
    m_file.reset();
    m_output.reset();
    m_observer.runStarted();
}

// The checks run in this order, so the user sees the first refusal only: year, option, reference,
// IBGE code, folder, entity.
std::optional<RunEnd> Run::validate(const RunInputs& in) {
    // The year and the entity reach SQL text: only digits get there.
    if (!isExerciseYear(in.mexer)) {
        return refusal(
            fmt::format("O Ano do Exercício da instalação (\"{}\") não é válido! Verifique o Cadastro "
                        "do Cliente.",
                        in.mexer),
            Focus::None);
    }
    if (in.option < 0 || in.option > 2) return refusal("Escolha um tipo de Arquivo válido!", Focus::None);

    if (Vazio(in.referencia)) return refusal("Escolha uma Referência !", Focus::Reference);
    // The reference code is the first two characters of the chosen reference.
    m_referenceCode = in.referencia.substr(0, 2);
    try {
        // A reference periodOf rejects leaves the period value-initialised instead of ending the
        // run here.
        m_period = periodOf(m_referenceCode, in.mexer);
    } catch (const PeriodError&) {
        m_period = {};
    }
    if (m_period.kind == ReferencePeriod::Kind::Separator) {
        return refusal("Escolha uma Referência Válida antes de continuar!", Focus::Reference);
    }

    if (auto refused = ibgeCodeRefusal(in.ibge)) return refused;
    if (Vazio(in.caminho)) {
        return refusal("Escolha uma pasta para salvar o arquivo TXT antes de continuar!", Focus::OutputFile);
    }

    if (auto refused = entityCodeRefusal(in.empresa)) return refused;
    // As typed, so the SQL log and the messages show the user's own digits.
    if (entityCodeValue(in.empresa)) m_entidade = common::trimmed(in.empresa);
    return std::nullopt;
}

std::optional<RunEnd> Run::checkEntity() {
    if (!hasEntidade()) return std::nullopt;
    // An unknown entity would give a file without its 0000 and 0050 lines, which the
    // authority rejects, under a success message.
    auto result = database().query(kSqlEntidadeCadastrada,
                                   {db::Value(static_cast<std::int64_t>(std::stoll(m_entidade)))});
    // No row counts as zero, so an entity the query cannot find is refused.
    const std::int64_t count = result->next() ? valueInteger(result->value(0)) : 0;
    if (count != 0) return std::nullopt;
    return refusal(fmt::format("A Entidade {} não está cadastrada na Tabela de Entidades (TABEMPRESA)! "
                               "Informe um Código de Entidade válido.",
                               m_entidade),
                   Focus::Entity);
}

std::optional<RunEnd> Run::checkMonthlyBalances() {
    // Only a monthly reference needs the month's balances; every other period passes.
    if (m_period.kind != ReferencePeriod::Kind::Month) return std::nullopt;
    const std::string sql = "SELECT COUNT(*) AS MES FROM CONPLA_TCE_MES A WHERE A.MES = " + m_referenceCode +
                            condicaoEntidade(" AND A.UG = ");
    auto result = database().query(sql);
    // The column is found by its alias MES rather than by position.
    const std::int64_t count = result->next() ? valueInteger(result->value(result->columnIndex("MES"))) : 0;
    if (count != 0) return std::nullopt;
    // Unlike refusal(), this uses the error icon and its own title.
    return RunEnd{
        Outcome::Refused,
        "Não foram encontrados Lançamentos do Balancete de Verificação!\n"
        "Calcule ou Recalcule os Balancetes dos Meses de Referência ao Bimestre no Módulo Diário/Razão!",
        "Geração Com Problemas!!!", MessageIcon::Error, Focus::None};
}

// Only OutputRefused becomes a refusal; other exceptions reach execute()'s handlers and end the
// run as failed.
std::optional<RunEnd> Run::acquireOutput() {
    try {
        m_output = std::make_unique<OutputFile>(m_inputs.caminho, m_inputs.protectedFiles);
    } catch (const OutputRefused& e) {
        return refusal(e.what(), Focus::OutputFile);
    }
    return std::nullopt;
}

void Run::createFile() {
    // The file is emptied before the writer is made, so positions counted by the writer start at
    // zero.
    m_output->truncate();
    // A register whose rows fail midway takes back the lines it already streamed to the file.
    auto cutBack = [this](std::uint64_t size) { m_output->cutBack(size); };
    m_file = std::make_unique<ArquivoMANAD>(m_output->stream(), m_separador, std::move(cutBack));
}

// A second call does nothing once the writer is reset.
void Run::closeFile() {
    // The output stays held: the run validates it before it lets go.
    if (m_file) {
        // Flushing may throw IoError, which execute() then handles as a failure.
        m_file->flush();
        m_file.reset();
    }
}

RunEnd Run::finish(RunEnd end) {
    // Cleared on the way out rather than at the start, so that a request made just before
    // a run starts is not lost.
    m_cancel.store(false);
    // Releases the snapshot and the output file whatever the outcome.
    m_moment.reset();
    m_output.reset();
    m_observer.runEnded(end);
    return end;
}

RunEnd Run::execute(const RunInputs& inputs) {
    reset(inputs);
    try {
        if (auto refused = validate(inputs)) return finish(*refused);
        // One moment of the database for the whole file: rows committed by others while the
        // run reads must show in every register or in none.
        m_moment = m_db.snapshot();
        // The entity and balance checks read through the snapshot taken just above.
        if (auto refused = checkEntity()) return finish(*refused);
        if (auto refused = checkMonthlyBalances()) return finish(*refused);
        // A cancel that comes before the file is touched leaves the previous file and the
        // remembered parameters as they were.
        if (cancelRequested()) return finish(cancelled());

        if (auto refused = acquireOutput()) return finish(*refused);

        // Parameters are saved only once the output file is held, so refused or cancelled runs
        // leave them untouched.
        m_parameters.save({inputs.empresa, inputs.nome, inputs.referencia, inputs.caminho, inputs.ibge});
        appendLog({std::string(kLogHeader), ""});
        createFile();

        // Block I belongs to one exercise year only.
        const auto steps = fileOrder(m_layout, inputs.option, inputs.mexer == "2011");
        // The total counts writers, not lines; it feeds runProgress as each register ends.
        for (const BlockStep& step : steps) m_registersTotal += step.writers->size();
        m_observer.runProgress(0, m_registersTotal);

        for (const BlockStep& step : steps) {
            // Zeroed before the block's writers run, so a closing register's count covers this
            // block only.
            m_counters.blocks[static_cast<std::size_t>(step.block)] = 0;
            // A writer after a cancel returns through beginRegister without writing, so the loop
            // runs out and the cancel is handled below.
            for (RegisterWriter writer : *step.writers) writer(*this);
            if (step.block == Block::Zero && inputs.option == 1) {
                m_observer.notice("Esse arquivo é apenas para empresas privadas!");
            }
        }

        // The cancel is checked after the loop; closeFile() flushes the registers already written
        // before the cancelled result is returned.
        if (cancelRequested()) {
            closeFile();
            return finish(cancelled());
        }
        closeFile();
        // The file is validated while m_output is still held; finish() releases it afterwards.
        validateWrittenFile();
        appendLog({std::string(kLogEnd)});
        logValidationWarnings();
        m_observer.registerProgress(1, 1);
        // Errors win over data: a run with both ends WithErrors, and one with neither ends
        // NothingExported.
        if (m_counters.houveErro) {
            return finish({Outcome::WithErrors,
                           "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!",
                           std::string(kAppTitle), MessageIcon::None, Focus::None});
        }
        if (m_counters.houveDados) {
            return finish({Outcome::Success, "Arquivos Gerados Com Sucesso!", std::string(kAtencao),
                           MessageIcon::Information, Focus::None});
        }
        return finish({Outcome::NothingExported, "Nenhum Arquivo para Ser Exportado....!",
                       std::string(kAppTitle), MessageIcon::None, Focus::None});
    } catch (const db::DatabaseError&) {
        // An interrupted statement is how interrupt() ends the register in progress.
        if (!cancelRequested()) {
            // The observer is told of the failure before the exception goes on to the caller.
            failed(std::current_exception());
            throw;
        }
        // The database error came from a cancel, so it ends as a cancel and is not rethrown.
        abandonFile();
        return finish(cancelled());
    } catch (...) {
        failed(std::current_exception());
        throw;
    }
}

// The file is let go before the message is built, so the observer learns of the end only after the
// output is released.
void Run::failed(const std::exception_ptr& error) {
    abandonFile();
    const ErrorMessage shown = translated(error);
    m_observer.runEnded({Outcome::Failed, shown.text, shown.title, shown.icon, Focus::None});
}

ErrorMessage Run::translated(const std::exception_ptr& error) const {
    try {
        // An empty translateError falls through to untranslatedError().
        if (m_settings.translateError) return m_settings.translateError(error);
    } catch (...) {
        // The run's own error is what the caller gets; a failing translation adds nothing.
    }
    // Also reached when the translation itself threw.
    return untranslatedError(error);
}

void Run::abandonFile() {
    // The run is over: the next one starts without this one's cancel request, and reads
    // another moment (a lost connection is made again then, never inside a run).
    m_cancel.store(false);
    m_moment.reset();
    // The lines of finished registers are already flushed; keep the file as it is.
    if (m_file) {
        try {
            // An error while flushing is swallowed so that it cannot hide the error that ended the
            // run.
            m_file->flush();
        } catch (...) {
        }
        m_file.reset();
    }
    // Releasing the output here also covers a failure before createFile(), when m_file is still
    // empty.
    m_output.reset();
}

}  // namespace manad
