#include "magnifier/MeasuringDialog.h"

#include "framework/Exceptions.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"

namespace MeasuringDialog {

TPoint& Marker(int k)
{
    if (k < 0 || size_t(k) >= ModLoupe::Point.size())
        throw fw::NilObjectException("no measuring marker");
    return fw::deref(ModLoupe::Point[size_t(k)], k == 0 ? "no origin marker" : "no extremity marker");
}

const TPt& MarkerPoint(int k)
{
    return fw::deref(Marker(k).P, k == 0 ? "the origin is not set" : "the extremity is not set");
}

void RequestRedraw()
{
    if (MW* w = MW::Existing())
        w->OldActualCursorPositionX = -1;
}

void ShowMarkers()
{
    for (int k = 0; k <= 1; ++k) {
        TPoint& m = Marker(k);
        m.UpdateShow();
        m.Place();
    }
    RequestRedraw();
}

void HideMarkers()
{
    Marker(0).Hide();
    Marker(1).Hide();
    RequestRedraw();
}

QString PixelsText(const QString& prefix, int32_t v)
{
    return prefix + MW::StrDD(4, v) + QStringLiteral(" pixels");
}

QString PointText(const QString& prefix, const TPt& p)
{
    return prefix + MW::StrDD(4, p.X) + QStringLiteral(",") + MW::StrDD(4, p.Y) + QStringLiteral(" pixels");
}

fw::Label* MakeLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment align, fw::Color color)
{
    auto* label = new fw::Label(parent, QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setTextColor(color);
    return label;
}

} // namespace MeasuringDialog
