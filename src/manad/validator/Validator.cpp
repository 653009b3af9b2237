#include "manad/validator/Validator.h"
#include "common/Utf8Path.h"

#include "manad/validator/Collector.h"
#include "manad/validator/FieldFormats.h"

#include "common/Cp1252.h"
#include "common/Digest.h"
#include "common/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace manad::validator {
namespace {

constexpr std::array<std::string_view, kBlocks> kOpening = {"0000", "I001", "K001", "L001", "9001"};
constexpr std::array<std::string_view, kBlocks> kClosing = {"0990", "I990", "K990", "L990", "9999"};

}  // namespace

struct Validator::State {
    explicit State(Options o) : options(o), ctx(report) {
        ctx.decimal = o.decimalSeparator;
        collectors = makeCollectors();
        for (const auto& c : collectors) {
            const auto codes = c->codes();
            if (codes.empty()) everyRecord.push_back(c.get());
            for (std::string_view code : codes) byCode[code].push_back(c.get());
        }
    }

    Options options;
    Report report;
    Context ctx;
    std::string carry;         // the bytes of a line not yet ended, at most kMaxLineBytes
    std::size_t longLine = 0;  // the length so far of a line past kMaxLineBytes, or 0
    std::vector<std::string_view> fields;

    std::vector<std::unique_ptr<Collector>> collectors;
    std::vector<Collector*> everyRecord;
    std::unordered_map<std::string_view, std::vector<Collector*>> byCode;

    // Layout
    bool sawI = false, sawL = false;
    LayoutId layout = LayoutId::SrpPublic;
    const RecordSpec* lastSpec = nullptr;
    int lastRank = -1;
    std::int32_t periodStart = 0, periodEnd = 0;
    std::string year;

    // Block frames
    std::array<bool, kBlocks> blockClosed{};

    // The file's bytes as read, for the summary: the digests a receipt names the file by.
    common::Sha256 sha256;
    common::Md5 md5;

    // Encoding: a file re-encoded to UTF-8 has its letters as multi-byte sequences, and no
    // byte above 0x7F outside one; a Windows-1252 file almost never has such a pair.
    std::size_t utf8Sequences = 0;
    std::size_t loneHighBytes = 0;
    std::size_t firstUtf8Line = 0;
    std::string firstUtf8;

    void add(Check check, std::size_t field, std::string message, std::string_view solution) {
        ctx.add(check, field, std::move(message), solution);
    }

    const RecordSpec* specOf(std::string_view code) {
        if (lastSpec && lastSpec->code == code) return lastSpec;
        for (const RecordSpec& r : recordsOf(layout)) {
            if (r.code == code) return &r;
        }
        return nullptr;
    }

    void line(std::string_view bytes, bool crlf);
    void readEncoding(std::string_view bytes);
    void endLongLine();
    void readHeader();
    void chooseLayout(int block);
    void checkStructure(const RecordSpec& spec, int block);
    void checkFields(const RecordSpec& spec);
    void checkField(const RecordSpec& spec, std::size_t i, const FieldSpec& f);
    void finishChecks();
};

void Validator::State::readEncoding(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) continue;
        const std::size_t n = utf8SequenceAt(bytes, i);
        if (n == 0) {
            ++loneHighBytes;
            continue;
        }
        if (utf8Sequences++ == 0) {
            firstUtf8Line = ctx.lineNo;
            firstUtf8 = std::string(bytes.substr(i, n));
        }
        i += n - 1;
    }
}

void Validator::State::endLongLine() {
    // Counted under its code, so that the totals of block 9 still add up, and otherwise skipped.
    ++ctx.lineNo;
    const std::string_view held = carry;
    const std::string_view code = held.substr(0, std::min(held.find('|'), kShownBytes));
    fields.assign(1, code);
    ctx.fields = fields;
    const int block = code.size() == 4 ? blockOf(code[0]) : -1;
    for (const auto& c : collectors) c->anyLine(ctx, code, block);
    add(Check::LineLength, 0,
        fmt::format("linha com mais de {} bytes ({} bytes), mais longa do que qualquer registro do leiaute: "
                    "não foi conferida",
                    Validator::kMaxLineBytes, longLine),
        kRegenerate);
    carry.clear();
    longLine = 0;
}

void Validator::State::readHeader() {
    // 0000: start and end of the period in fields 13 and 14, the layout version in field 15.
    if (fields.size() != 17) return;
    // A name longer than any the suite stores is cut, so the summary holds no more of a hostile
    // header than a finding does.
    constexpr std::size_t kNameBytes = 256;
    FileSummary& summary = report.summary;
    summary.entity = common::cp1252ToUtf8(fields[1].substr(0, kNameBytes));
    summary.cnpj = shown(fields[2]);
    summary.periodStart = shown(fields[12]);
    summary.periodEnd = shown(fields[13]);
    const auto start = parseDate(fields[12]);
    const auto end = parseDate(fields[13]);
    if (start && end) {
        periodStart = *start;
        periodEnd = *end;
        year = std::string(fields[12].substr(4, 4));
    }
    if (fields[14] == "004") {
        ctx.cofis = true;
        layout = LayoutId::Cofis;
    } else if (fields[14] != "003") {
        add(Check::Version, 14,
            fmt::format("versão do leiaute {} desconhecida (003 IN SRP 12/2006, 004 COFIS 34/2012)",
                        quotedValue(fields[14])),
            kRegenerate);
    }
}

void Validator::State::chooseLayout(int block) {
    // The two IN SRP 12/2006 layouts share 0000: block I makes the private company's, block L
    // the public body's.
    if (ctx.cofis) return;
    if (block == BI && !sawL && !sawI) {
        sawI = true;
        layout = LayoutId::SrpPrivate;
    } else if (block == BL && !sawI) {
        sawL = true;
    }
}

void Validator::State::line(std::string_view bytes, bool crlf) {
    ++ctx.lineNo;
    fields.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = bytes.find('|', start);
        fields.push_back(bytes.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    ctx.fields = fields;
    const std::string_view code = fields[0];
    const int block = code.size() == 4 ? blockOf(code[0]) : -1;
    for (const auto& c : collectors) c->anyLine(ctx, code, block);

    if (!crlf) add(Check::LineEnd, 0, "a linha não termina com CR LF", kRegenerate);
    readEncoding(bytes);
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

    if (ctx.lineNo == 1) {
        if (code == "0000") {
            readHeader();
        } else {
            add(Check::Version, 0, "o arquivo não começa pelo registro 0000", kRegenerate);
        }
    }

    if (block >= 0) chooseLayout(block);
    const RecordSpec* spec = block >= 0 ? specOf(code) : nullptr;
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
    for (Collector* c : everyRecord) c->record(ctx);
    if (const auto it = byCode.find(spec->code); it != byCode.end()) {
        for (Collector* c : it->second) c->record(ctx);
    }
}

void Validator::State::checkStructure(const RecordSpec& spec, int block) {
    const auto b = static_cast<std::size_t>(block);
    if (spec.rank < lastRank) {
        add(Check::Order, 0, fmt::format("registro {} fora da ordem do leiaute", spec.code), kRegenerate);
    }
    lastRank = std::max(lastRank, spec.rank);
    if (!ctx.blockSeen[b]) {
        ctx.blockSeen[b] = true;
        if (spec.code != kOpening[b]) {
            add(Check::BlockFrame, 0,
                fmt::format("o bloco {} começa sem o registro {}", spec.code[0], kOpening[b]), kRegenerate);
        }
    }
    if (spec.code == kClosing[b]) blockClosed[b] = true;
}

void Validator::State::checkField(const RecordSpec& spec, std::size_t i, const FieldSpec& f) {
    const std::string_view v = fields[i];
    if (f.required && v.empty()) {
        add(Check::Required, i, fmt::format("{} não informado: o campo é obrigatório", f.label), spec.where);
        return;
    }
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
            if (ctx.decimal == '\0') ctx.decimal = separatorOf(v);
            const char sep = ctx.separator();
            if (amountTooLarge(v, sep)) {
                add(Check::Amount, i,
                    fmt::format(
                        "{} tem mais de {} dígitos antes do separador decimal, mais do que o campo comporta",
                        quotedValue(v), kAmountWholeDigits),
                    spec.where);
            } else if (!parseCents(v, sep, f.kind != Kind::Amount)) {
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
        case Kind::Municipality:
            if (v.size() != 7 || !common::allDigits(v)) {
                add(Check::Municipality, i,
                    fmt::format("código do município {} deveria ter 7 dígitos", quotedValue(v)), spec.where);
            } else if (!validMunicipality(v)) {
                add(Check::MunicipalityDigit, i,
                    fmt::format(
                        "código do município {} com dígito verificador errado (confira na tabela do IBGE: "
                        "uns poucos municípios têm código fora da regra)",
                        shown(v)),
                    spec.where);
            }
            return;
        case Kind::Cnpj:
        case Kind::Cpf:
        case Kind::FixedDigits: {
            if (v.empty()) return;
            const bool cnpj = f.kind == Kind::Cnpj;
            const std::string_view name = f.kind == Kind::FixedDigits ? f.label : cnpj ? "CNPJ" : "CPF";
            const std::size_t length = f.kind == Kind::FixedDigits ? f.length : cnpj ? 14 : 11;
            if (!common::allDigits(v)) {
                add(Check::Numeric, i, fmt::format("{} deveria ter somente números", quotedValue(v)),
                    spec.where);
            } else if (v.size() != length) {
                add(Check::FieldLength, i,
                    fmt::format("{} {} com {} dígitos: deveria ter {}", name, shown(v), v.size(), length),
                    spec.where);
            } else if (f.kind != Kind::FixedDigits && !(cnpj ? validCnpj(v) : validCpf(v))) {
                add(Check::TaxNumber, i, fmt::format("{} {} com dígito verificador errado", name, shown(v)),
                    spec.where);
            }
            return;
        }
    }
}

void Validator::State::checkFields(const RecordSpec& spec) {
    for (std::size_t i = 0; i < spec.fields.size(); ++i) checkField(spec, i + 1, spec.fields[i]);
    for (const Condition& c : spec.conditions) {
        // Field numbers count the code as field 1; fields[0] is the code.
        const std::string_view deciding = fields[c.when - 1];
        if (std::find(c.values.begin(), c.values.end(), deciding) == c.values.end()) continue;
        const bool filled = std::any_of(c.anyOf.begin(), c.anyOf.end(),
                                        [&](std::size_t k) { return !fields[k - 1].empty(); });
        if (!filled) {
            add(c.check, c.anyOf.front() - 1, fmt::format("{} (campo {} = {})", c.what, c.when, deciding),
                spec.where);
        }
    }
}

void Validator::State::finishChecks() {
    if (ctx.lineNo == 0) {
        ctx.addAt(Check::Version, 0, {}, 0, "arquivo vazio", kRegenerate);
        return;
    }
    for (std::size_t b = 0; b < kBlocks; ++b) {
        if (ctx.blockSeen[b] && !blockClosed[b]) {
            ctx.addAt(Check::BlockFrame, 0, {}, 0,
                      fmt::format("o bloco {} termina sem o registro {}", kOpening[b][0], kClosing[b]),
                      kRegenerate);
        }
    }
    const bool srp = !ctx.cofis;
    const std::array<bool, kBlocks> required = {true, false, srp, ctx.cofis, true};
    for (std::size_t b = 0; b < kBlocks; ++b) {
        if (required[b] && !ctx.blockSeen[b]) {
            ctx.addAt(Check::BlockFrame, 0, {}, 0, fmt::format("falta o bloco {}", kOpening[b][0]),
                      kRegenerate);
        }
    }
    if (utf8Sequences != 0 && loneHighBytes == 0) {
        ctx.addAt(
            Check::Encoding, firstUtf8Line, {}, 0,
            fmt::format("o arquivo está gravado em UTF-8: suas letras acentuadas são sequências de bytes "
                        "(a primeira, \"{}\", na linha {}; {} no arquivo), onde o leiaute tem um byte por "
                        "letra (Windows-1252)",
                        firstUtf8, firstUtf8Line, utf8Sequences),
            "Entregue o arquivo como foi gerado, sem convertê-lo para UTF-8 (um editor de texto que o "
            "grava de novo pode convertê-lo)");
    }
    ctx.fields = {};
    for (const auto& c : collectors) c->finish(ctx);
}

Validator::Validator(Options options) : m(std::make_unique<State>(options)) {}

Validator::~Validator() = default;

void Validator::feed(std::string_view bytes) {
    m->sha256.update(bytes);
    m->md5.update(bytes);
    m->report.summary.bytes += bytes.size();
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        const std::string_view piece = bytes.substr(start, lf == std::string_view::npos ? lf : lf - start);
        if (m->longLine != 0) {
            // The rest of a line already too long: only its length is kept.
            m->longLine += piece.size();
        } else if (m->carry.size() + piece.size() > kMaxLineBytes + 1) {  // + 1: the CR of CR LF
            m->longLine = m->carry.size() + piece.size();
            m->carry.append(piece.substr(0, kMaxLineBytes - std::min(m->carry.size(), kMaxLineBytes)));
        } else if (lf == std::string_view::npos) {
            m->carry.append(piece);
        } else {
            std::string_view line = piece;
            if (!m->carry.empty()) {
                m->carry.append(piece);
                line = m->carry;
            }
            const bool crlf = !line.empty() && line.back() == '\r';
            if (crlf) line.remove_suffix(1);
            m->line(line, crlf);
            m->carry.clear();
        }
        if (lf == std::string_view::npos) return;
        if (m->longLine != 0) m->endLongLine();
        start = lf + 1;
    }
}

Report Validator::finish() {
    if (m->longLine != 0) {
        m->endLongLine();
    } else if (!m->carry.empty()) {
        std::string last = std::move(m->carry);
        m->carry.clear();
        std::string_view line = last;
        const bool cr = line.back() == '\r';
        if (cr) line.remove_suffix(1);
        m->line(line, false);
    }
    m->finishChecks();
    m->report.lines = m->ctx.lineNo;
    m->report.layout = m->ctx.lineNo ? std::string(layoutName(m->layout)) : std::string();
    m->report.summary.layoutTitle = m->ctx.lineNo ? std::string(layoutTitle(m->layout)) : std::string();
    m->report.summary.sha256 = m->sha256.hex();
    m->report.summary.md5 = m->md5.hex();
    return std::move(m->report);
}

Report validate(std::istream& in, Options options) {
    Validator v(options);
    std::string buffer(1 << 20, '\0');
    while (in) {
        if (options.cancel && options.cancel->load()) throw Cancelled();
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize n = in.gcount();
        if (n <= 0) break;
        v.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
    return v.finish();
}

Report validateFile(const std::filesystem::path& path, Options options) {
    // A device or a pipe may never end (/dev/zero): only a file has an end to reach.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw std::runtime_error(
            fmt::format("\"{}\" não é um arquivo comum (é uma pasta, um dispositivo ou um pipe): informe um "
                        "arquivo MANAD",
                        common::utf8Of(path)));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(fmt::format("Não foi possível ler o arquivo \"{}\"", common::utf8Of(path)));
    Report report = validate(in, options);
    if (in.bad())
        throw std::runtime_error(fmt::format("Erro de leitura no arquivo \"{}\"", common::utf8Of(path)));
    return report;
}

}  // namespace manad::validator
