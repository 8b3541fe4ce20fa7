/*
 * Builds and drives the updater's top-level window. The constructor lays out a heading, a wrapping
 * message, a busy bar and two buttons. Each show method composes its texts and hands them to
 * present, which sets the state, the texts and which parts are visible with the layout held off,
 * then sizes the window to its text and brings it forward. The owner reacts through two callbacks:
 * onOpenPage from the page button, and onCancel whenever the window closes while the state is
 * Checking, whether by the Cancel button or the window's own close.
 */
#include "UpdaterWindow.h"

#include "FeedRules.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sparkle {

// In front of other programs' windows, as the program's dialogs are: the program keeps its markers
// between them and it.
UpdaterWindow::UpdaterWindow(const QString& applicationName)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint)
    , application_(plainLine(applicationName, 60))
{
    setObjectName(QStringLiteral("SparkleUpdaterWindow"));
    setWindowTitle(QStringLiteral("Software Update"));
    // Closing this window does not count toward quitting the application, even when it is the last
    // window left.
    setAttribute(Qt::WA_QuitOnClose, false);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("Heading"));
    heading_->setTextFormat(Qt::PlainText);
    // The heading: bold, a fifth larger than the window's text, in the unit that text is sized in
    // (the program sizes its face in pixels).
    QFont bold = heading_->font();
    bold.setBold(true);
    // A font sized in pixels reports its point size as -1, and the reverse, so whichever is
    // positive is scaled: 15 px becomes 18 px, and 10 pt becomes 12 pt.
    if (bold.pixelSize() > 0)
        bold.setPixelSize(qRound(bold.pixelSize() * 1.2));
    else if (bold.pointSizeF() > 0)
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading_->setFont(bold);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    progress_ = new QProgressBar(this);
    // A range of 0 to 0 makes the bar a busy indicator with no percentage; present shows it only
    // while checking.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);

    page_ = new QPushButton(QStringLiteral("Visit the Download Page"), this);
    page_->setObjectName(QStringLiteral("OpenPage"));
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("Close"));
    close_->setDefault(true);
    connect(page_, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so an unset callback leaves the click doing
        // nothing.
        if (onOpenPage)
            onOpenPage();
    });
    // Goes through close(), so closeEvent runs and a click during the check also reaches onCancel.
    connect(close_, &QPushButton::clicked, this, [this] { close(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(page_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(heading_);
    layout->addWidget(message_);
    layout->addWidget(progress_);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(440);
    setMaximumWidth(640);
}

void UpdaterWindow::present(State state, const QString& heading, const QString& message, bool withPage)
{
    // The layout waits for every change: a part shown alone would resize the window at once.
    layout()->setEnabled(false);
    state_ = state;
    heading_->setText(heading);
    message_->setText(message);
    // An empty message hides its label, so the checking window has no blank gap between heading
    // and bar.
    message_->setVisible(!message.isEmpty());
    progress_->setVisible(state == State::Checking);
    close_->setText(state == State::Checking ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    page_->setVisible(withPage);
    layout()->setEnabled(true);
    fit();
    bringForward();
}

void UpdaterWindow::showChecking()
{
    present(State::Checking, QStringLiteral("Checking for updates\u2026"), QString());
}

void UpdaterWindow::showFound(const QString& displayVersion, const QString& ownVersion, const QString& title,
                              bool hasPage)
{
    QString message = QStringLiteral("%1 %2 is available; you have %3.")
                          .arg(application_, plainLine(displayVersion, 60), plainLine(ownVersion, 60));
    if (!title.trimmed().isEmpty())
        message += QStringLiteral("\n\n") + plainLine(title, 300);
    message += QStringLiteral("\n\nDownload it from its page and install it with your system's usual tools.");
    present(State::Found, QStringLiteral("A new version of %1 is available.").arg(application_), message, hasPage);
    // Focus goes to the page button only when present has made it visible.
    if (hasPage)
        page_->setFocus();
}

void UpdaterWindow::showUpToDate(const QString& ownVersion)
{
    present(State::UpToDate, QStringLiteral("You're up to date."),
            QStringLiteral("%1 %2 is the newest version available.").arg(application_, plainLine(ownVersion, 60)));
}

void UpdaterWindow::showError(const QString& why)
{
    present(State::Error, QStringLiteral("The update check failed."),
            QStringLiteral("The update information could not be read. Please try again later.\n\n")
                + plainLine(why, 400));
}

void UpdaterWindow::fit()
{
    layout()->activate();
    // heightForWidth gives -1 when the layout's height does not depend on its width, and then the
    // size hint's height is used; the width is kept and only the height follows the text.
    resize(width(), heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());
}

void UpdaterWindow::bringForward()
{
    show();
    raise();
    activateWindow();
}

void UpdaterWindow::closeEvent(QCloseEvent* e)
{
    // The close always goes ahead; onCancel runs only while checking and only when set, so closing
    // after a result only hides the window.
    e->accept();
    if (state_ == State::Checking && onCancel)
        onCancel();
}

} // namespace sparkle
