#pragma once
// The suite's journal and charts (CONDIA, CONPLA, CONPLA_TALU) at the suite's widths, filled
// from the audit court's tables that the benchmark scale of manad-gendb fills, so that the
// balance calculator has a million journal lines to read. Both benchmarks run these once on a
// new benchmark database.

namespace manad::bench {

// clang-format off
inline constexpr const char* kSuiteJournalFill[] = {
    "INSERT INTO CONPLA (BALCO, TITCO, D_C) "
    "SELECT BALCO, SUBSTRING(TITCO FROM 1 FOR 50), D_C FROM CONPLA_TCE "
    "WHERE CHAR_LENGTH(BALCO) <= 6",
    "INSERT INTO CONPLA_TALU (BALCO, EMPRESA, TITCO, D_C) "
    "SELECT C.BALCO, E.EMPRESA, SUBSTRING(C.TITCO FROM 1 FOR 50), C.D_C "
    "FROM CONPLA_TCE C CROSS JOIN TABEMPRESA E "
    "WHERE C.TIPO = 'A' AND CHAR_LENGTH(C.BALCO) <= 6",
    "INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, TIPO, VINGRUPO, VINCODIGO, AUTOMA, EMPRESA) "
    "SELECT SEQUENCIA, BALCO, DATAE, 1, DEBIT, CREDI, IE, SUBSTRING(DISCRI FROM 1 FOR 180), 'N', VINGRUPO, VINCODIGO, 0, UG "
    "FROM CONDIA_TCE",
};
// clang-format on

}  // namespace manad::bench
