#include "support/Openers.h"

#include "framework/System.h"

#include <QFile>

namespace testx {

QString desktopOpened()
{
    QFile f(qEnvironmentVariable("VITRASCOPE_TEST_OPENED"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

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

void Openers::handToTheDesktop()
{
    fw::System::setDocumentOpenerForTests({});
    fw::System::setURLOpenerForTests({});
}

DesktopOpenerFails::DesktopOpenerFails(const QString& whereTargetContains)
{
    qputenv("VITRASCOPE_TEST_OPENER_FAILS", whereTargetContains.toUtf8());
}

DesktopOpenerFails::~DesktopOpenerFails() { qunsetenv("VITRASCOPE_TEST_OPENER_FAILS"); }

Openers::~Openers()
{
    fw::System::setDocumentOpenerForTests({});
    fw::System::setURLOpenerForTests({});
}

} // namespace testx
