#include "manad/validator/Validator.h"
#include "common/Text.h"

#include "manad/validator/FieldFormats.h"

#include "common/Cp1252.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace manad::validator {
namespace {

constexpr std::string_view kRegenerate =
    "Gere o arquivo novamente; se o erro voltar, informe o suporte do Gerador de Arquivos - SRP";

// Blocks by the first character of the code.
enum BlockIndex { B0, BI, BK, BL, B9, kBlocks };
int blockOf(char c) {
    switch (c) {
        case '0':
            return B0;
        case 'I':
            return BI;
        case 'K':
            return BK;
        case 'L':
            return BL;
        case '9':
            return B9;
        default:
            return -1;
    }
}
constexpr std::array<std::string_view, kBlocks> kOpening = {"0000", "I001", "K001", "L001", "9001"};
constexpr std::array<std::string_view, kBlocks> kClosing = {"0990", "I990", "K990", "L990", "9999"};

// The codes L050 refers to, and the table register and field that declares each.
enum RefKind {
    RefEntity,
    RefUnit,
    RefFunction,
    RefSubFunction,
    RefProgramme,
    RefProject,
    RefElement,
    RefSupplier,
    kRefKinds
};
struct RefTable {
    std::string_view record;  // declaring register
    std::size_t field;        // its field holding the code (code = field 0)
    const char* what;         // the code's name in messages
    std::string_view solution;
};
constexpr std::array<RefTable, kRefKinds> kRefTables = {{
    {"L350", 2, "a entidade", "Cadastre a entidade no Cadastro de Entidades Contábeis"},
    {"L400", 3, "a unidade orçamentária",
     "Cadastre a unidade na Tabela de Órgãos e Unidades (poder diferente de 99)"},
    {"L450", 2, "a função", "Cadastre a função na Tabela de Funções"},
    {"L500", 2, "a sub-função", "Cadastre a sub-função na Tabela de Sub-Funções"},
    {"L550", 2, "o programa", "Cadastre o programa na Tabela de Programas"},
    {"L650", 2, "o projeto/atividade",
     "Cadastre o projeto/atividade, com nome, na Tabela de Projetos e Atividades"},
    {"L700", 2, "o elemento de despesa", "Cadastre o elemento na Tabela de Rubricas (Elementos de Despesa)"},
    {"L750", 2, "o fornecedor", "Corrija o fornecedor do empenho no Cadastro de Fornecedores"},
}};
// Fields of L050 holding each code, per layout (IN SRP 12/2006 has the sub-programme between).
constexpr std::array<std::size_t, kRefKinds> kL050Srp = {1, 2, 3, 4, 5, 7, 8, 15};
constexpr std::array<std::size_t, kRefKinds> kL050Cofis = {1, 2, 3, 4, 5, 6, 7, 13};

// Codes compare as numbers when they are numbers: L050 writes "0102", L400 writes 102.
std::string keyOf(std::string_view code) {
    if (!code.empty() && common::allDigits(code)) {
        const std::size_t nz = code.find_first_not_of('0');
        return nz == std::string_view::npos ? std::string("0") : std::string(code.substr(nz));
    }
    return std::string(code);
}

// A set of codes that stops growing at its limit; past it, lookups answer "present".
class KeySet {
public:
    void insert(std::string key) {
        if (m_keys.size() >= Validator::kMaxKeys) {
            m_full = true;
            return;
        }
        m_keys.insert(std::move(key));
    }
    bool contains(const std::string& key) const { return m_full || m_keys.count(key) != 0; }

private:
    std::unordered_set<std::string> m_keys;
    bool m_full = false;
};

// File bytes shown in a UTF-8 message.
std::string shown(std::string_view bytes) {
    return common::cp1252ToUtf8(bytes);
}

std::string quotedValue(std::string_view v) {
    return fmt::format("\"{}\"", shown(v));
}

// yyyymmdd as dd/mm/yyyy.
std::string shownDate(std::int32_t d) {
    return fmt::format("{:02}/{:02}/{:04}", d % 100, d / 100 % 100, d / 10000);
}

}  // namespace

struct Validator::State {
    Options options;
    Report report;
    std::string carry;  // the bytes of a line not yet ended
    std::size_t lineNo = 0;
    std::vector<std::string_view> fields;

    // Layout
    bool versionKnown = false;
    bool cofis = false;
    bool sawI = false, sawL = false;
    LayoutId layout = LayoutId::SrpPublic;
    const RecordSpec* lastSpec = nullptr;
    int lastRank = -1;
    std::int32_t periodStart = 0, periodEnd = 0;
    std::string year;
    char decimal = '\0';

    // Counting
    std::array<std::size_t, kBlocks> blockLines{};
    std::array<bool, kBlocks> blockSeen{};
    std::array<bool, kBlocks> blockClosed{};
    std::map<std::string, std::size_t, std::less<>> codeCounts;
    std::map<std::string, std::pair<std::size_t, std::size_t>, std::less<>>
        claims9900;                                                // code -> count, line
    std::optional<std::pair<std::size_t, std::size_t>> claim9990;  // count, line
    std::size_t line9999 = 0;

    // Cross-references
    KeySet commitments;
    std::array<KeySet, kRefKinds> tables;
    std::array<std::unordered_map<std::string, std::size_t>, kRefKinds> pending;  // code -> first line
    std::unordered_map<std::string, bool> accounts;                               // I050: code -> analytic
    bool accountsFull = false;
    KeySet costCentres;
    std::map<std::int32_t, std::int64_t> dayNet;  // I200: date -> debits - credits, in cents

    void add(Check check, std::size_t field, std::string message, std::string_view solution,
             std::size_t line = SIZE_MAX) {
        Finding f;
        f.check = check;
        f.line = line == SIZE_MAX ? lineNo : line;
        f.record = fields.empty() || line != SIZE_MAX ? std::string() : shown(fields[0]);
        f.field = static_cast<int>(field == 0 ? 0 : field + 1);
        f.message = std::move(message);
        f.solution = std::string(solution);
        report.add(std::move(f));
    }
    void addAt(Check check, std::size_t line, std::string_view record, std::size_t field, std::string message,
               std::string_view solution) {
        Finding f;
        f.check = check;
        f.line = line;
        f.record = std::string(record);
        f.field = static_cast<int>(field == 0 ? 0 : field + 1);
        f.message = std::move(message);
        f.solution = std::string(solution);
        report.add(std::move(f));
    }

    const RecordSpec* specOf(std::string_view code) {
        if (lastSpec && lastSpec->code == code) return lastSpec;
        for (const RecordSpec& r : recordsOf(layout)) {
            if (r.code == code) return &r;
        }
        return nullptr;
    }

    void line(std::string_view bytes, bool crlf);
    void readHeader();
    void chooseLayout(int block);
    void checkStructure(const RecordSpec& spec, int block);
    void checkFields(const RecordSpec& spec);
    void checkField(const RecordSpec& spec, std::size_t i, const FieldSpec& f);
    void collect(const RecordSpec& spec);
    void finishChecks();
};

void Validator::State::readHeader() {
    // 0000: start and end of the period in fields 13 and 14, the layout version in field 15.
    if (fields.size() != 17) return;
    const auto start = parseDate(fields[12]);
    const auto end = parseDate(fields[13]);
    if (start && end) {
        periodStart = *start;
        periodEnd = *end;
        year = std::string(fields[12].substr(4, 4));
    }
    if (fields[14] == "004") {
        cofis = true;
        layout = LayoutId::Cofis;
    } else if (fields[14] != "003") {
        add(Check::Version, 14,
            fmt::format("versão do leiaute {} desconhecida (003 IN SRP 12/2006, 004 COFIS 34/2012)",
                        quotedValue(fields[14])),
            kRegenerate);
    }
    versionKnown = true;
}

void Validator::State::chooseLayout(int block) {
    // The two IN SRP 12/2006 layouts share 0000: block I makes the private company's, block L
    // the public body's.
    if (cofis) return;
    if (block == BI && !sawL && !sawI) {
        sawI = true;
        layout = LayoutId::SrpPrivate;
    } else if (block == BL && !sawI) {
        sawL = true;
    }
}

void Validator::State::line(std::string_view bytes, bool crlf) {
    ++lineNo;
    fields.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = bytes.find('|', start);
        fields.push_back(bytes.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    const std::string_view code = fields[0];

    if (line9999 != 0 && lineNo == line9999 + 1) {
        add(Check::Order, 0, "linhas depois do registro 9999, que encerra o arquivo", kRegenerate);
    }
    if (!crlf) add(Check::LineEnd, 0, "a linha não termina com CR LF", kRegenerate);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            add(Check::LineEnd, 0, fmt::format("CR sem LF na coluna {}", i + 1), kRegenerate);
        } else if (undefinedInCp1252(b)) {
            add(Check::Byte, 0,
                fmt::format("byte 0x{:02X} na coluna {} não existe no Windows-1252", b, i + 1),
                "Corrija o texto no cadastro de origem do registro (caractere colado de outro programa)");
        }
    }

    if (lineNo == 1) {
        if (code == "0000") {
            readHeader();
        } else {
            add(Check::Version, 0, "o arquivo não começa pelo registro 0000", kRegenerate);
        }
    }

    const int block = code.size() == 4 ? blockOf(code[0]) : -1;
    if (block >= 0) chooseLayout(block);
    const RecordSpec* spec = block >= 0 ? specOf(code) : nullptr;

    // Every line counts, known or not, so that the totals of block 9 can be checked.
    auto it = codeCounts.find(code);
    if (it == codeCounts.end()) it = codeCounts.emplace(std::string(code), 0).first;
    ++it->second;
    if (block >= 0) ++blockLines[static_cast<std::size_t>(block)];

    if (!spec) {
        add(Check::UnknownRecord, 0,
            fmt::format("registro {} não existe no leiaute {}", quotedValue(code), layoutName(layout)),
            kRegenerate);
        return;
    }
    lastSpec = spec;
    checkStructure(*spec, block);
    if (fields.size() - 1 != spec->fields.size()) {
        add(Check::FieldCount, 0,
            fmt::format("{} campos, o registro {} tem {}", fields.size(), code, spec->fields.size() + 1),
            kRegenerate);
        return;
    }
    checkFields(*spec);
    collect(*spec);
}

void Validator::State::checkStructure(const RecordSpec& spec, int block) {
    const auto b = static_cast<std::size_t>(block);
    if (spec.rank < lastRank) {
        add(Check::Order, 0, fmt::format("registro {} fora da ordem do leiaute", spec.code), kRegenerate);
    }
    lastRank = std::max(lastRank, spec.rank);
    if (!blockSeen[b]) {
        blockSeen[b] = true;
        if (spec.code != kOpening[b]) {
            add(Check::BlockFrame, 0,
                fmt::format("o bloco {} começa sem o registro {}", spec.code[0], kOpening[b]), kRegenerate);
        }
    }
    if (spec.code == kClosing[b]) blockClosed[b] = true;
}

void Validator::State::checkField(const RecordSpec& spec, std::size_t i, const FieldSpec& f) {
    const std::string_view v = fields[i];
    switch (f.kind) {
        case Kind::Text:
            return;
        case Kind::Integer:
            if (v.empty() || !common::allDigits(v))
                add(Check::Numeric, i, fmt::format("{} não é um número", quotedValue(v)), spec.where);
            return;
        case Kind::Digits:
            if (!common::allDigits(v)) {
                add(Check::Numeric, i, fmt::format("{} deveria ter somente números", quotedValue(v)),
                    spec.where);
            }
            return;
        case Kind::Date:
        case Kind::PeriodDate: {
            const auto d = parseDate(v);
            if (!d) {
                add(Check::Date, i, fmt::format("{} não é uma data ddmmaaaa", quotedValue(v)), spec.where);
            } else if (f.kind == Kind::PeriodDate && periodStart != 0 &&
                       (*d < periodStart || *d > periodEnd)) {
                add(Check::PeriodDate, i,
                    fmt::format("data {} fora do período do arquivo ({} a {})", v, shownDate(periodStart),
                                shownDate(periodEnd)),
                    spec.where);
            }
            return;
        }
        case Kind::Year:
            if (v.size() != 4 || !common::allDigits(v)) {
                add(Check::Year, i, fmt::format("{} não é um ano aaaa", quotedValue(v)), spec.where);
            } else if (!year.empty() && v != year) {
                add(Check::Year, i, fmt::format("ano {} diferente do exercício do arquivo ({})", v, year),
                    spec.where);
            }
            return;
        case Kind::MonthYear: {
            const bool shape =
                v.size() == 6 && common::allDigits(v) && v.substr(0, 2) >= "01" && v.substr(0, 2) <= "12";
            if (!shape) {
                add(Check::Year, i, fmt::format("{} não é um mês mmaaaa", quotedValue(v)), spec.where);
            } else if (!year.empty() && v.substr(2) != year) {
                add(Check::Year, i, fmt::format("mês {} fora do exercício do arquivo ({})", v, year),
                    spec.where);
            }
            return;
        }
        case Kind::Amount:
        case Kind::Signed:
        case Kind::SignedOrFixed: {
            if (f.kind == Kind::SignedOrFixed && v == "0,00") return;
            if (decimal == '\0') decimal = separatorOf(v);
            const char sep = decimal == '\0' ? ',' : decimal;
            if (!parseCents(v, sep, f.kind != Kind::Amount)) {
                add(Check::Amount, i,
                    fmt::format("{} não é um valor {}com separador decimal \"{}\" e duas casas",
                                quotedValue(v), f.kind == Kind::Amount ? "sem sinal " : "", sep),
                    spec.where);
            }
            return;
        }
        case Kind::DebitCredit:
            if (v != "D" && v != "C") {
                add(Check::Indicator, i, fmt::format("indicador {} (deve ser D ou C)", quotedValue(v)),
                    spec.where);
            }
            return;
        case Kind::OneOf: {
            for (std::string_view allowed : f.values) {
                if (v == allowed) return;
            }
            std::string list;
            for (std::string_view allowed : f.values) {
                list += list.empty() ? "" : ", ";
                list += allowed.empty() ? std::string("vazio") : std::string(allowed);
            }
            add(Check::Value, i, fmt::format("valor {} fora da lista ({})", quotedValue(v), list),
                spec.where);
            return;
        }
        case Kind::Cnpj:
        case Kind::Cpf: {
            if (v.empty()) return;
            const bool cnpj = f.kind == Kind::Cnpj;
            if (!common::allDigits(v)) {
                add(Check::Numeric, i, fmt::format("{} deveria ter somente números", quotedValue(v)),
                    spec.where);
            } else if (!(cnpj ? validCnpj(v) : validCpf(v))) {
                add(Check::TaxNumber, i,
                    fmt::format("{} {} com dígito verificador errado", cnpj ? "CNPJ" : "CPF", v), spec.where);
            }
            return;
        }
    }
}

void Validator::State::checkFields(const RecordSpec& spec) {
    for (std::size_t i = 0; i < spec.fields.size(); ++i) checkField(spec, i + 1, spec.fields[i]);
}

void Validator::State::collect(const RecordSpec& spec) {
    const std::string_view code = spec.code;
    auto number = [](std::string_view v) {
        std::size_t n = 0;
        for (char c : v) n = n * 10 + static_cast<std::size_t>(c - '0');
        return n;
    };
    const char sep = decimal == '\0' ? ',' : decimal;
    auto cents = [&](std::size_t i) { return parseCents(fields[i], sep, false); };

    if (code.substr(1) == "990" && code != "9990") {
        const std::size_t b = static_cast<std::size_t>(blockOf(code[0]));
        if (common::allDigits(fields[1]) && !fields[1].empty() && number(fields[1]) != blockLines[b]) {
            add(Check::BlockCount, 1,
                fmt::format("{} informa {} linhas, o bloco {} tem {}", code, fields[1], code[0],
                            blockLines[b]),
                kRegenerate);
        }
        return;
    }
    if (code == "9900") {
        if (fields[2].empty() || !common::allDigits(fields[2])) return;
        if (!claims9900.emplace(std::string(fields[1]), std::make_pair(number(fields[2]), lineNo)).second) {
            add(Check::Count9900, 1, fmt::format("segundo 9900 do registro {}", shown(fields[1])),
                kRegenerate);
        }
        return;
    }
    if (code == "9990") {
        if (!fields[1].empty() && common::allDigits(fields[1])) claim9990 = {number(fields[1]), lineNo};
        return;
    }
    if (code == "9999") {
        line9999 = lineNo;
        if (!fields[1].empty() && common::allDigits(fields[1]) && number(fields[1]) != lineNo) {
            add(Check::Count9999, 1,
                fmt::format("9999 informa {} linhas, o arquivo tem {} até ele", fields[1], lineNo),
                kRegenerate);
        }
        return;
    }
    if (code == "L050") {
        const auto& at = cofis ? kL050Cofis : kL050Srp;
        commitments.insert(keyOf(fields[cofis ? 9 : 11]));
        for (std::size_t k = 0; k < kRefKinds; ++k) {
            const std::string_view v = fields[at[k]];
            if (v.empty()) continue;
            auto& p = pending[k];
            if (p.size() < kMaxKeys) p.emplace(keyOf(v), lineNo);
        }
        return;
    }
    if (code == "L100" || code == "L150" || code == "L180") {
        if (!fields[1].empty() && !commitments.contains(keyOf(fields[1]))) {
            add(Check::Commitment, 1,
                fmt::format("empenho {} não está no L050 do arquivo (empenho de mês ou exercício anterior?)",
                            shown(fields[1])),
                "Confira o empenho no Cadastro de Empenhos; empenhos de meses ou exercícios anteriores "
                "aparecem assim normalmente");
        }
        return;
    }
    for (std::size_t k = 0; k < kRefKinds; ++k) {
        if (code == kRefTables[k].record) {
            tables[k].insert(keyOf(fields[kRefTables[k].field]));
            return;
        }
    }
    if (code == "I050") {
        if (accounts.size() < kMaxKeys) {
            accounts[std::string(fields[5])] = fields[3] == "A";
        } else {
            accountsFull = true;
        }
        return;
    }
    if (code == "I100") {
        costCentres.insert(std::string(fields[2]));
        return;
    }
    if (code == "I150" || code == "I200" || code == "I250") {
        const std::size_t field = code == "I150" ? 1 : code == "I200" ? 2 : 2;
        const std::string account(fields[field]);
        if (!accountsFull) {
            const auto a = accounts.find(account);
            if (a == accounts.end()) {
                add(Check::Account, field,
                    fmt::format("conta {} não está no plano de contas (I050)", shown(account)),
                    "Corrija no Plano de Contas do Módulo Diário/Razão");
            } else if (!a->second) {
                add(Check::Account, field,
                    fmt::format("conta {} é sintética no plano de contas (I050)", shown(account)),
                    "Corrija no Plano de Contas do Módulo Diário/Razão: movimento só em conta analítica");
            }
        }
    }
    if (code == "I150") {
        const auto open = cents(3), deb = cents(5), cred = cents(6), close = cents(7);
        const auto signOf = [&](std::size_t i) { return fields[i] == "D" ? 1 : fields[i] == "C" ? -1 : 0; };
        if (open && deb && cred && close && signOf(4) && signOf(8)) {
            const std::int64_t opening = signOf(4) * *open, closing = signOf(8) * *close;
            // The amounts are written without sign: a month whose debits or credits summed
            // negative (a reversal posted as a negative amount) closes only with that sign back.
            const bool negativeMovement = opening - *deb - *cred == closing ||
                                          opening + *deb + *cred == closing ||
                                          opening - *deb + *cred == closing;
            if (opening + *deb - *cred == closing) {
                // adds up as written
            } else if (negativeMovement) {
                add(Check::NegativeMovement, 5,
                    fmt::format("saldo inicial {} {} + débitos {} - créditos {} só dá o saldo final {} {} "
                                "com débitos ou créditos negativos, que o arquivo grava sem sinal",
                                fields[3], fields[4], fields[5], fields[6], fields[7], fields[8]),
                    "Confira os estornos lançados com valor negativo no Módulo Diário/Razão");
            } else {
                add(Check::Balance, 7,
                    fmt::format("saldo inicial {} {} + débitos {} - créditos {} não dá o saldo final {} {}",
                                fields[3], fields[4], fields[5], fields[6], fields[7], fields[8]),
                    "Calcule ou Recalcule os Balancetes Mensais no Módulo Diário/Razão");
            }
        }
        return;
    }
    if (code == "I200") {
        if (!fields[3].empty() && !costCentres.contains(std::string(fields[3]))) {
            add(Check::CostCentre, 3, fmt::format("centro de custo {} não está no I100", shown(fields[3])),
                "Corrija o vínculo do lançamento no Módulo Diário/Razão ou no Cadastro de Vínculos");
        }
        const auto d = parseDate(fields[1]);
        const auto v = cents(5);
        if (d && v && (fields[6] == "D" || fields[6] == "C") &&
            (dayNet.size() < kMaxKeys || dayNet.count(*d))) {
            dayNet[*d] += fields[6] == "D" ? *v : -*v;
        }
        return;
    }
}

void Validator::State::finishChecks() {
    const std::size_t end = lineNo;
    auto fileLevel = [&](Check check, std::string message, std::string_view solution, std::size_t line = 0,
                         std::string_view record = {}) {
        addAt(check, line, record, 0, std::move(message), solution);
    };
    if (lineNo == 0) {
        fileLevel(Check::Version, "arquivo vazio", kRegenerate);
        return;
    }
    for (std::size_t b = 0; b < kBlocks; ++b) {
        if (blockSeen[b] && !blockClosed[b]) {
            fileLevel(Check::BlockFrame,
                      fmt::format("o bloco {} termina sem o registro {}", kOpening[b][0], kClosing[b]),
                      kRegenerate);
        }
    }
    const bool srp = !cofis;
    const std::array<bool, kBlocks> required = {true, false, srp, cofis, true};
    for (std::size_t b = 0; b < kBlocks; ++b) {
        if (required[b] && !blockSeen[b]) {
            fileLevel(Check::BlockFrame, fmt::format("falta o bloco {}", kOpening[b][0]), kRegenerate);
        }
    }
    for (const auto& [code, claim] : claims9900) {
        const auto it = codeCounts.find(code);
        const std::size_t actual = it == codeCounts.end() ? 0 : it->second;
        if (claim.first != actual) {
            addAt(Check::Count9900, claim.second, "9900", 2,
                  fmt::format("9900 informa {} linhas do registro {}, o arquivo tem {}", claim.first,
                              shown(code), actual),
                  kRegenerate);
        }
    }
    for (const auto& [code, count] : codeCounts) {
        if (!claims9900.count(code) && blockSeen[B9]) {
            fileLevel(Check::Count9900,
                      fmt::format("o registro {} ({} linhas) não tem sua linha 9900", shown(code), count),
                      kRegenerate);
        }
    }
    if (claim9990 && claim9990->first != blockLines[B9]) {
        addAt(Check::Count9990, claim9990->second, "9990", 1,
              fmt::format("9990 informa {} linhas, o bloco 9 tem {}", claim9990->first, blockLines[B9]),
              kRegenerate);
    }
    if (line9999 == 0 && blockSeen[B9]) fileLevel(Check::Count9999, "falta o registro 9999", kRegenerate);

    for (std::size_t k = 0; k < kRefKinds; ++k) {
        std::vector<std::pair<std::size_t, std::string>> missing;
        for (const auto& [key, line] : pending[k]) {
            if (!tables[k].contains(key)) missing.emplace_back(line, key);
        }
        std::sort(missing.begin(), missing.end());
        const Check check = k == RefSupplier ? Check::Supplier : Check::BudgetCode;
        for (const auto& [line, key] : missing) {
            addAt(check, line, "L050", (cofis ? kL050Cofis : kL050Srp)[k],
                  fmt::format("{} {} do empenho não está no registro {}", kRefTables[k].what, shown(key),
                              kRefTables[k].record),
                  kRefTables[k].solution);
        }
    }
    for (const auto& [day, net] : dayNet) {
        if (net == 0) continue;
        const std::int64_t a = net < 0 ? -net : net;
        fileLevel(Check::DayBalance,
                  fmt::format("lançamentos de {}: débitos e créditos diferem em {}{}{:02} ({})",
                              shownDate(day), a / 100, decimal ? decimal : ',', a % 100,
                              net > 0 ? "débitos maiores" : "créditos maiores"),
                  "Confira os lançamentos do dia no Módulo Diário/Razão", 0, "I200");
    }
    (void)end;
}

Validator::Validator(Options options) : m(std::make_unique<State>()) {
    m->options = options;
    m->decimal = options.decimalSeparator;
}

Validator::~Validator() = default;

void Validator::feed(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            m->carry.append(bytes.substr(start));
            return;
        }
        std::string_view line = bytes.substr(start, lf - start);
        if (!m->carry.empty()) {
            m->carry.append(line);
            line = m->carry;
        }
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf) line.remove_suffix(1);
        m->line(line, crlf);
        m->carry.clear();
        start = lf + 1;
    }
}

Report Validator::finish() {
    if (!m->carry.empty()) {
        std::string last = std::move(m->carry);
        m->carry.clear();
        std::string_view line = last;
        const bool cr = line.back() == '\r';
        if (cr) line.remove_suffix(1);
        m->line(line, false);
    }
    m->finishChecks();
    m->report.lines = m->lineNo;
    m->report.layout = m->lineNo ? std::string(layoutName(m->layout)) : std::string();
    return std::move(m->report);
}

Report validate(std::istream& in, Options options) {
    Validator v(options);
    std::string buffer(1 << 20, '\0');
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize n = in.gcount();
        if (n <= 0) break;
        v.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
    return v.finish();
}

Report validateFile(const std::filesystem::path& path, Options options) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("Não foi possível ler o arquivo \"{}\"", path.string()));
    Report report = validate(in, options);
    if (in.bad()) throw std::runtime_error(fmt::format("Erro de leitura no arquivo \"{}\"", path.string()));
    return report;
}

}  // namespace manad::validator
