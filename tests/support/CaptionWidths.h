// Whether the captions of a window are readable whole at the window's designed size: each text of a
// label, push button, check box, radio button, group box or pop-up menu item against the room its
// control gives it, measured with the control's own font.
#pragma once
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace testx {

struct CaptionFit {
    QString control, text;
    int needs = 0, has = 0;  // width in pixels
};

// Every caption of the window, with the width it needs and the width its control gives it.
inline std::vector<CaptionFit> captionWidths(QWidget& window)
{
    std::vector<CaptionFit> fits;
    auto add = [&](QWidget* c, const QString& text, int needs, int has) {
        if (!text.isEmpty())
            fits.push_back({ c->objectName(), text, needs, has });
    };
    for (QWidget* c : window.findChildren<QWidget*>()) {
        const QFontMetrics fm(c->font());
        QStyle* style = c->style();
        if (auto* label = qobject_cast<QLabel*>(c)) {
            if (label->wordWrap())
                continue;
            const int room = label->contentsRect().width() - 2 * label->margin();
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            for (const QString& line : lines)
                add(c, line, fm.horizontalAdvance(line), room);
            // The lines' height against the label's.
            if (lines.size() > 1)
                add(c, QStringLiteral("(%1 lines)").arg(lines.size()), fm.lineSpacing() * int(lines.size()),
                    label->contentsRect().height());
        } else if (auto* check = qobject_cast<QCheckBox*>(c)) {
            const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c)
                + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
            add(c, check->text(), indicator + fm.horizontalAdvance(check->text()), check->width());
        } else if (auto* radio = qobject_cast<QRadioButton*>(c)) {
            const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, c)
                + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, c);
            add(c, radio->text(), indicator + fm.horizontalAdvance(radio->text()), radio->width());
        } else if (auto* button = qobject_cast<QPushButton*>(c)) {
            const int frame = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, c)
                + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, c);
            add(c, button->text(), frame + fm.horizontalAdvance(button->text()), button->width());
        } else if (auto* group = qobject_cast<QGroupBox*>(c)) {
            add(c, group->title(), fm.horizontalAdvance(group->title()) + 2 * fm.averageCharWidth(), group->width());
        } else if (auto* popup = qobject_cast<QComboBox*>(c)) {
            const int arrow = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, c) + 8;
            for (int i = 0; i < popup->count(); ++i)
                add(c, popup->itemText(i), arrow + fm.horizontalAdvance(popup->itemText(i)), popup->width());
        }
    }
    return fits;
}

} // namespace testx
