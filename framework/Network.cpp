#include "framework/Network.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QNetworkInterface>

namespace fw::Network {

namespace {
std::optional<bool> g_connectedForTests;
std::optional<std::vector<InterfaceState>> g_interfacesForTests;

InterfaceState stateOf(const QNetworkInterface& i)
{
    InterfaceState s;
    const auto flags = i.flags();
    s.name = i.name();
    s.up = flags.testFlag(QNetworkInterface::IsUp);
    s.running = flags.testFlag(QNetworkInterface::IsRunning);
    s.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
    s.hardwareAddress = i.hardwareAddress();
    for (const QNetworkAddressEntry& e : i.addressEntries())
        s.addresses.push_back(
            { e.ip().toString(), e.netmask().toString(), e.ip().protocol() == QAbstractSocket::IPv4Protocol });
    return s;
}

// What the system's network information says, where a backend knows: true from a local network
// up to the internet, false when disconnected; nullopt without a backend or while it does not know.
std::optional<bool> reachable()
{
    if (!QCoreApplication::instance())
        return std::nullopt;
    static bool tried = false;
    if (!tried) {
        tried = true;
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    }
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return std::nullopt;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Unknown: return std::nullopt;
    case QNetworkInformation::Reachability::Disconnected: return false;
    default: return true;
    }
}
} // namespace

std::vector<InterfaceState> AllInterfaces()
{
    if (g_interfacesForTests)
        return *g_interfacesForTests;
    std::vector<InterfaceState> out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if (i.isValid())
            out.push_back(stateOf(i));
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
        if (const std::optional<bool> known = reachable())
            return *known;
    return FirstConnected(AllInterfaces()).has_value();
}

void setInterfacesForTests(std::optional<std::vector<InterfaceState>> interfaces)
{
    g_interfacesForTests = std::move(interfaces);
}

void setConnectedForTests(std::optional<bool> connected) { g_connectedForTests = connected; }

} // namespace fw::Network
