// The one owner of the client's interface objects, on fake objects that count how they end.

#include "data/firebird/Handle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

namespace manad::fb::detail {
namespace {

// Shaped like the API's reference-counted objects (attachment, statement, blob...).
struct Counted {
    // Counts calls to release() so each test can check that a handle gives up its object exactly
    // once.
    int releases = 0;
    int release() {
        ++releases;
        return 0;
    }
};

// Shaped like the API's disposable objects (status, xpb builder).
struct Disposable {
    // Counts dispose() calls, the ending Handle must choose for this kind of object instead of
    // release().
    int disposals = 0;
    void dispose() { ++disposals; }
};

// Handle is move-only, and moving or destroying it never throws, so it can be moved freely and
// unwound during exception handling.
static_assert(!std::is_copy_constructible_v<Handle<Counted>>);
static_assert(!std::is_copy_assignable_v<Handle<Counted>>);
static_assert(std::is_nothrow_move_constructible_v<Handle<Counted>>);
static_assert(std::is_nothrow_move_assignable_v<Handle<Counted>>);
static_assert(std::is_nothrow_destructible_v<Handle<Counted>>);

TEST(Handle, ReleasesWhatItHoldsOnceWhenItGoes) {
    Counted object;
    { const Handle<Counted> handle(&object); }
    EXPECT_EQ(object.releases, 1);
}

TEST(Handle, DisposesADisposableObject) {
    Disposable object;
    { const Handle<Disposable> handle(&object); }
    EXPECT_EQ(object.disposals, 1);
}

// The throw stands for a failed status check: leaving the scope through an exception still
// releases the object, and only once.
TEST(Handle, ReleasesOnTheWayOutOfAFailedCall) {
    Counted object;
    const auto failing = [&object] {
        Handle<Counted> handle(&object);
        throw std::runtime_error("the status check failed");
    };
    EXPECT_THROW(failing(), std::runtime_error);
    EXPECT_EQ(object.releases, 1);
}

// After the move, a is empty and b holds first. Move-assigning into c releases second at once and
// takes first. At scope end only c releases first, so each counter ends at 1.
TEST(Handle, AMoveHandsTheObjectOverAndOnlyTheNewOwnerReleasesIt) {
    Counted first;
    Counted second;
    {
        Handle<Counted> a(&first);
        Handle<Counted> b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), &first);
        Handle<Counted> c(&second);
        c = std::move(b);  // c's own object goes at once
        EXPECT_EQ(second.releases, 1);
        EXPECT_EQ(first.releases, 0);
        EXPECT_EQ(c.get(), &first);
    }
    EXPECT_EQ(first.releases, 1);
    EXPECT_EQ(second.releases, 1);
}

// reset(&second) releases first straight away; reset() with no argument releases second and leaves
// the handle empty, so scope end releases nothing more.
TEST(Handle, ResetReleasesTheOldObjectAndHoldsTheNewOne) {
    Counted first;
    Counted second;
    {
        Handle<Counted> handle(&first);
        handle.reset(&second);
        EXPECT_EQ(first.releases, 1);
        EXPECT_EQ(handle.get(), &second);
        handle.reset();
        EXPECT_EQ(second.releases, 1);
        EXPECT_FALSE(handle);
    }
    EXPECT_EQ(first.releases, 1);
    EXPECT_EQ(second.releases, 1);
}

// forget() gives up ownership without calling release, so the counter stays 0 after the scope
// ends.
TEST(Handle, AnObjectThatEndedItselfIsNotReleasedAgain) {
    Counted object;
    {
        Handle<Counted> handle(&object);
        handle.forget();  // as after a successful commit or detach
        EXPECT_FALSE(handle);
    }
    EXPECT_EQ(object.releases, 0);
}

// Default construction and construction from nullptr both give an empty handle, whose destruction
// has no object to end.
TEST(Handle, AnEmptyHandleReleasesNothing) {
    Handle<Counted> empty;
    Handle<Counted> alsoEmpty(nullptr);
    EXPECT_FALSE(empty);
    EXPECT_EQ(alsoEmpty.get(), nullptr);
}

}  // namespace
}  // namespace manad::fb::detail
