// The installation record, the structure version, suite parameters and the entities.

#include "Generation.h"
#include "Tables.h"
#include "TaxIds.h"

#include <string>

namespace manad::gendb {

namespace {

using db::Value;

// The accountant of an entity. Two entities carry the gaps the inconsistency log must
// report: the council has no accountant name and the health fund no postal code.
struct Accountant {
    const char* nome;
    const char* crc;
    const char* endereco;
    const char* bairro;
    const char* cep;
};

Accountant accountantOf(int entity, bool cornerCases) {
    if (cornerCases && entity == 2)
        return {"", "1SP123456/O-7", "PRAÇA DA MATRIZ, 50", "CENTRO", "13900-000"};
    if (cornerCases && entity == 3)
        return {"MARIA D'ÁVILA SANTOS", "1SP234567/O-1", "RUA DR. OSWALDO CRUZ, 210 / 2º ANDAR", "VILA NOVA",
                ""};
    static const char* names[] = {"JOSÉ CARLOS DE SOUZA", "ANA PAULA CONCEIÇÃO", "JOÃO BATISTA FERREIRA",
                                  "LUÍZA HELENA MARTINS"};
    return {names[entity % 4], "1SP098765/O-3", "AVENIDA BRASIL, 1500", "CENTRO", "13900-000"};
}

}  // namespace

void writeInstallation(Generation& g) {
    const auto& plans = entityPlans();
    for (int i = 0; i < g.scale.entities && i < static_cast<int>(plans.size()); ++i)
        g.entities.push_back(&plans[i]);

    const std::string cityHallCnpj = formatCnpj(cnpjDigits("461234560001"));
    g.sink.insert(tables::kCadcli,
                  {1, 1, text(plans[0].nome), text(cityHallCnpj), "SP", std::to_string(g.year),
                   text("SÃO JOÃO DO ITAPEMA"), text("PRAÇA DA MATRIZ, 1 - CENTRO"), "3599901", 9, "N", 2022,
                   "S", g.year >= 2015 ? "S" : "N", "N", "N", "IMPLANTADO"});
    g.sink.insert(tables::kVersao, {15400});
    g.sink.insert(tables::kConfigTalu, {1, "CONTABIL", "ENCERRAMENTO_AUTOMATICO", "N"});
    g.sink.insert(tables::kConfigTalu, {1, "DESPESA", "CONTROLA_SALDO_DOTACAO", "S"});

    Random rng = g.rng.fork(1);
    for (const EntityPlan* e : g.entities) {
        const Accountant a = accountantOf(e->code, g.scale.cornerCases);
        // Most CNPJs are stored with punctuation, as typed in the suite; the autarchy's without.
        const std::string other = cnpjDigits("46" + rng.digits(6) + "0001");
        const std::string cnpj = e->code == 1 ? cnpjDigits("461234560001") : other;
        const std::string cpf = cpfDigits(rng.digits(9));
        g.sink.insert(tables::kTabEmpresa,
                      {e->code, text(e->nome), 1000 + e->code, e->code == 4 ? cnpj : formatCnpj(cnpj),
                       e->tipo, textOrNull(a.nome), e->code == 1 ? cpf : formatCpf(cpf), text(a.crc),
                       text(a.endereco), text(a.bairro), text(a.cep), "(19) 3456-" + rng.digits(4),
                       e->code == 2 ? Value() : Value("(19) 3456-0000")});
    }
}

}  // namespace manad::gendb
