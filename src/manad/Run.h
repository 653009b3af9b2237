#pragma once
// One generation run: validates its inputs, creates the file, calls the register
// writers of the chosen file option in file order and reports to an observer.

#include "data/api/Database.h"
#include "manad/Block.h"
#include "manad/Blocks.h"
#include "manad/Observer.h"
#include "manad/OutputFile.h"
#include "manad/Parameters.h"
#include "manad/Period.h"
#include "manad/RecordWriter.h"
#include "manad/Settings.h"
#include "manad/validator/Report.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace manad {

// Whether an entity code is in the entity table: one row whose only column is the count;
// the code is bound as its single parameter.
inline constexpr std::string_view kSqlEntidadeCadastrada =
    "SELECT COUNT(*) AS QTD FROM TABEMPRESA WHERE EMPRESA = ?";

// The status of a register; each value is the image the status list shows for it.
enum class RegisterStatus {
    Written = 1,     // its lines are written
    InProgress = 2,  // it has started
    WithErrors = 3,  // it logged an inconsistency or its query had no rows
};

// The kind of an inconsistency log entry: a problem, then its solution.
enum class LogKind : char { Problem = 'P', Solution = 'S' };

// What the user chose, as typed (UTF-8).
struct RunInputs {
    int option = 0;          // file option 0, 1 or 2
    std::string referencia;  // reference row text: "00 - ANUAL", "03 - Março", the hyphen row; "" none chosen
    std::string ibge;        // municipality code, written as typed
    std::string caminho;     // output file path
    std::string empresa;     // entity code; blank means the installation itself
    std::string nome;        // entity name shown beside the code (only remembered)
    std::string mexer;       // exercise year from CADCLI.MEXER: four digits
    // The files the run reads or writes besides its output (front::suiteFiles): the output
    // path may name none of them.
    std::vector<ProtectedFile> protectedFiles;
};

// Counts and flags of a run, readable by writers and callers.
struct RunCounters {
    std::int32_t qtdTotal = 0;
    std::int32_t qtdRegistro = 0;
    std::array<std::int32_t, kBlockCount> blocks{};  // indexed by Block
    bool houveDados = false;
    bool houveErro = false;
};

// The writers of every block in file order; a run takes the blocks of its file option.
struct FileLayout {
    WriterList block0;
    WriterList blockI;
    WriterList blockK;
    WriterList blockLSrp;    // option 0
    WriterList blockLCofis;  // option 2
    WriterList block9;
    // The writers make a whole MANAD file, which the run validates once it is closed (a
    // layout of a few writers, as tests build, makes a fragment).
    bool wholeFile = false;

    // The registers of the MANAD file (Blocks.h).
    static const FileLayout& standard();
};

class Run {
public:
    // The run reads through database, reports to observer and remembers its inputs in
    // parameters; all three, and layout, must outlive it.
    Run(db::Database& database, RunObserver& observer, ParameterStore& parameters,
        EngineSettings settings = {}, const FileLayout& layout = FileLayout::standard());

    // Runs once with these inputs and returns how it ended (Refused, and Cancelled before
    // the file is touched, leave every file and the remembered parameters as they were).
    // An entity code missing from TABEMPRESA is Refused with Focus::Entity; an
    // output that is one of the protected files, or that another run holds, is Refused with
    // Focus::OutputFile. The output is held exclusively (OutputFile) from then until the
    // run ends.
    // A database, file or conversion error ends the run after the observer's
    // runEnded(Failed), whose message the settings' translateError gives, and is rethrown;
    // lines of finished registers stay on disk. Every call starts from a clean state.
    RunEnd execute(const RunInputs& inputs);

    // Asks the run to stop at the next register; callable from any thread. A request made
    // before execute() stops that run before it touches the file. Never throws.
    void requestCancel() { m_cancel.store(true); }

    // Asks the run to stop now: as requestCancel, and the statement waiting on the server is
    // interrupted, so the register in progress is not written and the run ends as
    // cancelled. Callable from any thread. Never throws.
    void interrupt() noexcept {
        requestCancel();
        m_db.interrupt();
    }

    // --- For register writers -------------------------------------------------------

    // The database as the run reads it: during execute(), one moment of it for the whole
    // run (db::Database::snapshot).
    db::Database& database() const { return m_moment ? *m_moment : m_db; }
    const EngineSettings& settings() const { return m_settings; }
    int option() const { return m_inputs.option; }
    // Exercise year, four digits.
    const std::string& mexer() const { return m_inputs.mexer; }
    // Municipality code as typed, Windows-1252.
    const std::string& ibge() const { return m_ibge; }
    // The validated entity code (digits only), or "" for the installation itself.
    const std::string& entidade() const { return m_entidade; }
    bool hasEntidade() const { return !m_entidade.empty(); }
    const ReferencePeriod& period() const { return m_period; }
    const std::string& dataIniSQL() const { return m_period.dataIniSQL; }
    const std::string& dataFimSQL() const { return m_period.dataFimSQL; }
    // The entity condition of a query: prefix (such as " AND B.EMPRESA = "), the entity
    // code and one blank; "" for the installation itself or an empty prefix. Never throws.
    std::string condicaoEntidade(std::string_view prefix) const;
    bool cancelRequested() const { return m_cancel.load(); }
    char separador() const { return m_separador; }
    ArquivoMANAD& arquivo() { return *m_file; }
    const RunCounters& counters() const { return m_counters; }
    std::int32_t counter(Block block) const { return m_counters.blocks[static_cast<std::size_t>(block)]; }
    // Adds to a block counter without counting a line (9990 counts the 9999 line ahead).
    void addToCounter(Block block, std::int32_t n) {
        m_counters.blocks[static_cast<std::size_t>(block)] += n;
    }
    // The current register's description ("0050 - Tabela de Contabilistas"), UTF-8.
    const std::string& descricaoRegistro() const { return m_descricao; }
    void setDescricaoRegistro(std::string_view description) { m_descricao = description; }
    // The register code: the first four characters of the description.
    std::string codigoRegistro() const { return m_descricao.substr(0, 4); }
    // The current register's status: Written from its start until something marks it
    // WithErrors; endRegister reports it.
    RegisterStatus statusRegistro() const { return m_statusRegistro; }
    void setStatusRegistro(RegisterStatus status) { m_statusRegistro = status; }
    // The count entries of finished registers, code + lines ("00501"), in order.
    const std::vector<std::string>& lstContador() const { return m_contador; }

    // Status of a register: InProgress starts it, Written or WithErrors ends it. Reports to
    // the observer. A register that read characters Windows-1252 lacks (written as '?')
    // ends with one problem-solution pair saying so, and WithErrors.
    void ESCREVE_ESTATUS(RegisterStatus status);
    // Appends an inconsistency to the log: a problem, or its solution; a value of neither
    // kind appends nothing. Sets houveErro in every case. text is UTF-8.
    void ESCREVE_ERRO(std::string_view text, LogKind kind);
    // Counts n written lines in a block, the register and the file.
    void CONTA_LINHA(Block block, std::int32_t n = 1);
    // Sets qtdRegistro and qtdTotal directly (register 9999 counts its line by hand).
    void countTotalOnly(std::int32_t n);
    void setQtdRegistro(std::int32_t n) { m_counters.qtdRegistro = n; }
    void markHouveDados() { m_counters.houveDados = true; }
    // Progress of the current register.
    void registerProgress(std::size_t position, std::size_t maximum) {
        m_observer.registerProgress(position, maximum);
    }

    // The inconsistency log of the last run (UTF-8 lines).
    const std::vector<std::string>& log() const { return m_log; }
    // The status rows of the last run.
    const std::vector<StatusRow>& statusRows() const { return m_rows; }
    // What the validator found in the file of the last run that wrote a whole file (empty
    // report otherwise). Its errors are in the log as inconsistencies, its warnings in a
    // final section after the log's closing line.
    const validator::Report& validation() const { return m_validation; }

private:
    void reset(const RunInputs& inputs);
    std::optional<RunEnd> validate(const RunInputs& inputs);
    std::optional<RunEnd> checkEntity();
    std::optional<RunEnd> checkMonthlyBalances();
    // Ends a run that an error stopped: the file as it stands, the translated message told.
    void failed(const std::exception_ptr& error);
    ErrorMessage translated(const std::exception_ptr& error) const;
    std::optional<RunEnd> acquireOutput();
    void createFile();
    void closeFile();
    void abandonFile();
    void appendLog(std::vector<std::string> lines);
    RunEnd finish(RunEnd end);
    void validateWrittenFile();
    void reviseStatusRows();
    void logValidationWarnings();

    db::Database& m_db;
    std::unique_ptr<db::Database> m_moment;  // the run's snapshot, while it runs
    std::uint64_t m_replacedAtStart = 0;     // the database's replaced characters at register start
    RunObserver& m_observer;
    ParameterStore& m_parameters;
    EngineSettings m_settings;
    const FileLayout& m_layout;

    RunInputs m_inputs;
    std::string m_ibge;
    std::string m_entidade;
    std::string m_referenceCode;
    ReferencePeriod m_period;
    std::atomic<bool> m_cancel{false};
    RunCounters m_counters;
    std::string m_descricao;
    RegisterStatus m_statusRegistro = RegisterStatus::Written;
    char m_separador = '|';
    std::vector<std::string> m_contador;
    std::vector<std::string> m_log;
    std::vector<StatusRow> m_rows;
    validator::Report m_validation;
    std::size_t m_registersDone = 0;
    std::size_t m_registersTotal = 0;
    std::unique_ptr<OutputFile> m_output;  // held from acquireOutput to the run's end
    std::unique_ptr<ArquivoMANAD> m_file;
};

}  // namespace manad
