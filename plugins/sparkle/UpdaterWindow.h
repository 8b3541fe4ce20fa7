// The framework's own window: one non-modal window per updater that shows, in plain text, the
// check under way, the update found, that there is none, or why the check failed.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sparkle {

class UpdaterWindow : public QWidget {
public:
    enum class State { Checking, Found, UpToDate, Error };

    explicit UpdaterWindow(const QString& applicationName);

    // Cancel while checking (its button, or the window closed).
    std::function<void()> onCancel;
    // The button of the update found.
    std::function<void()> onOpenPage;

    void showChecking();
    void showFound(const QString& displayVersion, const QString& ownVersion, const QString& title, bool hasPage);
    void showUpToDate(const QString& ownVersion);
    void showError(const QString& why);
    // Shows the window above the others and gives it the focus.
    void bringForward();

    State state() const { return state_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Sets the state's texts and buttons, then sizes the window once: a shown window asked for a
    // passing size moves its buttons twice, and the window manager may apply the two long apart.
    void present(State state, const QString& heading, const QString& message, bool withPage = false);
    // The window's height made to fit its texts.
    void fit();

    QString application_;
    State state_ = State::Checking;
    QLabel* heading_;
    QLabel* message_;
    QProgressBar* progress_;
    QPushButton* page_;
    QPushButton* close_;
};

} // namespace sparkle
