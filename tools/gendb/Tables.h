#pragma once
// The tables the generator fills and the columns it gives them.

#include "RowSink.h"

namespace manad::gendb::tables {

inline const Table kCadcli{
    "CADCLI",
    {"DB", "EMPRESA", "CLNT1", "CGC", "EST", "MEXER", "CID", "ENDERE", "CIDADE_IBGE", "NIVEL_RECEITA",
     "SEMXML", "CICLO_PPA", "CONTROLE_RESERVA", "PCASP", "CARREGA_XML", "ORDCRE", "ORCAMENTO"}};
inline const Table kVersao{"VERSAO", {"NROSCRIPT"}};
inline const Table kConfigTalu{"CONFIG_TALU", {"DB", "MODULO", "PARAMETRO", "VALOR"}};
inline const Table kTabEmpresa{"TABEMPRESA",
                               {"EMPRESA", "NOME", "CODAUDESP", "CGC", "TIPO", "NOME_CONT", "CPF_CONT",
                                "CRC_CONT", "ENDERECO", "BAIRRO", "CEP", "FONE", "FAX"}};

inline const Table kTabOrgao{"TABORGAO", {"PODER", "ORGAO", "NOME"}};
inline const Table kTabFuncao{"TABFUNCAO", {"FUNCAO", "NOME"}};
inline const Table kTabSubfuncao{"TABSUBFUNCAO", {"SUBFUNCAO", "NOME"}};
inline const Table kTabPrograma{"TABPROGRAMA", {"PROGRAMA", "NOME"}};
inline const Table kTabProjativ{"TABPROJATIV", {"PROJATIV", "NOME"}};
inline const Table kTabCatec{"TABCATEC", {"CATEC", "NOME"}};
inline const Table kTabReceita{"TABRECEITA", {"CODRE", "NOME"}};
inline const Table kVincodigo{"VINCODIGO", {"VINGRUPO", "VINCODIGO", "VINCODIGONOME"}};

inline const Table kDesdis{"DESDIS",
                           {"FICHA", "EMPRESA", "PODER", "ORGAO", "FUNCAO", "SUBFUNCAO", "PROGRAMA",
                            "PROJATIV", "DESDOBRO", "CATEC", "ESPECIAL", "EXTRA", "TIPO", "DOTAC"}};
inline const Table kDesalt{"DESALT", {"ID", "FICHA", "DATAE", "VALOR", "LEI"}};
inline const Table kDesforTipo{"DESFOR_TIPO", {"CODTIP", "DESCRICAO"}};
inline const Table kDesfor{"DESFOR",
                           {"CODIF", "NOME", "CODTIP", "INSMF", "PISPASEP", "ENDER", "CEPCI", "UF", "CEP"}};
inline const Table kDespes{"DESPES",
                           {"PKEMP", "NEMPG", "PKEMPA", "FICHA", "CATEC", "VINGRUPO", "VINCODIGO", "DATAE",
                            "VADEM", "CODIF", "PRODU", "TPEM", "EVCODIGO", "ELEMENTO"}};
inline const Table kDesliq{"DESLIQ", {"PKLIQ", "PKEMP", "NUMSUB", "DATAE", "VADEM", "HISTO"}};
inline const Table kDescon{"DESCON", {"CONTA", "NOME", "BALCO_TCE", "EMPRESA"}};
inline const Table kRateioPagamento{"RATEIO_PAGAMENTO",
                                    {"ID", "PKEMP", "NEMPG", "NUMSUB", "DTLAN", "VALOR", "CONTA"}};

inline const Table kRecdis{"RECDIS",
                           {"FICHA", "EMPRESA", "CODRE", "VINGRUPO", "VINCODIGO", "EXTRA", "ORCADA"}};
inline const Table kReclan{"RECLAN", {"ID", "FICHA", "DATAE", "VALOR", "HISTO"}};

inline const Table kConplaTce{
    "CONPLA_TCE",
    {"BALCO", "TITCO", "TIPO", "D_C", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "N10"}};
inline const Table kConplaTceMes{"CONPLA_TCE_MES",
                                 {"MES", "UG", "BALCO", "SALDO_INICIAL", "DEBIT", "CREDI", "SALDO_FINAL"}};
inline const Table kCondiaTce{
    "CONDIA_TCE",
    {"UG", "DATAE", "BALCO", "VINGRUPO", "VINCODIGO", "DEBIT", "CREDI", "SEQUENCIA", "IE", "DISCRI"}};
inline const Table kConpla{"CONPLA", {"BALCO", "TITCO", "D_C"}};
inline const Table kConplaTalu{"CONPLA_TALU", {"BALCO", "EMPRESA", "TITCO", "D_C"}};
inline const Table kCondia{"CONDIA",
                           {"SEQUENCIA", "BALCO", "DATAE", "HISTO", "DEBIT", "CREDI", "IE", "DISCRI", "TIPO",
                            "VINGRUPO", "VINCODIGO", "AUTOMA", "EMPRESA"}};

}  // namespace manad::gendb::tables
