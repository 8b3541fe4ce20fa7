// Fixtures of the localisation tests: a fresh program state, and stand-ins for the windows that
// the program does not have yet, with the controls the text routines write into.
#pragma once
#include "app/MainMenuBar.h"
#include "framework/Window.h"
#include "localisation/Targets.h"
#include "support/ProgramState.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>
#include <memory>
#include <vector>

namespace testx {

class LocalisationTest : public ProgramTest {
protected:
    // The windows that the text routines write into once the program has them.
    static QSet<QString> windowsToCome() { return { "AboutDlg", "WaskForDoc" }; }

    // Stand-ins for the about box and the documentation prompt.
    class StandInWindows {
    public:
        StandInWindows()
        {
            add("AboutDlg", { label("STmailName"), label("STemailTo") });
            add("WaskForDoc", { label("LabelRac"), check("CBAskDoc"), check("CBDontAsk"), area("TARaccourcis"),
                                button("PBOk") });
        }
        ~StandInWindows() { LocalisedWindows::clearForTests(); }

        QString caption(const char* window, const char* control) const
        {
            return Localisation::Read(Localisation::Control(window, control)).value_or("(no window)");
        }
        void setCaption(const char* window, const char* control, const QString& text)
        {
            Localisation::Write(Localisation::Control(window, control), text);
        }

    private:
        using Maker = std::function<QWidget*(QWidget*)>;
        static Maker named(std::function<QWidget*(QWidget*)> make, const char* name)
        {
            return [=](QWidget* parent) {
                QWidget* w = make(parent);
                w->setObjectName(QString::fromLatin1(name));
                return w;
            };
        }
        static Maker label(const char* n) { return named([](QWidget* p) { return new QLabel(p); }, n); }
        static Maker check(const char* n) { return named([](QWidget* p) { return new QCheckBox(p); }, n); }
        static Maker button(const char* n) { return named([](QWidget* p) { return new QPushButton(p); }, n); }
        static Maker area(const char* n) { return named([](QWidget* p) { return new QTextEdit(p); }, n); }

        void add(const char* name, std::initializer_list<Maker> controls)
        {
            auto w = std::make_unique<fw::Window>();
            w->setObjectName(QString::fromLatin1(name));
            for (const Maker& make : controls)
                make(w.get());
            LocalisedWindows::setForTests(name, w.get());
            windows_.push_back(std::move(w));
        }
        std::vector<std::unique_ptr<fw::Window>> windows_;
    };
};

} // namespace testx
