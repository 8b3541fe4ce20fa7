#include "app/CommandTable.h"

#include "app/App.h"

namespace CommandTable {

void Register(App&) {}

} // namespace CommandTable
