/*
 * Decides, without loading CUPS, whether it could name a default printer. The Setting overload
 * checks the environment variables, then the configuration files and local sockets, then a server
 * listening on the loopback, and stops at the first sign it finds. The overload without arguments
 * fills Setting from the real environment, the file system and ListeningOnLoopback. connects makes
 * a non-blocking TCP connection with a wait of 250 ms.
 */
#include "framework/PrintSystem.h"

#include <QFileInfo>
#include <QStringList>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fw::PrintSystem {

namespace {

constexpr int kIppPort = 631;

// Connects to the loopback without waiting on the network: a refusal comes at once, and a server
// that does not accept within a quarter of a second counts as absent.
bool connects(const sockaddr* address, socklen_t length)
{
    // Non-blocking, so connect returns EINPROGRESS instead of waiting; close-on-exec, so a child
    // process does not inherit the socket.
    const int fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool connected = ::connect(fd, address, length) == 0;
    // A socket becomes writable whether the connection succeeds or fails, so SO_ERROR decides
    // which; a timeout makes poll return 0.
    if (!connected && errno == EINPROGRESS) {
        pollfd p{ fd, POLLOUT, 0 };
        int error = 0;
        socklen_t size = sizeof error;
        connected = ::poll(&p, 1, 250) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0
            && error == 0;
    }
    ::close(fd);
    return connected;
}

} // namespace

bool ListeningOnLoopback(int port)
{
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(uint16_t(port));
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(uint16_t(port));
    v6.sin6_addr = in6addr_loopback;
    // IPv6 is tried only when the IPv4 loopback does not accept.
    return connects(reinterpret_cast<const sockaddr*>(&v4), sizeof v4)
        || connects(reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
}

bool MayNameADefaultPrinter(const Setting& setting)
{
    for (const char* name : { "CUPS_SERVER", "PRINTER", "LPDEST" })
        if (!setting.variable(name).isEmpty())
            return true;
    const QByteArray root = setting.variable("CUPS_SERVERROOT");
    // Without CUPS_SERVERROOT the files are looked for under /etc/cups.
    const QString serverRoot = root.isEmpty() ? QStringLiteral("/etc/cups") : QFile::decodeName(root);
    QStringList files{ serverRoot + "/client.conf", serverRoot + "/lpoptions" };
    const QByteArray home = setting.variable("HOME");
    if (!home.isEmpty())
        files << QFile::decodeName(home) + "/.cups/client.conf" << QFile::decodeName(home) + "/.cups/lpoptions";
    // The local server's socket in either of its usual places counts as a running server.
    files << QStringLiteral("/run/cups/cups.sock") << QStringLiteral("/var/run/cups/cups.sock");
    for (const QString& file : files)
        if (setting.exists(file))
            return true;
    bool numeric = false;
    const int port = setting.variable("IPP_PORT").toInt(&numeric);
    // Example: IPP_PORT "8631" probes 8631, while "abc", "0" or an unset variable probes 631.
    return setting.listening(numeric && port > 0 && port < 65536 ? port : kIppPort);
}

bool MayNameADefaultPrinter()
{
    // The real environment, file system and loopback stand in for the Setting's functions.
    return MayNameADefaultPrinter({ [](const char* name) { return qgetenv(name); },
                                    [](const QString& path) { return QFileInfo::exists(path); },
                                    ListeningOnLoopback });
}

} // namespace fw::PrintSystem
