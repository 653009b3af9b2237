#pragma once
// The SQL texts of the calculator, joined from fixed texts and already checked values.

#include "data/api/Value.h"

#include <string>
#include <string_view>

namespace manad::calc {

// The journal lines up to the period's end (S1), debits and credits turned positive.
std::string journalStatement(db::Date endDate, std::string_view entityFilter);

// One row per account and entity with the six amounts at zero (S2).
std::string accountsStatement(std::string_view entityFilter);

// Debit and credit sums of the opening lines of 1 January posted to `account`.
std::string openingSumsStatement(std::string_view account, std::string_view entityFilter);

// Debit and credit sums of the result account 491101 up to the end date.
std::string resultSumsStatement(db::Date endDate, std::string_view entityFilter);

// Credits of 122101 and debits of 112101 up to the end date, closing kinds left out.
std::string credits122Statement(db::Date endDate, std::string_view entityFilter);
std::string debits112Statement(db::Date endDate, std::string_view entityFilter);

// The installation's exercise year.
inline constexpr const char* kExerciseYearStatement = "select mexer from cadcli";

}  // namespace manad::calc
