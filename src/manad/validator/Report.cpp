#include "manad/validator/Report.h"

namespace manad::validator {

Severity severityOf(Check check) {
    switch (check) {
        case Check::TaxNumber:
        case Check::Commitment:
        case Check::DayBalance:
        case Check::NegativeMovement:
        case Check::MunicipalityDigit:
        case Check::SupplierTaxNumber:
        case Check::MonthMovement:
        case Check::Payment:
            return Severity::Warning;
        default:
            return Severity::Error;
    }
}

const char* checkName(Check check) {
    switch (check) {
        case Check::LineEnd:
            return "fim de linha";
        case Check::Byte:
            return "caractere fora do Windows-1252";
        case Check::Version:
            return "versão do leiaute";
        case Check::UnknownRecord:
            return "registro desconhecido";
        case Check::FieldCount:
            return "quantidade de campos";
        case Check::Order:
            return "ordem dos registros";
        case Check::BlockFrame:
            return "abertura e encerramento de bloco";
        case Check::BlockCount:
            return "total de linhas do bloco";
        case Check::Count9900:
            return "total de linhas do registro (9900)";
        case Check::Count9990:
            return "total de linhas do bloco 9 (9990)";
        case Check::Count9999:
            return "total de linhas do arquivo (9999)";
        case Check::Date:
            return "data inválida";
        case Check::PeriodDate:
            return "data fora do período";
        case Check::Year:
            return "ano do exercício";
        case Check::Amount:
            return "valor inválido";
        case Check::Indicator:
            return "indicador de débito/crédito";
        case Check::Value:
            return "valor fora da lista";
        case Check::Numeric:
            return "campo numérico";
        case Check::TaxNumber:
            return "dígito verificador de CNPJ/CPF";
        case Check::Commitment:
            return "empenho ausente do L050";
        case Check::BudgetCode:
            return "código orçamentário sem tabela";
        case Check::Supplier:
            return "fornecedor ausente do L750";
        case Check::Account:
            return "conta ausente do plano de contas";
        case Check::CostCentre:
            return "centro de custo ausente do I100";
        case Check::Balance:
            return "saldo mensal que não fecha";
        case Check::DayBalance:
            return "dia com débitos diferentes dos créditos";
        case Check::NegativeMovement:
            return "movimento mensal negativo gravado sem sinal";
        case Check::LineLength:
            return "linha longa demais";
        case Check::Encoding:
            return "arquivo em UTF-8";
        case Check::PayrollBase:
            return "item da folha (K300) sem a base (K250)";
        case Check::PayrollType:
            return "tipo de folha diferente entre K250 e K300";
        case Check::Municipality:
            return "código do município";
        case Check::MunicipalityDigit:
            return "dígito verificador do código do município";
        case Check::PayrollCode:
            return "código da folha sem cadastro (K050, K100, K150)";
        case Check::FieldLength:
            return "quantidade de dígitos (CNPJ, CPF, CEP, NIT)";
        case Check::Required:
            return "campo obrigatório";
        case Check::SupplierTaxNumber:
            return "fornecedor sem o CNPJ ou o CPF do seu tipo";
        case Check::MonthMovement:
            return "movimento do mês diferente dos lançamentos (I150 e I200)";
        case Check::Payment:
            return "pagamento diferente entre L150 e L180";
    }
    return "";
}

std::size_t Report::errors() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        if (severityOf(static_cast<Check>(i)) == Severity::Error) n += counts[i];
    }
    return n;
}

std::size_t Report::warnings() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        if (severityOf(static_cast<Check>(i)) == Severity::Warning) n += counts[i];
    }
    return n;
}

std::string Report::verdict() const {
    if (errors()) {
        return "O arquivo tem erros: corrija-os e gere o arquivo novamente antes de entregá-lo.";
    }
    if (warnings()) {
        return "O arquivo não tem erros, somente avisos: confira-os antes de entregá-lo.";
    }
    return "O arquivo não tem erros nem avisos.";
}

void Report::add(Finding finding) {
    const std::size_t i = static_cast<std::size_t>(finding.check);
    if (++counts[i] <= kKeptPerCheck) findings.push_back(std::move(finding));
}

}  // namespace manad::validator
