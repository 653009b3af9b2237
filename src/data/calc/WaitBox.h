#pragma once
// What the calculator's wait box shows, reported to whoever shows it (window or terminal).

#include <cstddef>
#include <functional>
#include <string>

namespace manad::calc {

// The box's text (UTF-8, lines separated by a carriage return) and its gauge; the gauge is
// hidden while its maximum is 1. `closed` is set once, when the work ends (also on error).
struct WaitBox {
    std::string caption;
    std::size_t position = 0;
    std::size_t maximum = 1;
    bool closed = false;
};

using WaitBoxCallback = std::function<void(const WaitBox&)>;

// The text shown while the monthly balances are calculated.
inline constexpr const char* kWaitBoxCaption = "Aguarde...\rCalculando Saldos Mensais";

}  // namespace manad::calc
