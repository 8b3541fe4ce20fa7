#include "framework/Network.h"

#include <QNetworkInterface>

namespace fw::Network {

namespace {
std::optional<bool> g_connectedForTests;

bool usable(const QNetworkInterface& i)
{
    const auto flags = i.flags();
    return i.isValid() && (flags & QNetworkInterface::IsUp) && (flags & QNetworkInterface::IsRunning)
        && !(flags & QNetworkInterface::IsLoopBack);
}
} // namespace

std::vector<Interface> ConnectedInterfaces()
{
    std::vector<Interface> out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!usable(i))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                out.push_back({ e.ip().toString(), i.hardwareAddress(), e.netmask().toString() });
                break;
            }
        }
    }
    return out;
}

bool IsConnected()
{
    if (g_connectedForTests)
        return *g_connectedForTests;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if (usable(i) && !i.addressEntries().isEmpty())
            return true;
    return false;
}

void setConnectedForTests(std::optional<bool> connected) { g_connectedForTests = connected; }

} // namespace fw::Network
