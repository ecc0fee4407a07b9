#pragma once
// Federal tax tables for the three filing statuses.

namespace kv {

struct TaxTables {
    int tableYear = 0;
};

}  // namespace kv
