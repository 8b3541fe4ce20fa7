#include "framework/ColorPicker.h"

#include <QColorDialog>

namespace fw {

bool SelectColor(Color& c, const QString& prompt, QWidget* parent)
{
    // Qt's own picker, the same on every desktop; above the program's floating windows.
    QColorDialog picker(toQColor(c), parent);
    picker.setObjectName(QStringLiteral("ColorPicker"));
    picker.setOption(QColorDialog::DontUseNativeDialog);
    picker.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!prompt.isEmpty())
        picker.setWindowTitle(prompt);
    if (picker.exec() != QDialog::Accepted)
        return false;
    c = fromQRgb(picker.selectedColor().rgb());
    return true;
}

} // namespace fw
