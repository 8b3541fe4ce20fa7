#include "support/Openers.h"

#include "framework/System.h"

namespace testx {

Openers::Openers()
    : state_(std::make_shared<State>())
{
    auto state = state_;
    fw::System::setDocumentOpenerForTests([state](const QString& path) {
        state->documents << path;
        return !state->refuse;
    });
    fw::System::setURLOpenerForTests([state](const QString& url) { state->urls << url; });
}

Openers::~Openers()
{
    fw::System::setDocumentOpenerForTests({});
    fw::System::setURLOpenerForTests({});
}

} // namespace testx
