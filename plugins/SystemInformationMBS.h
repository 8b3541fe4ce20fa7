// System information: the operating system's version text and name, as the about box shows them.
#pragma once
#include <QString>

namespace SystemInformationMBS {

// The version of the running system: its kernel and that kernel's version ("linux 6.1.0-18-amd64").
QString OSVersionString();
// The system's name as its distribution gives it ("Debian GNU/Linux 12 (bookworm)").
QString OSName();

} // namespace SystemInformationMBS
