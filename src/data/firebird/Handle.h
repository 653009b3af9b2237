#pragma once
// Internal: the one owner of a Firebird interface object. Every object the OO API hands us
// (attachment, transaction, statement, result set, blob, metadata, builders, provider,
// status) is held in one of these from the moment it exists, so an exception on any path
// releases it.

#include <utility>

namespace manad::fb::detail {

// Owns one interface object: releases it when destroyed or reset (dispose() for the API's
// disposable objects, release() for its reference-counted ones). Move-only; never throws.
template <typename T>
class Handle {
public:
    Handle() noexcept = default;
    explicit Handle(T* object) noexcept : m_object(object) {}
    Handle(Handle&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) reset(std::exchange(other.m_object, nullptr));
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    // Releases the object held, if any, and holds `object` instead.
    void reset(T* object = nullptr) noexcept {
        if (T* old = std::exchange(m_object, object)) releaseObject(old);
    }

    // Lets go of the object without releasing it: for the calls that release it themselves
    // when they succeed (detach, drop, commit, rollback, free, close).
    void forget() noexcept { m_object = nullptr; }

private:
    static void releaseObject(T* object) noexcept {
        if constexpr (requires { object->dispose(); })
            object->dispose();
        else
            object->release();
    }

    T* m_object = nullptr;
};

}  // namespace manad::fb::detail
