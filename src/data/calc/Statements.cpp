#include "data/calc/Statements.h"

#include "data/calc/CalcDate.h"

namespace manad::calc {

std::string journalStatement(db::Date endDate, std::string_view entityFilter) {
    std::string sql =
        "SELECT     SEQUENCIA, BALCO, TITCO, DATAE, HISTO,     CASE       WHEN (DEBIT > 0) THEN  DEBIT       "
        "WHEN (DEBIT = 0 AND CREDI < 0) THEN  CREDI*-1       WHEN (DEBIT < 0) THEN  0     END AS DEBIT,     "
        "CASE       WHEN (CREDI > 0) THEN  CREDI       WHEN (CREDI = 0 AND DEBIT < 0) THEN  DEBIT*-1       "
        "WHEN (CREDI < 0) THEN  0     END AS CREDI,     SALDO, IE, DISCRI, IMP,     SEQ, TIPO, VINGRUPO, "
        "VINCODIGO, AUTOMA, COALESCE(EMPRESA,0) AS \"EMPRESA\", TIPO_FINAL FROM CONDIA  WHERE DATAE<='";
    sql += formatMonthDayYear(endDate);
    sql += "' AND IE<>35 ";
    sql += entityFilter;
    sql += " ORDER BY BALCO";
    return sql;
}

std::string accountsStatement(std::string_view entityFilter) {
    std::string sql =
        "SELECT DISTINCT SUBSTRING(CONDIA.BALCO FROM 1 FOR 1) AS ORDEM,    CONDIA.BALCO, "
        "COALESCE(CONPLA_TALU.TITCO, CONPLA.TITCO) AS NOME_CONTA,    COALESCE(CONPLA_TALU.D_C, CONPLA.D_C) "
        "AS "
        "\"D_C\",    SUBSTRING(CONDIA.BALCO FROM 2 FOR 1) TIP, COALESCE(CONDIA.EMPRESA,0) AS \"EMPRESA\",    "
        "CAST(0 AS DOUBLE PRECISION) AS DEVANT,    CAST(0 AS DOUBLE PRECISION) AS CREANT,    CAST(0 AS "
        "DOUBLE "
        "PRECISION) AS DEVMOV,    CAST(0 AS DOUBLE PRECISION) AS CREMOV,    CAST(0 AS DOUBLE PRECISION) AS "
        "DEVSAL,    CAST(0 AS DOUBLE PRECISION) AS CRESAL,    CAST('  ' AS CHAR(2)) AS GRUPO FROM CONDIA    "
        "INNER JOIN CONPLA_TALU ON CONDIA.BALCO=CONPLA_TALU.BALCO AND CONDIA.EMPRESA=CONPLA_TALU.EMPRESA    "
        "LEFT JOIN CONPLA ON CONDIA.BALCO=CONPLA.BALCO WHERE CONDIA.BALCO IS NOT NULL ";
    sql += entityFilter;
    sql +=
        "    UNION  SELECT SUBSTRING(CONPLA.BALCO FROM 1 FOR 1) AS ORDEM,    CONPLA.BALCO, CONPLA.TITCO, "
        "CONPLA.D_C,    SUBSTRING(CONPLA.BALCO FROM 2 FOR 1), CAST(0 AS INTEGER),    CAST(0 AS DOUBLE "
        "PRECISION),    CAST(0 AS DOUBLE PRECISION),    CAST(0 AS DOUBLE PRECISION),    CAST(0 AS DOUBLE "
        "PRECISION),    CAST(0 AS DOUBLE PRECISION),    CAST(0 AS DOUBLE PRECISION),    CAST('  ' AS "
        "CHAR(2)) "
        "FROM CONPLA    WHERE SUBSTRING(CONPLA.BALCO FROM 5 FOR 2)='00' ORDER BY 1, 4, 2";
    return sql;
}

std::string openingSumsStatement(std::string_view account, std::string_view entityFilter) {
    std::string sql = "select sum(debit) as debit, sum(credi) as credi from condia where balco='";
    sql += account;
    sql += "' and ie in (1,2,3) and extract(month from datae)=1 and extract(day from datae)=1 ";
    sql += entityFilter;
    return sql;
}

std::string resultSumsStatement(db::Date endDate, std::string_view entityFilter) {
    std::string sql =
        "select sum(debit) as debit, sum(credi) as credi from condia where balco='491101'  and datae<='";
    sql += formatMonthDayYear(endDate);
    sql += "' ";
    sql += entityFilter;
    return sql;
}

std::string credits122Statement(db::Date endDate, std::string_view entityFilter) {
    std::string sql =
        "select cast(sum(credi) as double precision) as credi from condia where balco='122101' and ie<>34 "
        "and "
        "ie<>35 and ie<>36 and datae<='";
    sql += formatMonthDayYear(endDate);
    sql += "' ";
    sql += entityFilter;
    return sql;
}

std::string debits112Statement(db::Date endDate, std::string_view entityFilter) {
    std::string sql =
        "select cast(sum(debit) as double precision) as DEBIT from condia where balco='112101' and ie<>34 "
        "and "
        "ie<>35 and ie<>36 and datae<='";
    sql += formatMonthDayYear(endDate);
    sql += "' ";
    sql += entityFilter;
    return sql;
}

}  // namespace manad::calc
