#pragma once
// The field lists of the calculator's files and how a row becomes a packet record.

#include "data/calc/DataPacket.h"
#include "data/calc/Rows.h"

#include <vector>

namespace manad::calc {

// Fields of the entries dataset ("manad_lancamento_contabil.xml" and the work file).
const std::vector<PacketField>& entryFields();

// Fields of the account balances ("manad_saldos_mensais_file.xml").
const std::vector<PacketField>& balanceFields();

PacketRow toPacketRow(const EntryRow& row);
// The same into `out`, whose strings are reused: the way to write many rows.
void fillPacketRow(const EntryRow& row, PacketRow& out);
PacketRow toPacketRow(const BalanceRow& row);

}  // namespace manad::calc
