/*
 * Prepares the update framework's folder for a test and reads back the framework's window.
 * installFramework links the module's library into the folder and writes the configuration beside
 * it. frameworkWindow picks the visible top-level widget by object name, and the heading and
 * message read labels found by name inside it, giving empty text when either is missing.
 */
#include "UpdateFramework.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QWidget>

namespace testx {

bool installFramework(const QString& folder, const QString& configuration, const QString& module)
{
    QDir().mkpath(folder);
    // Writable by its owner alone, whatever the umask: the program loads nothing else.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::ExeOther);
    // QFile::link does not overwrite an existing entry, so whatever stands at the link path is
    // removed first.
    QFile::remove(folder + "/Sparkle.so");
    QFile::link(module + "/Sparkle.so", folder + "/Sparkle.so");
    QFile conf(folder + "/updater.conf");
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = configuration.toUtf8();
    if (conf.write(bytes) != bytes.size() || !conf.flush())
        return false;
    // Group and others get read-only access, set only after the write and flush succeeded.
    conf.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

QWidget* frameworkWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("SparkleUpdaterWindow") && w->isVisible())
            return w;
    return nullptr;
}

namespace {
QString label(const char* name)
{
    QWidget* w = frameworkWindow();
    const QLabel* l = w ? w->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    return l ? l->text() : QString();
}
} // namespace

QString frameworkHeading()
{
    return label("Heading");
}

QString frameworkMessage()
{
    return label("Message");
}

} // namespace testx
