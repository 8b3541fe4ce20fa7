#include "framework/ChoiceControls.h"

#include "framework/Guard.h"

namespace fw {

CheckBox::CheckBox(QWidget* parent, const QString& name)
    : QCheckBox(parent)
{
    setObjectName(name);
    QObject::connect(this, &QAbstractButton::clicked, this, [this] {
        if (Action)
            guard([this] { Action(); });
    });
}

RadioButton::RadioButton(QWidget* parent, const QString& name)
    : QRadioButton(parent)
{
    setObjectName(name);
    QObject::connect(this, &QAbstractButton::clicked, this, [this] {
        if (Action)
            guard([this] { Action(); });
    });
}

void RadioButton::setValue(bool on)
{
    // The button that is on in an exclusive group refuses to be turned off: the group is set
    // aside for that moment.
    if (!on && isChecked() && autoExclusive()) {
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
        return;
    }
    setChecked(on);
}

GroupBox::GroupBox(QWidget* parent, const QString& name)
    : QGroupBox(parent)
{
    setObjectName(name);
}

PopupMenu::PopupMenu(QWidget* parent, const QString& name)
    : QComboBox(parent)
{
    setObjectName(name);
    QObject::connect(this, &QComboBox::activated, this, [this] {
        if (Change)
            guard([this] { Change(); });
    });
}

} // namespace fw
