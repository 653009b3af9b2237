#include "Catalog.h"

#include <stdexcept>

namespace manad::gendb {

const std::vector<EntityPlan>& entityPlans() {
    static const std::vector<EntityPlan> plans = {
        {1,
         "PREFEITURA MUNICIPAL DE SÃO JOÃO DO ITAPEMA",
         1,
         "02",
         {{"01", "GABINETE DO PREFEITO", "04"},
          {"02", "SECRETARIA DE ADMINISTRAÇÃO E FINANÇAS", "04"},
          {"03", "SECRETARIA DE EDUCAÇÃO", "12"},
          {"04", "SECRETARIA DE OBRAS E SERVIÇOS URBANOS", "15"}}},
        {2, "CÂMARA MUNICIPAL DE SÃO JOÃO DO ITAPEMA", 2, "01", {{"01", "CÂMARA MUNICIPAL", "01"}}},
        {3, "FUNDO MUNICIPAL DE SAÚDE", 4, "02", {{"05", "FUNDO MUNICIPAL DE SAÚDE", "10"}}},
        {4, "SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO - SAAE", 3, "02", {{"06", "SAAE - ÁGUA E ESGOTO", "17"}}},
        {5, "INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES - IPREV", 5, "02", {{"07", "IPREV", "09"}}},
        {6, "FUNDO MUNICIPAL DE EDUCAÇÃO", 8, "02", {{"08", "FUNDO MUNICIPAL DE EDUCAÇÃO", "12"}}},
        {7, "FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", 6, "02", {{"09", "FUNDO DE ASSISTÊNCIA SOCIAL", "08"}}},
        {8, "FUNDAÇÃO CULTURAL \"MESTRE VITALINO\"", 7, "02", {{"10", "FUNDAÇÃO CULTURAL", "13"}}},
        {9, "CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO VALE", 9, "02", {{"11", "CONSÓRCIO DE SAÚDE", "10"}}},
        {10, "EMPRESA MUNICIPAL DE URBANIZAÇÃO - EMURB", 0, "02", {{"12", "EMURB", "15"}}},
    };
    return plans;
}

const std::vector<FunctionPlan>& functionPlans() {
    static const std::vector<FunctionPlan> plans = {
        {"01",
         "LEGISLATIVA",
         "031",
         "AÇÃO LEGISLATIVA",
         "0001",
         "PROCESSO LEGISLATIVO",
         {{"2001", "MANUTENÇÃO DA CÂMARA MUNICIPAL"}, {"1011", "AMPLIAÇÃO DO PLENÁRIO"}},
         {"3.1.90.11.00", "3.1.90.13.00", "3.3.90.30.00", "3.3.90.39.00", "4.4.90.52.00"}},
        {"04",
         "ADMINISTRAÇÃO",
         "122",
         "ADMINISTRAÇÃO GERAL",
         "0002",
         "GESTÃO ADMINISTRATIVA",
         {{"2002", "MANUTENÇÃO DA ADMINISTRAÇÃO GERAL"}, {"1002", "REFORMA DO PAÇO MUNICIPAL"}},
         {"3.1.90.11.00", "3.1.90.13.00", "3.3.90.30.00", "3.3.90.36.00", "3.3.90.39.00", "4.4.90.51.00",
          "4.4.90.52.00"}},
        {"08",
         "ASSISTÊNCIA SOCIAL",
         "244",
         "ASSISTÊNCIA COMUNITÁRIA",
         "0008",
         "PROTEÇÃO SOCIAL BÁSICA",
         {{"2009", "MANUTENÇÃO DO CRAS"}},
         {"3.3.90.30.00", "3.3.90.39.00", "3.3.50.43.00"}},
        {"09",
         "PREVIDÊNCIA SOCIAL",
         "272",
         "PREVIDÊNCIA DO REGIME ESTATUTÁRIO",
         "0007",
         "PREVIDÊNCIA DOS SERVIDORES",
         {{"2008", "PAGAMENTO DE APOSENTADORIAS E PENSÕES"}},
         {"3.3.90.01.00", "3.3.90.39.00"}},
        {"10",
         "SAÚDE",
         "301",
         "ATENÇÃO BÁSICA",
         "0003",
         "SAÚDE PARA TODOS",
         {{"2003", "MANUTENÇÃO DA ATENÇÃO BÁSICA"}, {"1001", "CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE"}},
         {"3.1.90.11.00", "3.3.90.30.00", "3.3.90.36.00", "3.3.90.39.00", "4.4.90.51.00", "4.4.90.52.00"}},
        {"12",
         "EDUCAÇÃO",
         "361",
         "ENSINO FUNDAMENTAL",
         "0004",
         "EDUCAÇÃO DE QUALIDADE",
         {{"2004", "MANUTENÇÃO DO ENSINO FUNDAMENTAL"}, {"1004", "CONSTRUÇÃO DE ESCOLA"}},
         {"3.1.90.11.00", "3.1.90.13.00", "3.3.90.30.00", "3.3.90.39.00", "4.4.90.51.00"}},
        {"13",
         "CULTURA",
         "392",
         "DIFUSÃO CULTURAL",
         "0009",
         "CULTURA VIVA",
         {{"2010", "FESTIVAL DE INVERNO \"SÃO JOÃO\""}},
         {"3.3.90.36.00", "3.3.90.39.00"}},
        {"15",
         "URBANISMO",
         "451",
         "INFRAESTRUTURA URBANA",
         "0006",
         "CIDADE MELHOR",
         {{"1006", "PAVIMENTAÇÃO DE VIAS"}, {"2006", "MANUTENÇÃO DE\r\nVIAS URBANAS"}},
         {"3.3.90.30.00", "3.3.90.39.00", "4.4.90.51.00"}},
        {"17",
         "SANEAMENTO",
         "512",
         "SANEAMENTO BÁSICO URBANO",
         "0005",
         "ÁGUA E ESGOTO",
         {{"2005", "OPERAÇÃO DO SISTEMA DE ÁGUA E ESGOTO"}, {"1005", "AMPLIAÇÃO DA REDE DE ESGOTO"}},
         {"3.1.90.11.00", "3.3.90.30.00", "3.3.90.39.00", "4.4.90.51.00"}},
        {"99",
         "RESERVA DE CONTINGÊNCIA",
         "999",
         "RESERVA DE CONTINGÊNCIA",
         "9999",
         "RESERVA DE CONTINGÊNCIA",
         {{"9999", "RESERVA DE CONTINGÊNCIA"}},
         {"9.9.99.99.00"}},
    };
    return plans;
}

const FunctionPlan& functionPlan(const std::string& funcao) {
    for (const auto& p : functionPlans())
        if (funcao == p.funcao) return p;
    throw std::logic_error("unknown budget function " + funcao);
}

const std::vector<std::pair<std::string, std::string>>& expenseElements() {
    static const std::vector<std::pair<std::string, std::string>> elements = {
        {"3.1.90.11.00", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
        {"3.1.90.13.00", "OBRIGAÇÕES PATRONAIS"},
        {"3.3.50.43.00", "SUBVENÇÕES SOCIAIS"},
        {"3.3.90.01.00", "APOSENTADORIAS, RESERVA REMUNERADA E REFORMAS"},
        {"3.3.90.30.00", "MATERIAL DE CONSUMO"},
        {"3.3.90.30.01", "COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS"},
        {"3.3.90.30.02", ""},
        {"3.3.90.36.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
        {"3.3.90.39.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
        {"4.4.90.51.00", "OBRAS E INSTALAÇÕES"},
        {"4.4.90.52.00", "EQUIPAMENTOS E MATERIAL PERMANENTE"},
        {"9.9.99.99.00", "RESERVA DE CONTINGÊNCIA"},
    };
    return elements;
}

const std::vector<ResourceLink>& resourceLinks() {
    static const std::vector<ResourceLink> links = {
        {"001", "100", "GERAL - TESOURO MUNICIPAL"},
        {"002", "110", "EDUCAÇÃO - 25% DOS IMPOSTOS"},
        {"002", "120", "FUNDEB"},
        {"003", "300", "SAÚDE - 15% DOS IMPOSTOS"},
        {"004", "400", "ASSISTÊNCIA SOCIAL"},
        {"005", "500", "RECURSOS PRÓPRIOS DA AUTARQUIA"},
        {"006", "600", "REGIME PRÓPRIO DE PREVIDÊNCIA"},
        {"001", "999", "CONVÊNIOS | OUTRAS TRANSFERÊNCIAS"},
    };
    return links;
}

const ResourceLink& resourceLinkFor(const std::string& funcao, bool alternative) {
    const auto& l = resourceLinks();
    if (funcao == "12") return alternative ? l[2] : l[1];
    if (funcao == "10") return l[3];
    if (funcao == "08") return l[4];
    if (funcao == "17") return l[5];
    if (funcao == "09") return l[6];
    return alternative ? l[7] : l[0];
}

}  // namespace manad::gendb
