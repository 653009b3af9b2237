#pragma once
// The accounts, entry kinds, histories and batches of the entries the calculator generates:
// the result accounts it closes and the codes the suite gives those entries.

namespace manad::calc {

// Previous results carried from earlier exercises: the accumulated deficit (debit balance,
// A351) and the accumulated surplus (credit balance, A361).
inline constexpr const char* kAccumulatedDeficit = "351101";
inline constexpr const char* kAccumulatedSurplus = "361101";
// The account every result passes through on its way between the two above.
inline constexpr const char* kResultTransfer = "391101";
// The economic system's result of the period (R: debits less credits), closed against the
// loss or the profit account.
inline constexpr const char* kEconomicResult = "491101";
inline constexpr const char* kEconomicLoss = "461101";
inline constexpr const char* kEconomicProfit = "451101";
// The pair whose smaller sum offsets the other: the debits of one, the credits of the other.
inline constexpr const char* kOffsetByDebits = "112101";
inline constexpr const char* kOffsetByCredits = "122101";

// Entry kinds (IE): the opening transfer, the closing and the offset. The journal's own lines
// of kinds 34 to 36 are left out of the entries dataset (35 by its statement, 34 and 36 as it
// is read): the calculator generates the closing and the offset anew.
inline constexpr int kOpeningKind = 1;
inline constexpr int kEarlierClosingKind = 34;
inline constexpr int kClosingKind = 35;
inline constexpr int kOffsetKind = 36;

// Standard histories: the transfer of a result (most entries) and the offset.
inline constexpr int kTransferHistory = 466;
inline constexpr int kOffsetHistory = 472;

// The batch of the patrimonial system's entries; the economic system's is the next one.
inline constexpr int kPatrimonialBatch = 700;

}  // namespace manad::calc
