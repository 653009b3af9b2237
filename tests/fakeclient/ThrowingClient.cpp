// A "client library" whose entry point throws a C++ exception that is no database error:
// the connection test must answer false for it like for any other failure.
#include <stdexcept>

extern "C" __attribute__((visibility("default"))) void* fb_get_master_interface() {
    throw std::runtime_error("biblioteca cliente com defeito");
}
