/*
 * Both answers come straight from QSysInfo; the version is the kernel type, a space, then the
 * kernel version.
 */
#include "plugins/SystemInformationMBS.h"

#include <QSysInfo>

namespace SystemInformationMBS {

QString OSVersionString()
{
    const QString kernel = QSysInfo::kernelType();
    const QString version = QSysInfo::kernelVersion();
    // Without a known kernel version, only the kernel type.
    return version.isEmpty() ? kernel : kernel + QLatin1Char(' ') + version;
}

QString OSName() { return QSysInfo::prettyProductName(); }

} // namespace SystemInformationMBS
