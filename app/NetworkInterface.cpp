// The application's network information: the first connected interface's address, hardware
// address and subnet mask, or placeholders; and the about box's two web labels, shown only while
// the network is connected.
#include "app/App.h"

#include "framework/Network.h"
#include "windows/AboutDlg.h"

namespace {

void setPlaceholders(App& app)
{
    app.IPAdress = QStringLiteral("???.???.???.???");
    app.MACAdress = QStringLiteral("XX:XX:XX:XX:XX:XX");
    app.SubnetMask = QStringLiteral("XXX.XXX.XXX.0");
}

} // namespace

void App::GetNetworkInterface()
{
    // The loopback comes first and interfaces that are down are listed too: the first one up and
    // running, not the loopback, with an IPv4 address.
    try {
        const std::optional<fw::Network::Interface> found = fw::Network::FirstConnected(fw::Network::AllInterfaces());
        if (found) {
            IPAdress = found->IPAddress;
            MACAdress = found->MACAddress;
            SubnetMask = found->SubnetMask;
        } else {
            setPlaceholders(*this);
        }
    } catch (const std::exception&) {
        setPlaceholders(*this);
    }
    AboutDlg& about = AboutDlg::Instance();
    about.STURL()->setVisible(true);
    about.STUpdate()->setVisible(true);
    if (!fw::Network::IsConnected()) {
        setPlaceholders(*this);
        about.STURL()->setVisible(false);
        about.STUpdate()->setVisible(false);
    }
    about.hide();
}
