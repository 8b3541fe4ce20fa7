// The machine's network as the program asks about it: its interfaces and whether it is connected.
#pragma once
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

// True when the computer is connected to a network: what the system's network information says
// where it knows (a backend of Qt's network information), else whether an interface qualifies
// as above.
bool IsConnected();

// Tests stand in the interfaces that the system reports (nullopt asks the system again). While
// they are stood in, the connection follows them alone.
void setInterfacesForTests(std::optional<std::vector<InterfaceState>> interfaces);
// Tests decide the answer of IsConnected; nullopt asks the system again.
void setConnectedForTests(std::optional<bool> connected);

} // namespace fw::Network
