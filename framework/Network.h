// The machine's network as the program asks about it: its interfaces and whether it is connected.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace fw::Network {

// What the system says of one interface, in its own order (the loopback usually first).
struct InterfaceState {
    struct Address {
        QString ip;
        QString netmask;
        bool ipv4 = false;
    };
    QString name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    QString hardwareAddress;
    std::vector<Address> addresses;
};

// The address, hardware address and subnet mask of an interface, as texts.
struct Interface {
    QString IPAddress;
    QString MACAddress;
    QString SubnetMask;
};

// The system's interfaces (or those the tests stand in).
std::vector<InterfaceState> AllInterfaces();

// The first interface that is up, running, not the loopback and has an IPv4 address other than
// 0.0.0.0, with that address; nullopt when there is none.
std::optional<Interface> FirstConnected(const std::vector<InterfaceState>& interfaces);

// The kernel's routing tables as /proc/net/route and /proc/net/ipv6_route give them.
struct RouteTables {
    QByteArray ipv4;
    QByteArray ipv6;
};

// True when a table holds a default route that is up and not a reject route, on an interface
// other than the loopback: the machine reaches a network beyond its own links.
bool HasDefaultRoute(const RouteTables& tables);

// True when the computer is connected to a network: whether the kernel routes to a default
// gateway, as above; where the routing tables cannot be read, whether an interface qualifies as
// FirstConnected asks.
bool IsConnected();

// Tests stand in the interfaces that the system reports (nullopt asks the system again). While
// they are stood in, the connection follows them alone.
void setInterfacesForTests(std::optional<std::vector<InterfaceState>> interfaces);
// Tests decide the answer of IsConnected; nullopt asks the system again.
void setConnectedForTests(std::optional<bool> connected);

} // namespace fw::Network
