// The machine's network as the program asks about it: its interfaces and whether it is connected.
#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace fw::Network {

struct Interface {
    QString IPAddress;
    QString MACAddress;
    QString SubnetMask;
};

// The interfaces that are up and running, are not the loopback and have an IPv4 address, in the
// system's order, each with its first IPv4 address.
std::vector<Interface> ConnectedInterfaces();

// True when the computer is connected to a network: one interface at least is up, running, not
// the loopback, and has an address.
bool IsConnected();

// Tests decide the answer of IsConnected; nullopt asks the system again.
void setConnectedForTests(std::optional<bool> connected);

} // namespace fw::Network
