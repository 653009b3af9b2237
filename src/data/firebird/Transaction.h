#pragma once
// A Firebird transaction: read committed, waiting on locks, rolled back unless committed.

#include <memory>

namespace manad::fb {

namespace detail {
struct TransactionState;
struct TransactionAccessor;
}  // namespace detail

enum class TransactionAccess { ReadOnly, ReadWrite };

class Transaction {
public:
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    // Rolls back when still active; never throws.
    ~Transaction();

    // Makes the work permanent. Throws db::DatabaseError (the transaction stays active then)
    // or, when it has already ended, a DatabaseError of kind Usage.
    void commit();

    // Undoes the work. Throws db::DatabaseError; of kind Usage when it has already ended.
    void rollback();

    bool isActive() const;
    TransactionAccess access() const { return m_access; }

private:
    friend class Connection;
    friend struct detail::TransactionAccessor;
    Transaction(std::shared_ptr<detail::TransactionState> state, TransactionAccess access);

    std::shared_ptr<detail::TransactionState> m_state;
    TransactionAccess m_access;
};

}  // namespace manad::fb
