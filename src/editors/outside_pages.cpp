// Addresses of the outside pages the editors link to. They are build
// settings (see this folder's CMakeLists.txt); an empty one leaves its link out.

#include "editors/event_editor_host.h"

#ifndef KV_REVERSE_MORTGAGE_URL
#define KV_REVERSE_MORTGAGE_URL ""
#endif

namespace kv {

std::string reverseMortgagePageAddress() { return KV_REVERSE_MORTGAGE_URL; }

}  // namespace kv
