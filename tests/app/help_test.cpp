// The help documents (built from their sources, shipped in the resources folder and opened with the
// desktop's viewer, or their web copy) and the file-error messages, in each language.
#include "app/App.h"
#include "framework/FolderItem.h"
#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "localisation/Site.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/MW.h"
#include "support/MessageBoxes.h"
#include "support/Openers.h"
#include "support/ProgramState.h"
#include "support/QtPrinters.h"
#include "support/RealProgram.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

using testx::ProgramTest;

namespace {

const char* const kWords[] = { "English", "French", "German" };

QString documentsFolder() { return QDir(testx::resourcesFolder()).filePath("Documentation Mac"); }

// The help command's message when it cannot open the document, in each language.
const char* const kMessages[] = {
    "Unable to find file MacHelpVitrascopeEnglish.pdf.\nTry to locate the file on the web.",
    "Impossible de trouver le fichier MacHelpVitrascopeFrench.pdf.\nEssai pour localiser le fichier sur le web.",
    "Datei nicht gefundenMacHelpVitrascopeGerman.pdf.\nVersuch, um die Datei auf dem Web.",
};

QString webCopy(int32_t langage)
{
    return Site::Address + "/Contents/Vitrascope/MacHelpVitrascope" + kWords[langage] + ".pdf";
}

// The desktop's log of what it was asked to open, emptied before the real program starts.
void emptyDesktopLog()
{
    const QString log = qEnvironmentVariable("VITRASCOPE_TEST_OPENED");
    ASSERT_FALSE(log.isEmpty()) << "run under tests/support/with-x";
    QFile::remove(log);
}

// The pages of a PDF file.
int pageCount(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type/Page\n"));
}

} // namespace

TEST(HelpDocuments, AreBuiltForEachLanguageAsPdfFilesOfSeveralPages)
{
    for (const char* word : kWords) {
        QFile pdf(documentsFolder() + "/MacHelpVitrascope" + word + ".pdf");
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pdf.fileName().toStdString();
        const QByteArray content = pdf.readAll();
        EXPECT_TRUE(content.startsWith("%PDF-")) << word;
        EXPECT_GE(pageCount(content), 3) << word;
    }
}

TEST(HelpDocuments, AreInstalledBesideThePictures)
{
    // The build folder holds the program's folder "Vitrascope" with its resources.
    QDir build(testx::resourcesFolder());
    ASSERT_TRUE(build.cd("../.."));
    QTemporaryDir prefix;
    QProcess install;
    install.start("cmake", { "--install", build.path(), "--prefix", prefix.path() });
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    for (const char* word : kWords)
        EXPECT_TRUE(QFile::exists(prefix.filePath(QStringLiteral("Resources/Documentation Mac/MacHelpVitrascope%1.pdf")
                                                      .arg(QString::fromLatin1(word)))))
            << word;
    EXPECT_TRUE(QFile::exists(prefix.filePath("Resources/Icon120.jpg")));
    EXPECT_TRUE(QFile::exists(prefix.filePath("bin/vitrascope")));
}

TEST_F(ProgramTest, TheHelpDocumentOfTheLanguageOpensInTheViewer)
{
    for (int32_t langage = 0; langage < 3; ++langage) {
        localise(langage);
        testx::MessageBoxes boxes;
        app().DoHelp();
        const QString expected = documentsFolder() + "/MacHelpVitrascope" + kWords[langage] + ".pdf";
        EXPECT_EQ(openers().documents().value(langage), expected);
        EXPECT_TRUE(QFile::exists(expected));
        EXPECT_TRUE(boxes.seen().isEmpty());
    }
    EXPECT_TRUE(openers().urls().isEmpty());
}

TEST_F(ProgramTest, WithoutItsDocumentHelpSaysSoAndOpensTheWebCopy)
{
    QTemporaryDir emptyResources;
    QTemporaryDir folderInItsPlace;
    QDir(folderInItsPlace.path()).mkpath("Documentation Mac/MacHelpVitrascopeEnglish.pdf");
    QDir(folderInItsPlace.path()).mkpath("Documentation Mac/MacHelpVitrascopeFrench.pdf");
    QDir(folderInItsPlace.path()).mkpath("Documentation Mac/MacHelpVitrascopeGerman.pdf");
    // Missing; a folder of its name; there but refused by the desktop.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        BundlePictures::setResourcesFolderForTests(way == 0   ? emptyResources.path()
                                                   : way == 1 ? folderInItsPlace.path()
                                                              : testx::resourcesFolder());
        openers().refuseDocuments(way == 2);
        for (int32_t langage = 0; langage < 3; ++langage) {
            localise(langage);
            const int urlsBefore = int(openers().urls().size());
            // The web copy opens once the message is closed.
            testx::MessageBoxes boxes([&] { return QString::number(openers().urls().size()); });
            app().DoHelp();
            ASSERT_EQ(boxes.seen().size(), 1);
            EXPECT_EQ(boxes.seen()[0].text, QString::fromUtf8(kMessages[langage]));
            EXPECT_EQ(boxes.seen()[0].probed, QString::number(urlsBefore)) << "the web copy went before the message was closed";
            ASSERT_EQ(openers().urls().size(), urlsBefore + 1);
            EXPECT_EQ(openers().urls().last(), webCopy(langage));
        }
    }
    EXPECT_EQ(openers().documents().size(), 3) << "only the document that is there is handed to the desktop";
}

// With the desktop's own opener, which finds no viewer for PDF files: the opener takes the document
// and fails a moment later, and the program then says so in the language in force and hands the
// web copy over once the message is closed.
TEST_F(ProgramTest, WhenTheDesktopFindsNoViewerHelpSaysSoAndHandsOverTheWebCopy)
{
    ASSERT_FALSE(qEnvironmentVariable("VITRASCOPE_TEST_OPENED").isEmpty()) << "run under tests/support/with-x";
    openers().handToTheDesktop();
    testx::DesktopOpenerFails noViewer("Documentation Mac/");
    for (int32_t langage = 0; langage < 3; ++langage) {
        SCOPED_TRACE(langage);
        localise(langage);
        const QString document = documentsFolder() + "/MacHelpVitrascope" + kWords[langage] + ".pdf";
        const qsizetype before = testx::desktopOpened().size();
        testx::MessageBoxes boxes([&] { return testx::desktopOpened().mid(before); });
        app().DoHelp();
        ASSERT_TRUE(testx::waitUntil([&] { return !boxes.seen().isEmpty(); }, 10000)) << "no message";
        EXPECT_EQ(boxes.texts(), QStringList(QString::fromUtf8(kMessages[langage])));
        ASSERT_TRUE(testx::waitUntil([&] { return testx::desktopOpened().mid(before).contains(webCopy(langage)); }, 10000));
        EXPECT_EQ(testx::desktopOpened().mid(before), document + "\n" + webCopy(langage) + "\n");
        EXPECT_EQ(boxes.seen()[0].probed, document + "\n") << "the web copy went before the message was closed";
        EXPECT_EQ(boxes.seen().size(), 1);
    }
}

// A generic desktop's xdg-open waits for the viewer or browser that it started and ends as it does,
// maybe long after it showed the document: only a failure soon after the opener started says that
// nothing was opened. The stand-in of xdg-open runs on until the test ends it, at once, 3 seconds
// after its start (as xdg-open on a loaded machine that finds no program), or once that time (made
// short here) has passed, with a failure, killed or with success. For the guide and for an address
// alike, only a failure in time brings the message (then the guide's web copy).
TEST_F(ProgramTest, OnlyAnOpenerThatFailsSoonAfterItStartedBringsTheMessage)
{
    using Ending = testx::DesktopOpenerHeld::Ending;
    const int shortTimeMs = 200;
    // The time in which a failure counts (0: the program's own), and how long after the opener's
    // start it ends.
    struct Case { int windowMs; int endsAfterMs; Ending ending; bool message; };
    const Case cases[] = {
        { 0, 0, Ending::Failure, true },     { 0, 0, Ending::Killed, true },     { 0, 0, Ending::Success, false },
        { 0, 3000, Ending::Failure, true },
        { shortTimeMs, shortTimeMs, Ending::Failure, false }, { shortTimeMs, shortTimeMs, Ending::Killed, false },
        { shortTimeMs, shortTimeMs, Ending::Success, false },
    };
    const char* const unableToOpenAddress[] = { "Unable to open the address:\n", "Impossible d'ouvrir l'adresse\u00A0:\n",
                                                "Die Adresse kann nicht geöffnet werden:\n" };
    struct Target {
        const char* name;
        const char* held;
        std::function<void()> open;
        std::function<QString(int32_t)> opened, message, afterTheMessage;
    };
    const Target targets[] = {
        { "the guide", "Documentation Mac/", [&] { app().DoHelp(); },
          [](int32_t l) { return documentsFolder() + "/MacHelpVitrascope" + kWords[l] + ".pdf\n"; },
          [](int32_t l) { return QString::fromUtf8(kMessages[l]); }, [](int32_t l) { return webCopy(l) + "\n"; } },
        { "the products page", "/Products", [&] { EXPECT_TRUE(app().invokeHandler(QStringLiteral("MenuHome"))); },
          [](int32_t l) { return Site::Address + "/Contents/Products" + kWords[l] + ".html\n"; },
          [&](int32_t l) {
              return QString::fromUtf8(unableToOpenAddress[l]) + Site::Address + "/Contents/Products" + kWords[l] + ".html";
          },
          [](int32_t) { return QString(); } },
    };
    ASSERT_FALSE(qEnvironmentVariable("VITRASCOPE_TEST_OPENED").isEmpty()) << "run under tests/support/with-x";
    openers().handToTheDesktop();
    struct Restore {
        ~Restore() { fw::System::setOpenerFailureWindowForTests(0); }
    } restore;
    int n = 0;
    for (const Target& target : targets) {
        for (const Case& c : cases) {
            const char* const endings[] = { "with success", "with a failure", "killed" };
            SCOPED_TRACE(std::string(target.name) + ", ended " + std::to_string(c.endsAfterMs) + " ms after its start "
                         + endings[int(c.ending)]
                         + (c.windowMs > 0 ? ", failures counting for " + std::to_string(c.windowMs) + " ms" : std::string()));
            const int32_t langage = n++ % 3;
            localise(langage);
            fw::System::setOpenerFailureWindowForTests(c.windowMs);
            testx::DesktopOpenerHeld held(QString::fromLatin1(target.held));
            testx::MessageBoxes boxes;
            const qsizetype before = testx::desktopOpened().size();
            target.open();
            ASSERT_TRUE(testx::waitUntil([&] { return testx::desktopOpened().mid(before) == target.opened(langage); }, 10000))
                << "not handed to the desktop: " << testx::desktopOpened().mid(before).toStdString();
            if (c.endsAfterMs > 0) {
                // The opener was started before it wrote the target down.
                QElapsedTimer since;
                since.start();
                ASSERT_TRUE(testx::waitUntil([&] { return since.elapsed() > c.endsAfterMs; }, c.endsAfterMs + 10000));
            }
            ASSERT_TRUE(held.end(c.ending)) << "the opener does not wait";
            // Its answer taken (and whatever followed it ended too).
            ASSERT_TRUE(testx::waitUntil([] { return fw::System::openersRunning() == 0; }, 10000));
            EXPECT_EQ(boxes.texts(), c.message ? QStringList(target.message(langage)) : QStringList());
            EXPECT_EQ(testx::desktopOpened().mid(before), target.opened(langage) + (c.message ? target.afterTheMessage(langage) : QString()));
        }
    }
}

TEST_F(ProgramTest, AnIndexWithoutALanguageLooksForTheBareName)
{
    localise(1);
    localise(5);
    testx::MessageBoxes boxes;
    app().DoHelp();
    ASSERT_EQ(boxes.seen().size(), 1);
    EXPECT_TRUE(boxes.seen()[0].text.startsWith("Impossible de trouver le fichier MacHelp.\n"));
    EXPECT_EQ(openers().urls().value(0), Site::Address + "/Contents/Vitrascope/MacHelp");
    EXPECT_TRUE(openers().documents().isEmpty());
}

TEST_F(ProgramTest, F1OpensTheHelpDocument)
{
    localise(1);
    MW& w = MW::Instance();
    ASSERT_TRUE(testx::placeWindow(w, 700, 120, w.Width(), 346));
    ASSERT_TRUE(testx::focusWindow(w));
    testx::pressShortcut("F1");
    EXPECT_TRUE(testx::waitUntil([&] { return !openers().documents().isEmpty(); }));
    EXPECT_EQ(openers().documents().value(0), documentsFolder() + "/MacHelpVitrascopeFrench.pdf");
}

TEST_F(ProgramTest, FileErrorMessagesByCodeInEachLanguage)
{
    struct Language { int32_t index; const char* title; const char* texts[6]; const char* unknown; };
    const Language languages[] = {
        { 0, "Warning !",
          { "Destination does not exist.", "File not found.", "Access denied.", "Out of memory.", "File in use.",
            "Invalid name or file already exist." },
          "Error Read/Write. file: MacPrefsVitrascope.txt\nUnknown error I/O  (%1)." },
        { 1, "Attention !",
          { "La destination n'existe pas.", "Fichier introuvable.", "Accès non autorisé.", "Mémoire insuffisante.",
            "Fichier en cours d'utilisation.", "Nom incorrect ou le fichier existe déjà." },
          "Erreur Lecture/Ecriture. Fichier: MacPrefsVitrascope.txt\nErreur inconnue E/S  (%1)." },
        { 2, "Warnung !",
          { "Das Ziel ist nicht vorhanden.", "Datei nicht gefunden.", "Zugriff verweigert.", "Nicht genügend Speicher.",
            "Datei wird verwendet.", "Ungültiger Name oder die Datei bereits vorhanden." },
          "Fehler Lesen/Schreiben. Datei: MacPrefsVitrascope.txt\nUnbekannter Fehler I / O (%1)." },
    };
    QTemporaryDir dir;
    const fw::FolderItem file(dir.filePath("MacPrefsVitrascope.txt"));
    for (const Language& l : languages) {
        SCOPED_TRACE(l.index);
        localise(l.index);
        QStringList expected;
        testx::MessageBoxes boxes;
        for (int code = 100; code <= 105; ++code) {
            app().TrouveFileErreur(file, code);
            expected << "MacPrefsVitrascope.txt\n" + QString::fromUtf8(l.texts[code - 100]);
        }
        for (int code : { 43, 0, -1, 106, 99, INT_MAX }) {
            app().TrouveFileErreur(file, code);
            expected << QString::fromUtf8(l.unknown).arg(code);
        }
        EXPECT_EQ(boxes.texts(), expected);
        for (const testx::MessageBoxes::Box& b : boxes.seen()) {
            EXPECT_EQ(b.title, QString::fromUtf8(l.title));
            EXPECT_EQ(b.icon, QMessageBox::Warning);
        }
    }
}

TEST_F(ProgramTest, AFileErrorIsReportedUnlessItsCodeIsZeroOrAllowed)
{
    localise(0);
    QTemporaryDir dir;
    fw::FolderItem file(dir.filePath("missing.txt"));
    ASSERT_EQ(file.LastErrorCode, 101);
    testx::MessageBoxes boxes;
    EXPECT_TRUE(app().AfficheFileError(file, 101));
    EXPECT_TRUE(boxes.seen().isEmpty());
    EXPECT_FALSE(app().AfficheFileError(file));
    EXPECT_FALSE(app().AfficheFileError(file, 104));
    file.LastErrorCode = 0;
    EXPECT_TRUE(app().AfficheFileError(file));
    EXPECT_TRUE(app().AfficheFileError(file, 104));
    EXPECT_EQ(boxes.texts(), QStringList(2, "missing.txt\nFile not found."));
}

// The real program hands the document of its language to the desktop (here the test's stand-in
// of xdg-open, which writes it down).
TEST(HelpOfTheProgram, F1HandsTheDocumentToTheDesktop)
{
    ASSERT_NO_FATAL_FAILURE(emptyDesktopLog());
    testx::RealProgram program("de_DE.UTF-8");
    ASSERT_NE(program.mainWindow(testx::RealProgram::Focus::Take), 0u);
    testx::pressShortcut("F1");
    EXPECT_TRUE(testx::waitUntil([&] { return testx::desktopOpened().contains("MacHelpVitrascopeGerman.pdf"); }, 10000))
        << testx::desktopOpened().toStdString();
    EXPECT_TRUE(testx::desktopOpened().contains("Documentation"));
}

// The real program, on a desktop with no viewer for PDF files: F1 brings the message (a box titled
// with the program's name), and its Ok hands the web copy to the desktop.
TEST(HelpOfTheProgram, F1WithoutAViewerSaysSoThenHandsOverTheWebCopy)
{
    ASSERT_NO_FATAL_FAILURE(emptyDesktopLog());
    testx::DesktopOpenerFails noViewer("Documentation Mac/");
    testx::RealProgram program("en_GB.UTF-8");
    ASSERT_NE(program.mainWindow(testx::RealProgram::Focus::Take), 0u);
    testx::pressShortcut("F1");
    unsigned long message = 0;
    ASSERT_TRUE(testx::waitUntil([&] { return (message = testx::findWindowByName("Vitrascope")) && testx::isViewable(message); }, 10000))
        << "no message; the desktop was asked for: " << testx::desktopOpened().toStdString();
    EXPECT_TRUE(testx::desktopOpened().contains("MacHelpVitrascopeEnglish.pdf"));
    EXPECT_FALSE(testx::desktopOpened().contains(webCopy(0))) << "the web copy went before the message was closed";
    ASSERT_TRUE(testx::giveFocus(message));
    testx::tapKey("Return");
    EXPECT_TRUE(testx::waitUntil([&] { return testx::desktopOpened().contains(webCopy(0)); }, 10000))
        << testx::desktopOpened().toStdString();
}
