// The window utilities of the application object: a window's backdrop cut from a picture, the date
// and time as text.
#include "app/WindowUtilities.h"

#include "app/App.h"
#include "framework/Picture.h"
#include "framework/System.h"
#include "framework/Window.h"

#include <QDateTime>
#include <QLocale>

namespace WindowUtilities {

std::optional<QRect> BackdropCut(int32_t pw, int32_t ph, int32_t ww, int32_t wh)
{
    if (pw <= 0 || ph <= 0 || ww <= 0 || wh <= 0)
        return std::nullopt;
    // ww / wh < pw / ph, without rounding: the window is narrower than the picture.
    const int64_t windowCross = int64_t(ww) * ph;
    // Both cross products are built in 64 bits, so the product of two positive 32-bit sizes cannot
    // overflow.
    const int64_t pictureCross = int64_t(pw) * wh;
    if (windowCross < pictureCross) {
        // sw = ww·ph / wh, truncated, is the width of the picture with the window's proportions.
        // For example, a 400x300 picture and a 200x300 window give 60000 < 120000, so sw = 200 and
        // the cut starts at x = 100.
        const int64_t sw = windowCross / wh;
        return QRect(int((pw - sw) / 2), 0, int(sw), ph);
    }
    // Equal proportions end up here: pw·wh equals ww·ph, so sh = ph exactly and the whole picture
    // is kept.
    const int64_t sh = pictureCross / ww;
    return QRect(0, int((ph - sh) / 2), pw, int(sh));
}

} // namespace WindowUtilities

void App::SetBgkPicture(const std::shared_ptr<fw::Picture>& picture, fw::Window* window)
{
    if (!picture || !window)
        return;
    const int32_t ww = window->Width();
    const int32_t wh = window->Height();
    const std::optional<QRect> cut = WindowUtilities::BackdropCut(picture->Width(), picture->Height(), ww, wh);
    if (!cut)
        return;
    // The backdrop is made at the window's own size and the screen's depth, and the cut is scaled
    // into it from the origin.
    auto backdrop = std::make_shared<fw::Picture>(ww, wh, fw::Screen::Depth());
    backdrop->graphics().DrawPicture(*picture, 0, 0, ww, wh, cut->x(), cut->y(), cut->width(), cut->height());
    // The drawing is ended before the picture is handed to the window.
    backdrop->graphics().end();
    window->setBackdrop(backdrop);
}

QString App::GetDateTimeStr(const QString& kind) const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    // Both kinds share the same time part, in the system locale's long time format.
    const QString time = locale.toString(now.time(), QLocale::LongFormat);
    // The kind is matched without regard to case. Any other kind, empty included, gives an empty
    // text.
    const QString which = kind.toUpper();
    if (which == QLatin1String("LONG"))
        return locale.toString(now.date(), QLocale::LongFormat) + QLatin1Char(' ') + time;
    if (which == QLatin1String("SHORT"))
        return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') + time;
    return QString();
}
