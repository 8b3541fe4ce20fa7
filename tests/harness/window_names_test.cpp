// The tests read a window's name as the desktop does, whichever way its client wrote it: Xlib writes
// WM_NAME in the way of the client's locale (Latin-1 where the locale exists, compound text for
// what Latin-1 cannot hold), beside the UTF-8 _NET_WM_NAME that the desktop reads first.
#include "support/Wait.h"
#include "support/X11Input.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
// (After GoogleTest, whose names Xlib's macros would take.)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct Property {
    const char* type;   // nullptr: the window has no such property
    const char* bytes;  // as the client wrote them; for COMPOUND_TEXT, the UTF-8 text that Xlib converts
};

struct Case {
    const char* what;
    Property netWmName;
    Property wmName;
    const char* name;  // UTF-8; nullptr: the window has no name
};

const Case kCases[] = {
    { "a client whose locale exists: Latin-1 in WM_NAME", { "UTF8_STRING", "L\xc3\xa4nge" }, { "STRING", "L\xe4nge" },
      "L\xc3\xa4nge" },
    { "a client without its locale: UTF-8 bytes in a WM_NAME said to be Latin-1",
      { "UTF8_STRING", "Wahl der Ma\xc3\x9f" "stab" }, { "STRING", "Wahl der Ma\xc3\x9f" "stab" },
      "Wahl der Ma\xc3\x9f" "stab" },
    { "_NET_WM_NAME over another WM_NAME", { "UTF8_STRING", "Donn\xc3\xa9" "es du parcours" }, { "STRING", "Path data" },
      "Donn\xc3\xa9" "es du parcours" },
    { "WM_NAME alone, Latin-1", { nullptr, nullptr }, { "STRING", "Choix d'\xe9" "chelle" },
      "Choix d'\xc3\xa9" "chelle" },
    { "WM_NAME alone, UTF-8", { nullptr, nullptr }, { "UTF8_STRING", "Pr\xc3\xa9" "f\xc3\xa9rences" },
      "Pr\xc3\xa9" "f\xc3\xa9rences" },
    { "WM_NAME alone, compound text", { nullptr, nullptr }, { "COMPOUND_TEXT", "\xc5\x81\xc3\xb3" "d\xc5\xba \xe2\x82\xac" },
      "\xc5\x81\xc3\xb3" "d\xc5\xba \xe2\x82\xac" },
    { "a _NET_WM_NAME that is not UTF-8 is not read", { "STRING", "Other" }, { "STRING", "Longueur" }, "Longueur" },
    { "no name", { nullptr, nullptr }, { nullptr, nullptr }, nullptr },
};

void setProperty(Display* d, Window w, const char* name, const Property& p)
{
    if (!p.type)
        return;
    if (std::strcmp(p.type, "COMPOUND_TEXT") == 0) {
        char* list[] = { const_cast<char*>(p.bytes) };
        XTextProperty text{};
        ASSERT_EQ(Xutf8TextListToTextProperty(d, list, 1, XCompoundTextStyle, &text), Success);
        ASSERT_EQ(text.encoding, XInternAtom(d, "COMPOUND_TEXT", False));
        // Escape sequences switch the character sets: the bytes are not the text's.
        ASSERT_NE(std::string(reinterpret_cast<const char*>(text.value), text.nitems), std::string(p.bytes));
        XSetTextProperty(d, w, &text, XInternAtom(d, name, False));
        XFree(text.value);
        return;
    }
    XChangeProperty(d, w, XInternAtom(d, name, False), XInternAtom(d, p.type, False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(p.bytes), int(std::strlen(p.bytes)));
}

} // namespace

TEST(WindowNames, AreReadAsTheDesktopReadsThem)
{
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
        setProperty(d, w, "_NET_WM_NAME", c.netWmName);
        setProperty(d, w, "WM_NAME", c.wmName);
        XSync(d, False);
        if (c.name) {
            EXPECT_EQ(testx::windowName(w).toStdString(), c.name);
            EXPECT_EQ(testx::findWindowByName(QString::fromUtf8(c.name)), w);
        } else {
            EXPECT_EQ(testx::windowName(w).toStdString(), "");
            EXPECT_NE(testx::findWindowByName(QString()), w);
        }
        XDestroyWindow(d, w);
        XSync(d, False);
    }
    XCloseDisplay(d);
}

// Qt names a window without a title after the application: a hidden window, or a splash screen
// (shown without a title bar), of that name is not the window titled so.
TEST(WindowNames, TheShownWindowOfTheTitleIsFoundBeforeAHiddenOneOrASplashScreen)
{
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const Property name{ "UTF8_STRING", "Vitrascope" };
    const Window hidden = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    setProperty(d, hidden, "_NET_WM_NAME", name);
    const Window splash = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    setProperty(d, splash, "_NET_WM_NAME", name);
    const Atom splashType = XInternAtom(d, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    XChangeProperty(d, splash, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&splashType), 1);
    XMapWindow(d, splash);
    const Window titled = XCreateSimpleWindow(d, DefaultRootWindow(d), 20, 20, 10, 10, 0, 0, 0);
    setProperty(d, titled, "_NET_WM_NAME", name);
    XSync(d, False);
    EXPECT_EQ(testx::findWindowByName(QStringLiteral("Vitrascope")), hidden) << "no shown window of that title yet";

    XMapWindow(d, titled);
    XSync(d, False);
    ASSERT_TRUE(testx::waitUntil([&] { return testx::isViewable(titled) && testx::isViewable(splash); }));
    EXPECT_EQ(testx::findWindowByName(QStringLiteral("Vitrascope")), titled);
    for (const Window w : { hidden, splash, titled })
        XDestroyWindow(d, w);
    XCloseDisplay(d);
}
