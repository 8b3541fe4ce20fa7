#include "framework/Network.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

namespace fw::Network {

namespace {
std::optional<bool> g_connectedForTests;
std::optional<std::vector<InterfaceState>> g_interfacesForTests;

QString addressText(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address && address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address && address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return QString::fromLatin1(text);
}

// "52:54:00:12:34:56": the link-layer address in upper-case hexadecimal bytes.
QString hardwareText(const sockaddr_ll& link)
{
    QStringList bytes;
    for (int i = 0; i < qMin<int>(link.sll_halen, sizeof link.sll_addr); ++i)
        bytes << QStringLiteral("%1").arg(link.sll_addr[i], 2, 16, QLatin1Char('0')).toUpper();
    return bytes.join(QLatin1Char(':'));
}

bool readFile(const char* path, QByteArray& into)
{
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    into = f.readAll();
    return true;
}

// The kernel's routing tables, an empty text for one that cannot be read; nullopt when neither can.
std::optional<RouteTables> systemRouteTables()
{
    RouteTables tables;
    const bool ipv4 = readFile("/proc/net/route", tables.ipv4);
    const bool ipv6 = readFile("/proc/net/ipv6_route", tables.ipv6);
    if (!ipv4 && !ipv6)
        return std::nullopt;
    return tables;
}
} // namespace

// Qt's network information would answer too, but it loads every back-end plug-in installed (the
// NetworkManager one with Qt DBus, the GLib one with GIO) before it picks one: megabytes for one
// question. The routing tables answer it for nothing, as GLib's own monitor asks them where
// NetworkManager does not run.
bool HasDefaultRoute(const RouteTables& tables)
{
    constexpr unsigned kUp = 0x0001, kReject = 0x0200; // RTF_UP, RTF_REJECT
    // IPv4: Iface, Destination, Gateway, Flags, RefCnt, Use, Metric, Mask, ... after a title line.
    const QList<QByteArray> ipv4 = tables.ipv4.split('\n');
    for (qsizetype n = 1; n < ipv4.size(); ++n) {
        const QList<QByteArray> f = ipv4[n].simplified().split(' ');
        bool flagsRead = false;
        const unsigned flags = f.size() >= 8 ? f[3].toUInt(&flagsRead, 16) : 0;
        if (flagsRead && f[0] != "lo" && f[1] == "00000000" && f[7] == "00000000" && (flags & kUp)
            && !(flags & kReject))
            return true;
    }
    // IPv6: destination, its prefix length, source, its prefix length, next hop, metric, RefCnt,
    // Use, Flags, device; no title line.
    for (const QByteArray& line : tables.ipv6.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        bool flagsRead = false;
        const unsigned flags = f.size() >= 10 ? f[8].toUInt(&flagsRead, 16) : 0;
        if (flagsRead && f[9] != "lo" && f[0] == QByteArray(32, '0') && f[1] == "00" && (flags & kUp)
            && !(flags & kReject))
            return true;
    }
    return false;
}

std::vector<InterfaceState> AllInterfaces()
{
    if (g_interfacesForTests)
        return *g_interfacesForTests;
    // The C library's list, read from the kernel (Qt's interface list would load and relocate much
    // of Qt Network at start for it): one entry per interface and address, the link-layer entries
    // first, in the kernel's order of the interfaces.
    std::vector<InterfaceState> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        const QString name = QString::fromLocal8Bit(a->ifa_name);
        auto i = std::find_if(out.begin(), out.end(), [&](const InterfaceState& s) { return s.name == name; });
        if (i == out.end()) {
            InterfaceState s;
            s.name = name;
            s.up = a->ifa_flags & IFF_UP;
            s.running = a->ifa_flags & IFF_RUNNING;
            s.loopback = a->ifa_flags & IFF_LOOPBACK;
            i = out.insert(out.end(), std::move(s));
        }
        if (!a->ifa_addr)
            continue;
        if (a->ifa_addr->sa_family == AF_PACKET)
            i->hardwareAddress = hardwareText(*reinterpret_cast<const sockaddr_ll*>(a->ifa_addr));
        else if (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6)
            i->addresses.push_back(
                { addressText(a->ifa_addr), addressText(a->ifa_netmask), a->ifa_addr->sa_family == AF_INET });
    }
    freeifaddrs(list);
    return out;
}

std::optional<Interface> FirstConnected(const std::vector<InterfaceState>& interfaces)
{
    for (const InterfaceState& i : interfaces) {
        if (!i.up || !i.running || i.loopback)
            continue;
        for (const InterfaceState::Address& a : i.addresses)
            if (a.ipv4 && !a.ip.isEmpty() && a.ip != QLatin1String("0.0.0.0"))
                return Interface{ a.ip, i.hardwareAddress, a.netmask };
    }
    return std::nullopt;
}

bool IsConnected()
{
    if (g_connectedForTests)
        return *g_connectedForTests;
    if (!g_interfacesForTests)
        if (const std::optional<RouteTables> tables = systemRouteTables())
            return HasDefaultRoute(*tables);
    return FirstConnected(AllInterfaces()).has_value();
}

void setInterfacesForTests(std::optional<std::vector<InterfaceState>> interfaces)
{
    g_interfacesForTests = std::move(interfaces);
}

void setConnectedForTests(std::optional<bool> connected) { g_connectedForTests = connected; }

} // namespace fw::Network
