// The application's network information: the first connected interface's address, hardware
// address and subnet mask, or placeholders.
#include "app/App.h"

#include "framework/Network.h"

void App::GetNetworkInterface()
{
    const QString noAddress = QStringLiteral("???.???.???.???");
    const QString noHardware = QStringLiteral("XX:XX:XX:XX:XX:XX");
    const QString noMask = QStringLiteral("XXX.XXX.XXX.0");
    IPAdress = noAddress;
    MACAdress = noHardware;
    SubnetMask = noMask;
    if (!fw::Network::IsConnected())
        return;
    const std::vector<fw::Network::Interface> interfaces = fw::Network::ConnectedInterfaces();
    if (interfaces.empty())
        return;
    IPAdress = interfaces.front().IPAddress;
    MACAdress = interfaces.front().MACAddress;
    SubnetMask = interfaces.front().SubnetMask;
}
