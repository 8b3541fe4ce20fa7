#include "localisation/OpenAddress.h"

#include "framework/MessageBox.h"
#include "framework/System.h"
#include "framework/Text.h"
#include "localisation/DuzudBasicTexts.h"

namespace DuzudBasic {

void OpenAddress(const QString& url)
{
    if (url.isEmpty())
        return;
    const auto sayFailed = [url] { fw::MsgBox(UnableToOpenAddress + fw::EndOfLine() + url); };
    if (!fw::System::ShowURL(url, sayFailed))
        sayFailed();
}

} // namespace DuzudBasic
