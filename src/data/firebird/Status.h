#pragma once
// Internal: the status vector of Firebird calls and its translation into DatabaseError.
// Only the layer's .cpp files include this (it pulls in the Firebird headers).

#include "data/firebird/ClientLibrary.h"
#include "data/firebird/Handle.h"

#include <firebird/Interface.h>

#include <string>

namespace manad::fb {

// One status vector, reused call after call; reset() before each call that is checked.
class Status {
public:
    explicit Status(const ClientLibrary& library);
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    // The wrapper passed to the OO API's calls; cleared by the API wrappers themselves.
    Firebird::CheckStatusWrapper* get() { return &m_wrapper; }

    bool failed() const;

    // Throws db::DatabaseError (kind Server) when the last call failed.
    void check();

    // The error of the last call as text, without throwing (for destructors).
    std::string message();

private:
    const ClientLibrary& m_library;
    detail::Handle<Firebird::IStatus> m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

}  // namespace manad::fb
