/*
 * Each control sets its object name and connects Qt's signals or event overrides to its
 * std::function handlers, which it runs only when set and always through guard, so a failure
 * thrown by a handler does not escape into Qt's event dispatch. Canvas draws its backdrop and then
 * its Paint handler. ProgressBar keeps the value it was given apart from what it shows. Timer
 * rebuilds its QTimer in apply after every setter.
 */
#include "framework/Controls.h"

#include "framework/Exceptions.h"
#include "framework/Guard.h"

#include <QMouseEvent>
#include <QPaintEvent>

namespace fw {

Canvas::Canvas(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    // Qt does not erase the canvas before paintEvent; only the backdrop and the Paint handler draw
    // on it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (Backdrop)
        p.drawImage(0, 0, Backdrop->image());
    if (Paint) {
        // The Graphics works on the event's painter, so it neither opens nor ends a painter of its
        // own.
        Graphics g(&p, width(), height());
        guard([&] { Paint(g); });
    }
}

ListBox::ListBox(QWidget* parent, const QString& name)
    : QListWidget(parent)
{
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListBox::AddRow(const QString& text) { addItem(text); }

QString ListBox::Cell(int row) const
{
    // item() gives null past the last row, and a negative row is refused before it is asked; with
    // 3 rows, row 3 throws "no row 3".
    const QListWidgetItem* it = row >= 0 ? item(row) : nullptr;
    if (!it)
        throw OutOfBoundsException("no row " + std::to_string(row));
    return it->text();
}

Label::Label(QWidget* parent, const QString& name)
    : QLabel(parent)
{
    setObjectName(name);
}

void Label::setTextColor(Color c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, toQColor(c));
    setPalette(pal);
}

void Label::mousePressEvent(QMouseEvent* e)
{
    // taken stays false when MouseDown throws and guard catches it, so the click then passes on.
    bool taken = false;
    if (MouseDown) {
        const QPoint at = e->position().toPoint();
        guard([&] { taken = MouseDown(at.x(), at.y()); });
    }
    if (taken)
        e->accept();
    else
        QLabel::mousePressEvent(e);
}

void Label::enterEvent(QEnterEvent* e)
{
    QLabel::enterEvent(e);
    if (MouseEnter)
        guard([this] { MouseEnter(); });
}

void Label::leaveEvent(QEvent* e)
{
    QLabel::leaveEvent(e);
    if (MouseExit)
        guard([this] { MouseExit(); });
}

ProgressBar::ProgressBar(QWidget* parent, const QString& name)
    : QProgressBar(parent)
{
    setObjectName(name);
    setTextVisible(false);
    QProgressBar::setRange(0, 100);
    QProgressBar::setValue(0);
}

void ProgressBar::setMaximum(int maximum)
{
    // A negative maximum becomes 0. The kept value is re-clamped to the new range: value 150 shows
    // 100 when the maximum is 100 and 150 when it is raised to 200.
    QProgressBar::setRange(0, qMax(maximum, 0));
    setValue(value_);
}

void ProgressBar::setValue(int value)
{
    value_ = value;
    QProgressBar::setValue(qBound(0, value, maximum()));
}

PushButton::PushButton(QWidget* parent, const QString& name)
    : QPushButton(parent)
{
    setObjectName(name);
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        if (Action)
            guard([this] { Action(); });
    });
}

TextField::TextField(QWidget* parent, const QString& name)
    : QLineEdit(parent)
{
    setObjectName(name);
    // textChanged fires for setText as well as for typing.
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (TextChange)
            guard([this] { TextChange(); });
    });
}

TextArea::TextArea(QWidget* parent, const QString& name)
    : QTextEdit(parent)
{
    setObjectName(name);
}

void TextArea::setBackColor(Color c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, toQColor(c));
    setPalette(pal);
}

void TextArea::setTextColor(Color c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, toQColor(c));
    setPalette(pal);
}

void TextArea::setSelStart(int start)
{
    QTextCursor c = textCursor();
    // The start is clamped to the text's length; moving without KeepAnchor collapses any selection
    // there.
    c.setPosition(qBound(0, start, int(toPlainText().size())));
    setTextCursor(c);
}

void TextArea::setSelLength(int length)
{
    QTextCursor c = textCursor();
    // A selection made backwards has its anchor after its position, so the smaller of the two is
    // the start. With start 4 and length 10 in a 9-character text, the selection is 4 to 9.
    const int start = qMin(c.anchor(), c.position());
    c.setPosition(start);
    c.setPosition(qBound(0, start + qMax(length, 0), int(toPlainText().size())), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

Timer::Timer(QObject* parent, const QString& name)
    : QObject(parent)
{
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        // The timer is stopped and the mode cleared before Action runs, so Action can start it
        // again by setting the mode.
        if (mode_ == ModeSingle) {
            timer_.stop();
            mode_ = ModeOff;
        }
        if (Action)
            guard([this] { Action(); });
    });
}

void Timer::setPeriod(int ms)
{
    period_ = qMax(ms, 1);
    apply();
}

void Timer::setMode(int mode)
{
    mode_ = mode;
    apply();
}

void Timer::setEnabled(bool on)
{
    enabled_ = on;
    apply();
}

void Timer::apply()
{
    if (enabled_ && mode_ != ModeOff) {
        // The QTimer always repeats; single mode comes from the stop in the timeout handler.
        // start() restarts the count from now.
        timer_.setSingleShot(false);
        timer_.start(period_);
    } else {
        timer_.stop();
    }
}

} // namespace fw
