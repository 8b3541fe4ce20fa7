/*
 * Helpers give every measuring dialog the same window style, labels and default button.
 * MarkerDialog shows and hides the two ModLoupe::Point markers and writes their coordinates into
 * its labels. Redraws go through requestRedraw, which does nothing while no main window exists.
 */
#include "magnifier/MeasuringDialog.h"

#include "framework/Exceptions.h"
#include "magnifier/ColorHelpers.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"

namespace MeasuringDialog {

void ApplyDesign(fw::Window& w, const char* name, int width, int height)
{
    w.setObjectName(QString::fromLatin1(name));
    w.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    w.setSize(width, height);
    w.setFont(fw::DialogFace());
    w.ActivateOnShow = true;
}

fw::Label* MakeLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment align, fw::Color color)
{
    auto* label = new fw::Label(parent, QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    // Vertical centring is always added, so callers pass only the horizontal alignment.
    label->setAlignment(align | Qt::AlignVCenter);
    label->setTextColor(color);
    return label;
}

fw::PushButton* MakeOkButton(QWidget* parent, QRect geometry, std::function<void()> action)
{
    auto* ok = new fw::PushButton(parent, QStringLiteral("PBOk"));
    ok->setGeometry(geometry);
    ok->setDefault(true);
    ok->Action = std::move(action);
    return ok;
}

QString PixelsText(const QString& prefix, int32_t v)
{
    // For example, v = 42 gives prefix + "  42 pixels". A five-digit value is shown whole.
    return prefix + DuzudBasic::StrDD(4, v) + QStringLiteral(" pixels");
}

} // namespace MeasuringDialog

namespace {

// The magnifier draws anew at its next tick, when the main window exists.
void requestRedraw()
{
    if (MW* w = MW::Existing())
        w->RequestRedraw();
}

TPoint& marker(int k)
{
    // Point has two entries after Initialize and none after Release. An index beyond it raises the
    // nil-object failure rather than reading past the list.
    if (size_t(k) >= ModLoupe::Point.size())
        throw fw::NilObjectException("no measuring marker");
    // Initialize fills Point with null entries, so a marker that was never made also fails here.
    return fw::deref(ModLoupe::Point[size_t(k)], k == 0 ? "no origin marker" : "no extremity marker");
}

QString pointText(const QString& prefix, const TPt& p)
{
    // For example, (3, 250) gives prefix + "   3, 250 pixels".
    return prefix + DuzudBasic::StrDD(4, p.X) + QStringLiteral(",") + DuzudBasic::StrDD(4, p.Y) + QStringLiteral(" pixels");
}

} // namespace

MarkerDialog::Points MarkerDialog::ShowMarkedPoints()
{
    // Both markers are placed before the single redraw request.
    for (int k = 0; k <= 1; ++k) {
        TPoint& m = marker(k);
        m.UpdateShow();
        m.Place();
    }
    requestRedraw();
    const TPt& org = fw::deref(marker(0).P, "the origin is not set");
    const TPt& ext = fw::deref(marker(1).P, "the extremity is not set");
    LabelOrg()->setText(pointText(ModLoupe::LabelOrgText, org));
    LabelExt()->setText(pointText(ModLoupe::LabelExtText, ext));
    // The references point into the markers' own TPt objects. They stay valid as long as those
    // markers keep their points.
    return { org, ext };
}

void MarkerDialog::HideMarkers()
{
    marker(0).Hide();
    marker(1).Hide();
    requestRedraw();
}
