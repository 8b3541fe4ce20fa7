// Controls in which the user makes a choice: check boxes, radio buttons (grouped by the group box
// that holds them), group boxes and pop-up menus. Each is found by its name. Their handlers run
// under the exception guard, and only for what the user does: a value set by the program raises
// nothing.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <functional>

namespace fw {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, const QString& name);
    bool Value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    // The user toggled the box.
    std::function<void()> Action;
};

// Radio buttons of one parent form a group: the user turning one on turns the others off. The
// program may turn every one of them off.
class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    RadioButton(QWidget* parent, const QString& name);
    bool Value() const { return isChecked(); }
    void setValue(bool on);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    std::function<void()> Action;
};

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    GroupBox(QWidget* parent, const QString& name);
    QString Caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }
};

class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    PopupMenu(QWidget* parent, const QString& name);
    void DeleteAllRows() { clear(); }
    void AddRow(const QString& text) { addItem(text); }
    int ListCount() const { return count(); }
    // The selected row, -1 for none.
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int row) { setCurrentIndex(row); }
    // The user picked a row (not raised when the program fills the rows or selects one).
    std::function<void()> Change;
};

} // namespace fw
