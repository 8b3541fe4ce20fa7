// The controls that the program's windows hold, each found by its name (QObject::objectName).
#pragma once
#include "framework/Color.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace fw {

// Sets a control's height; its top-left corner and its width stay.
inline void SetControlHeight(QWidget* control, int height) { control->resize(control->width(), height); }

// A canvas shows its backdrop picture, then runs its Paint handler with the control's graphics.
class Canvas : public QWidget {
    Q_OBJECT
public:
    Canvas(QWidget* parent, const QString& name);

    PicturePtr Backdrop;
    std::function<void(Graphics&)> Paint;

    void Invalidate() { update(); }

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A label. Its mouse handlers run under the exception guard; MouseDown answers whether the label
// takes the click (false passes it on to the window below, as a label without the handler does).
class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& name);
    QString Text() const { return text(); }
    void setText(const QString& t) { QLabel::setText(t); }
    void setTextColor(Color c);
    // Redraws the label at once, without waiting for the event loop.
    void Refresh() { repaint(); }

    std::function<bool(int x, int y)> MouseDown;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

// A push button; Action runs under the exception guard when it is pressed. The window's default
// button (setDefault) is the one that Return presses, its cancel button the one that Esc presses.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    PushButton(QWidget* parent, const QString& name);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    std::function<void()> Action;
    bool Cancel = false;
};

// A one-line text field. TextChange runs under the exception guard whenever the text changes,
// typed or written by the program; a write that leaves the text as it was is no change.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    TextField(QWidget* parent, const QString& name);
    QString Text() const { return text(); }
    void setText(const QString& t) { QLineEdit::setText(t); }
    std::function<void()> TextChange;
};

class TextArea : public QTextEdit {
    Q_OBJECT
public:
    TextArea(QWidget* parent, const QString& name);
    QString Text() const { return toPlainText(); }
    void setText(const QString& t) { setPlainText(t); }
    // The colours of the area's ground and of its text.
    void setBackColor(Color c);
    void setTextColor(Color c);
    // The selection, in characters from the start of the text (the clipboard's Copy takes it).
    void setSelStart(int start);
    void setSelLength(int length);
};

// A list box of one column; rows are plain texts.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    ListBox(QWidget* parent, const QString& name);
    // Appends a row at the end.
    void AddRow(const QString& text);
    int ListCount() const { return count(); }
    // The text of a row; the out-of-bounds failure for a row that does not exist.
    QString Cell(int row) const;
};

// A progress bar from 0 to Maximum. Value keeps any value it is given; the bar shows it within
// 0 to Maximum (a value above the maximum shows a full bar).
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    ProgressBar(QWidget* parent, const QString& name);
    int Maximum() const { return maximum(); }
    void setMaximum(int maximum);
    int Value() const { return value_; }
    void setValue(int value);
    // Redraws the bar at once, without waiting for the event loop.
    void Refresh() { repaint(); }

private:
    int value_ = 0;
};

// A timer with a period in milliseconds, a mode (0 off, 1 single, 2 repeating) and Enabled.
// Its Action handler runs under the exception guard.
class Timer : public QObject {
    Q_OBJECT
public:
    enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };
    Timer(QObject* parent, const QString& name);

    int Period() const { return period_; }
    void setPeriod(int ms);
    int mode() const { return mode_; }
    void setMode(int mode);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);

    std::function<void()> Action;

private:
    void apply();
    QTimer timer_;
    int period_ = 1000;
    int mode_ = ModeMultiple;
    bool enabled_ = true;
};

} // namespace fw
