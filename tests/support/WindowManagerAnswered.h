// The window manager has answered all that the program asked of it so far, and the program has
// heard the answers. A window that the X server and Qt agree on may still wait for the answer to a
// later request (a size that a busy window manager has not given yet, while an older notice of the
// window's place and size has just reached Qt); after this, agreement is the window's settled state.
#pragma once

class QWidget;

namespace testx {

// Asks the window manager a question through Qt's own connection, after all that the program has
// asked through it, and waits for the answer; then marks the window through the same connection
// and waits until Qt has handled the mark, and with it every notice that came before. False when
// the window manager or Qt did not get there within the time.
bool windowManagerAnswered(const QWidget& window, int timeoutMs = 5000);

} // namespace testx
