// Suppliers: companies and persons, tax numbers with and without punctuation.

#include "Generation.h"
#include "Tables.h"
#include "TaxIds.h"

#include <string>
#include <vector>

namespace manad::gendb {

namespace {

using db::Value;

const std::vector<std::string> kCompanyWords = {"COMERCIAL",
                                                "CONSTRUTORA",
                                                "DISTRIBUIDORA",
                                                "PAPELARIA",
                                                "AUTO POSTO",
                                                "FARMÁCIA",
                                                "INFORMÁTICA",
                                                "ENGENHARIA",
                                                "TRANSPORTES",
                                                "ALIMENTOS",
                                                "MATERIAIS DE CONSTRUÇÃO",
                                                "SERVIÇOS MÉDICOS",
                                                "GRÁFICA"};
const std::vector<std::string> kCompanyNames = {
    "SÃO JOÃO",    "ITAPEMA", "VALE VERDE", "BOA ESPERANÇA", "PAULISTA",  "NOSSA SENHORA APARECIDA",
    "ESTRELA",     "D'ÁVILA", "CONFIANÇA",  "PIONEIRA",      "HORIZONTE", "IRMÃOS GONÇALVES",
    "TRÊS PODERES"};
const std::vector<std::string> kCompanySuffixes = {"LTDA", "LTDA - ME", "S/A", "EIRELI", "LTDA EPP"};
const std::vector<std::string> kFirstNames = {"JOSÉ",      "MARIA",  "ANTÔNIO", "ANA",
                                              "FRANCISCO", "LÚCIA",  "JOÃO",    "CONCEIÇÃO",
                                              "SEBASTIÃO", "MÁRCIA", "ANDRÉ",   "HELENA"};
const std::vector<std::string> kLastNames = {"DA SILVA", "DOS SANTOS", "DE OLIVEIRA", "PEREIRA",  "GONÇALVES",
                                             "D'ÁVILA",  "CONCEIÇÃO",  "ARAÚJO",      "FERREIRA", "BRAGANÇA"};
const std::vector<std::string> kStreets = {
    "RUA XV DE NOVEMBRO",        "AVENIDA BRASIL",    "RUA SÃO PAULO",         "RUA DR. JOÃO PESSOA",
    "AVENIDA DOS EMANCIPADORES", "RUA 7 DE SETEMBRO", "TRAVESSA DA CONCEIÇÃO", "RODOVIA SP-340, KM 12"};
const std::vector<std::pair<std::string, std::string>> kCities = {
    {"SÃO JOÃO DO ITAPEMA", "SP"}, {"CAMPINAS", "SP"},        {"SÃO PAULO", "SP"},
    {"RIBEIRÃO PRETO", "SP"},      {"POÇOS DE CALDAS", "MG"}, {"CURITIBA", "PR"}};

}  // namespace

void writeSuppliers(Generation& g) {
    Random rng = g.rng.fork(2);
    for (int codif = 1; codif <= g.scale.suppliers; ++codif) {
        const int roll = static_cast<int>(rng.between(0, 99));
        // The suite's kinds: 1 a company, 2 a person (L750 writes them as the layout's 2 and 1).
        const int codtip = roll < 55 ? 1 : roll < 92 ? 2 : roll < 97 ? 3 : 4;
        std::string nome;
        std::string insmf;
        std::string pis;
        if (codtip == 2) {
            nome = rng.pick(kFirstNames) + " " + rng.pick(kFirstNames) + " " + rng.pick(kLastNames);
            const std::string cpf = cpfDigits(rng.digits(9));
            insmf = rng.percent(60) ? formatCpf(cpf) : cpf;
            const std::string p = rng.digits(11);
            pis = rng.percent(50)
                      ? p.substr(0, 3) + "." + p.substr(3, 5) + "." + p.substr(8, 2) + "-" + p.substr(10)
                      : p;
        } else {
            nome = rng.pick(kCompanyWords) + " " + rng.pick(kCompanyNames) + " " + rng.pick(kCompanySuffixes);
            const std::string cnpj = cnpjDigits(rng.digits(8) + "0001");
            insmf = rng.percent(70) ? formatCnpj(cnpj) : cnpj;
        }
        const auto& [city, uf] = rng.pick(kCities);
        std::string ender = rng.pick(kStreets) + ", " + std::to_string(rng.between(1, 2999));
        if (rng.percent(15)) ender += " / SALA " + std::to_string(rng.between(1, 40));
        const std::string cepDigits = "1" + rng.digits(7);
        const std::string cep =
            rng.percent(50) ? cepDigits.substr(0, 5) + "-" + cepDigits.substr(5) : cepDigits;

        Value kind = codtip;
        if (g.scale.cornerCases) {
            // A few suppliers the supplier register must cope with.
            switch (codif) {
                case 3:
                    nome = "PAPELARIA \"O ESTUDANTE\" | MATRIZ LTDA";
                    break;
                case 4:
                    insmf = "   ";
                    break;
                case 5:
                    insmf = "1234567";
                    break;
                case 6:
                    kind = Value();
                    break;
                case 7:
                    insmf = "12.345.678/0001-90";
                    break;
                default:
                    break;
            }
        }
        g.sink.insert(tables::kDesfor, {codif, text(nome), kind, text(insmf), textOrNull(pis), text(ender),
                                        text(city), uf, cep});
        g.suppliers.push_back(codif);
    }
}

}  // namespace manad::gendb
