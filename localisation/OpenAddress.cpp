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
    // In the language in force now, whenever the desktop answers.
    const QString message = UnableToOpenAddress + fw::EndOfLine() + url;
    const auto sayFailed = [message] { fw::MsgBox(message); };
    if (!fw::System::ShowURL(url, sayFailed))
        sayFailed();
}

} // namespace DuzudBasic
