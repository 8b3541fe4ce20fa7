// The update framework as the tests and benchmarks set it up: a framework folder with the built
// module (or another) and a configuration, and the framework's window.
#pragma once
#include <QString>

class QWidget;

namespace testx {

// Makes the framework folder with the module's library and the configuration; false when the
// configuration cannot be written.
bool installFramework(const QString& folder, const QString& configuration,
                      const QString& module = QStringLiteral(VITRASCOPE_SPARKLE_DIR));

// The framework's window while it is shown, or null; its heading and message, or empty texts.
QWidget* frameworkWindow();
QString frameworkHeading();
QString frameworkMessage();

} // namespace testx
