#pragma once
// Internal: lets the layer's own classes reach a Transaction's handle.

#include "data/firebird/SharedState.h"
#include "data/firebird/Transaction.h"

namespace manad::fb::detail {

struct TransactionAccessor {
    static std::shared_ptr<TransactionState> state(Transaction& t) { return t.m_state; }
};

}  // namespace manad::fb::detail
