#include "manad/validator/Layouts.h"

#include "manad/FileOptions.h"

namespace manad::validator {
namespace {

const FieldSpec T{Kind::Text, {}};
const FieldSpec N{Kind::Integer, {}};
const FieldSpec D9{Kind::Digits, {}};
const FieldSpec DT{Kind::Date, {}};
const FieldSpec PD{Kind::PeriodDate, {}};
const FieldSpec Y{Kind::Year, {}};
const FieldSpec MY{Kind::MonthYear, {}};
const FieldSpec A{Kind::Amount, {}};
const FieldSpec S{Kind::Signed, {}};
const FieldSpec SF{Kind::SignedOrFixed, {}};
const FieldSpec DC{Kind::DebitCredit, {}};
const FieldSpec CNPJ{Kind::Cnpj, {}};
const FieldSpec MUN{Kind::Municipality, {}};
const FieldSpec CPF{Kind::Cpf, {}};

const FieldSpec CEP{Kind::FixedDigits, {}, false, 8, "CEP"};
const FieldSpec NIT{Kind::FixedDigits, {}, false, 11, "NIT"};

FieldSpec oneOf(std::initializer_list<std::string_view> values) {
    return {Kind::OneOf, values};
}

// A field that may not be left empty; label names it in the message.
FieldSpec required(FieldSpec f, std::string_view label) {
    f.required = true;
    f.label = label;
    return f;
}

constexpr std::string_view kEntidades = "Corrija no Cadastro de Entidades Contábeis";
constexpr std::string_view kSoftwareHouse = "Corrija a seção [SOFTWARE_HOUSE] do MANAD.INI";
constexpr std::string_view kPlano = "Corrija no Plano de Contas do Módulo Diário/Razão";
constexpr std::string_view kVinculos = "Corrija no Cadastro de Vínculos (centros de custo)";
constexpr std::string_view kBalancetes = "Calcule ou Recalcule os Balancetes Mensais no Módulo Diário/Razão";
constexpr std::string_view kLancamentos = "Corrija os Lançamentos no Módulo Diário/Razão";
constexpr std::string_view kEmpenhos = "Corrija no Cadastro de Empenhos (Liquidações e Pagamentos)";
constexpr std::string_view kReceitas = "Corrija no Cadastro de Receitas e suas Fichas";
constexpr std::string_view kDespesas = "Corrija nas Fichas de Despesa (Dotações)";
constexpr std::string_view kOrgaos = "Corrija na Tabela de Órgãos e Unidades";
constexpr std::string_view kFuncoes = "Corrija na Tabela de Funções";
constexpr std::string_view kSubFuncoes = "Corrija na Tabela de Sub-Funções";
constexpr std::string_view kProgramas = "Corrija na Tabela de Programas";
constexpr std::string_view kProjetos = "Corrija na Tabela de Projetos e Atividades";
constexpr std::string_view kRubricas = "Corrija na Tabela de Rubricas (Elementos de Despesa)";
constexpr std::string_view kFornecedores = "Corrija no Cadastro de Fornecedores";
constexpr std::string_view kFolha =
    "Corrija no sistema de folha de pagamento e gere o arquivo da folha de novo (manad juntar)";
constexpr std::string_view kGerador =
    "Gere o arquivo novamente; se o erro voltar, informe o suporte do Gerador de Arquivos - SRP";

std::vector<RecordSpec> block0() {
    return {
        // Field 12: 1 the establishment that keeps the books, 2 one whose books another keeps;
        // field 16, the file's purpose.
        {"0000",
         {T, CNPJ, T, T, T, T, T, MUN, T, T, oneOf({"1", "2"}), DT, DT, D9, oneOf({"61", "62", "90"}), D9},
         kEntidades},
        {"0001", {oneOf({"0", "1"})}, kGerador},
        {"0050", {T, CNPJ, CPF, T, DT, DT, T, T, T, T, CEP, T, T, T, T, T, T}, kEntidades},
        {"0100", {T, T, DT, T, CNPJ, CPF, T, T, T}, kSoftwareHouse},
        {"0990", {N}, kGerador},
    };
}

std::vector<RecordSpec> blockI() {
    return {
        {"I001", {oneOf({"0", "1"})}, kGerador},
        {"I005", {T, T}, kPlano},
        {"I050", {DT, D9, T, N, T, T, T}, kPlano},
        {"I100", {DT, T, T}, kVinculos},
        {"I150", {T, MY, A, DC, A, A, A, DC}, kBalancetes},
        {"I200", {PD, T, T, T, A, DC, D9, D9, oneOf({"N", "E"}), T}, kLancamentos},
        {"I250", {MY, T, A, DC}, kLancamentos},
        {"I990", {N}, kGerador},
    };
}

// The payroll's registers, written by the payroll system and merged into ours (manad juntar).
// Fields as compare/RegisterKeys.cpp names them; the ones whose kind is not known stay text.
std::vector<RecordSpec> blockK() {
    const FieldSpec tipoFolha = D9;
    return {
        {"K001", {oneOf({"0", "1"})}, kGerador},
        {"K050",
         {D9, DT, T, CPF, D9, T, T, T, T, T, oneOf({"1", "2", "3", "4", "5", "6", "7", "8", "9"}), T, T, T},
         kFolha},
        {"K100", {DT, T, D9, T, D9}, kFolha},
        {"K150", {D9, DT, T, T}, kFolha},
        {"K200", {D9, DT, T, T, T, T}, kFolha},
        {"K250", {D9, tipoFolha, T, T, T, DT, D9, D9, T, T, T, T, T}, kFolha},
        {"K300",
         {D9, tipoFolha, T, T, T, T, A, oneOf({"D", "P", "O"}), oneOf({"1", "2", "3", "9"}),
          oneOf({"1", "2", "3", "4", "5", "6", "7", "8", "9"})},
         kFolha},
        {"K990", {N}, kGerador},
    };
}

// L750: the layout's supplier kind (field 5) is 1 for a person, known by a CPF (field 7), and
// 2 for a company, known by a CNPJ (field 6); the writer maps the suite's kinds (1 a company,
// 2 a person) onto them. A warning: the suite keeps suppliers without a tax number on record
// and the writer leaves the field empty for them, so the user learns of it without the run
// failing.
RecordSpec supplier(std::vector<FieldSpec> fields) {
    RecordSpec r{"L750", std::move(fields), kFornecedores};
    r.conditions.push_back({5, {"1"}, {7}, "fornecedor pessoa física (1) sem CPF", Check::SupplierTaxNumber});
    r.conditions.push_back(
        {5, {"2"}, {6}, "fornecedor pessoa jurídica (2) sem CNPJ", Check::SupplierTaxNumber});
    return r;
}

std::vector<RecordSpec> blockLSrp() {
    return {
        {"L001", {oneOf({"0", "1"})}, kGerador},
        {"L050", {D9, T, T, T, T, T, T, T, T, T, D9, PD, A, DC, D9, T}, kEmpenhos},
        {"L100", {D9, D9, PD, A, DC, T}, kEmpenhos},
        {"L150", {D9, D9, PD, A, DC, T, T, T, T, T}, kEmpenhos},
        {"L200", {Y, T, D9, S, S, T, T, T, oneOf({"4", "5"})}, kReceitas},
        {"L250", {Y, D9, T, T, T, T, T, T, T, T, T, S, S, SF, SF, SF, SF, SF, SF, S, S, S, SF}, kDespesas},
        {"L350", {Y, D9, T}, kEntidades},
        // Every budget unit is tied to a CNPJ; its kind is one of the layout's twelve.
        {"L400",
         {Y, D9, D9, T, oneOf({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}),
          required(CNPJ, "CNPJ da unidade orçamentária")},
         kOrgaos},
        {"L450", {Y, D9, T}, kFuncoes},
        {"L500", {Y, D9, T}, kSubFuncoes},
        {"L550", {Y, T, T}, kProgramas},
        {"L600", {Y, T, T}, kProgramas},
        {"L650", {Y, T, T, oneOf({"01", "02"})}, kProjetos},
        {"L700", {Y, T, T, T, oneOf({"4", "5"})}, kRubricas},
        supplier({Y, D9, T, oneOf({"", "0", "1", "2"}), CNPJ, CPF, NIT, T, T, T, CEP, T}),
        {"L990", {N}, kGerador},
    };
}

std::vector<RecordSpec> blockLCofis() {
    return {
        {"L001", {oneOf({"0", "1"})}, kGerador},
        {"L050", {D9, T, T, T, T, T, T, T, D9, PD, A, oneOf({"O", "G", "E"}), D9, T}, kEmpenhos},
        {"L100", {D9, D9, PD, A, DC, T}, kEmpenhos},
        {"L150", {D9, D9, PD, A, DC, T, oneOf({"0", "1", "2"})}, kEmpenhos},
        {"L180", {D9, T, D9, T, DC, A}, kEmpenhos},
        {"L200", {Y, T, D9, S, T, T, T, oneOf({"4", "5"})}, kReceitas},
        {"L250", {Y, D9, T, T, T, T, T, T, T, T, S, S}, kDespesas},
        {"L350", {Y, D9, T}, kEntidades},
        // COFIS 34/2012 numbers the unit kinds past twelve (14 for any other entity) and its list
        // was not at hand: the kind is only digits here.
        {"L400", {Y, D9, D9, T, D9, required(CNPJ, "CNPJ da unidade orçamentária")}, kOrgaos},
        {"L450", {Y, D9, T}, kFuncoes},
        {"L500", {Y, D9, T}, kSubFuncoes},
        {"L550", {Y, T, T}, kProgramas},
        {"L650", {Y, T, T, oneOf({"01", "02"})}, kProjetos},
        {"L700", {Y, T, T, T, oneOf({"4", "5"})}, kRubricas},
        supplier({Y, D9, T, oneOf({"", "0", "1", "2"}), CNPJ, CPF, NIT, T, T, T, CEP}),
        {"L800", {Y, T, D9, D9, T, T}, kEmpenhos},
        {"L990", {N}, kGerador},
    };
}

std::vector<RecordSpec> block9() {
    return {
        {"9001", {oneOf({"0", "1"})}, kGerador},
        {"9900", {T, N}, kGerador},
        {"9990", {N}, kGerador},
        {"9999", {N}, kGerador},
    };
}

std::vector<RecordSpec> joined(std::initializer_list<std::vector<RecordSpec>> blocks) {
    std::vector<RecordSpec> all;
    for (const auto& b : blocks) all.insert(all.end(), b.begin(), b.end());
    for (std::size_t i = 0; i < all.size(); ++i) all[i].rank = static_cast<int>(i);
    return all;
}

}  // namespace

const std::vector<RecordSpec>& recordsOf(LayoutId layout) {
    static const std::vector<RecordSpec> srpPublic = joined({block0(), blockK(), blockLSrp(), block9()});
    static const std::vector<RecordSpec> srpPrivate = joined({block0(), blockI(), blockK(), block9()});
    static const std::vector<RecordSpec> cofis = joined({block0(), blockLCofis(), block9()});
    switch (layout) {
        case LayoutId::SrpPublic:
            return srpPublic;
        case LayoutId::SrpPrivate:
            return srpPrivate;
        case LayoutId::Cofis:
            return cofis;
    }
    return srpPublic;
}

std::string_view layoutName(LayoutId layout) {
    switch (layout) {
        case LayoutId::SrpPublic:
            return "IN SRP 12/2006 - Órgãos Públicos";
        case LayoutId::SrpPrivate:
            return "IN SRP 12/2006 - Empresa em Geral";
        case LayoutId::Cofis:
            return "COFIS 34/2012 - Órgãos Públicos";
    }
    return "";
}

std::string_view layoutTitle(LayoutId layout) {
    // The window's labels without their leading blank: the user finds the file's layout by
    // the words of the option that writes it.
    const auto label = [](std::size_t option) { return kFileOptionLabels[option].substr(1); };
    switch (layout) {
        case LayoutId::SrpPublic:
            return label(0);
        case LayoutId::SrpPrivate:
            return label(1);
        case LayoutId::Cofis:
            return label(2);
    }
    return "";
}

}  // namespace manad::validator
