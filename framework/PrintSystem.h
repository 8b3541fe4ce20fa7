// Whether this machine's print system (CUPS) could name a default printer. Asking Qt for the default
// printer loads CUPS with its TLS, Kerberos and service-discovery libraries, several megabytes, and
// without a print server and without a default printer named for the user, CUPS can only answer
// that there is none.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace fw::PrintSystem {

// What the question depends on, as CUPS itself reads it: its variables, its files and its server.
struct Setting {
    // CUPS_SERVER, PRINTER, LPDEST, IPP_PORT, CUPS_SERVERROOT, HOME.
    std::function<QByteArray(const char* name)> variable;
    std::function<bool(const QString& path)> exists;
    // Whether a server answers on this machine's loopback at that port.
    std::function<bool(int port)> listening;
};

// A server named (CUPS_SERVER, a client.conf), a default printer named (PRINTER, LPDEST, an
// lpoptions file), the local server's socket, or a server listening on the loopback at the IPP port.
bool MayNameADefaultPrinter(const Setting& setting);

// Whether a server accepts connections on this machine's loopback (IPv4 or IPv6) at that port.
bool ListeningOnLoopback(int port);

// The same question asked of this machine.
bool MayNameADefaultPrinter();

} // namespace fw::PrintSystem
