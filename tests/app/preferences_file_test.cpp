// The preferences file: its lines as written after a first start, the version gates of the
// reader, damaged and hostile files, and the writer's failures in each language.
#include "app/App.h"
#include "app/FileErrors.h"
#include "app/MainMenuBar.h"
#include "app/PreferenceLines.h"
#include "app/PreferencesFile.h"
#include "app/PreferencesLocation.h"
#include "app/StartupSequence.h"
#include "framework/FileCodes.h"
#include "framework/System.h"
#include "framework/TextStreams.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "support/BesideTheFile.h"
#include "support/FifoDeadline.h"
#include "support/FullDisk.h"
#include "support/MessageBoxes.h"
#include "support/ModalScript.h"
#include "support/OrdinaryRights.h"
#include "support/PromptAnswer.h"
#include "support/ProgramState.h"
#include "support/QtPrinters.h"
#include "support/ReadOnlyFolder.h"
#include "support/Wait.h"
#include "support/WriterAtWork.h"
#include "support/X11Input.h"
#include "update/CheckStartPrefs.h"
#include "update/SparkleModule.h"
#include "windows/PrefsDlg.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using testx::ProgramTest;

namespace {

// What the reader leaves in the program.
struct Values {
    // Values are compared field by field and the reader's result is checked against them, so each
    // field must sit at the same place as the expression that fills it in current()'s brace list;
    // a field added here needs its value added there at the same position.
    double longueur;
    int32_t unit, langage, orientation, mwTop, mwLeft;
    bool checkAtStart, automatic;
    int32_t colorCode;
    bool dontAsk, consultDoc, circle;
    fw::Color point, segment;

    // The defaulted comparison checks every field, longueur exactly as a double, so the expected
    // lengths must be values that both sides reach exactly, such as 250.5 and 135.0.
    bool operator==(const Values&) const = default;
};

// Takes a snapshot of everything the reader can set, both the App's own fields and the static
// members of the modules, so one EXPECT_EQ can check a whole read.
Values current(App& app)
{
    return { app.Longueur, app.Unit, DuzudBasic::Langage, app.Orientation, DuzudBasic::MWTop, DuzudBasic::MWLeft,
             SparkleModule::CheckAtStart, AutoLangModule::Automatic, ModLoupe::ColorCode,
             ModLoupe::DontAskTheDocAtStart, ModLoupe::ConsultDoc, ModLoupe::CircleChoice, ModLoupe::PointColor,
             ModLoupe::SegmentColor };
}

// Lets gtest print a Values when a comparison fails. The colours are printed in hex, and the
// stream is set back to decimal so that output written after it is not in hex.
std::ostream& operator<<(std::ostream& os, const Values& v)
{
    return os << "length " << v.longueur << ", unit " << v.unit << ", language " << v.langage << ", orientation "
              << v.orientation << ", top " << v.mwTop << ", left " << v.mwLeft << ", check " << v.checkAtStart
              << ", automatic " << v.automatic << ", code " << v.colorCode << ", don't ask " << v.dontAsk
              << ", consult " << v.consultDoc << ", circle " << v.circle << ", point " << std::hex << v.point
              << ", segment " << v.segment << std::dec;
}

// A file of the current version in which every value differs from its default.
QStringList everyValueChanged(const char* version = "8")
{
    return { "PrefsVersion", version, "Ref Length", "250.50000", "Units", "3", "Langage", "1", "Orientation", "2",
             "Old MW position", "20", "345", "CheckAtStart", "true", "0", "ColorCode", "1",
             "DontAskTheDocAtStart,ConsultDoc", "true", "false", "Point, Line parameters", "false",
             "10", "20", "30", "40", "50", "60" };
}

// Every line gets its own '\n', the last one too, so 29 lines split on '\n' give 30 pieces, the
// last of them empty; expectWhole relies on this.
QByteArray joined(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toUtf8() + '\n';
    return out;
}

class PreferencesFileTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The fixture's own set-up runs first. The German expectations below (for example "Warnung
        // !") then depend on the two language settings that follow.
        ProgramTest::SetUp();
        // The system's language is German, and so are the texts.
        AutoLangModule::setSystemConstantForTests(QStringLiteral("2"));
        // Langage has to be set before SetLangage, which takes the texts from it.
        DuzudBasic::Langage = 2;
        DuzudBasic::SetLangage();
    }

    // The values as the start-up sequence leaves them just before the file is read.
    Values startDefaults()
    {
        // The steps follow the start-up's order. Locate sets PrefFile, which later tests assert
        // on, and the language is chosen only after the defaults are set. The statics are
        // process-wide, so without this reset one loop case's values would carry over into the
        // next and could pass for values that were read.
        App& a = app();
        // The current version, the same as the file lines everyValueChanged writes by default.
        a.PrefVersion = 8;
        PreferencesLocation::Locate(a);
        StartupSequence::SetDefaults(a);
        DuzudBasic::Langage = AutoLangModule::GetAutomaticLangage();
        StartupSequence::SetPreferencesDefaults();
        // These four are not set by SetPreferencesDefaults, so they are set here as the rest of
        // the start-up leaves them; a read that skips their lines therefore leaves these values.
        DuzudBasic::MWTop = 0;
        DuzudBasic::MWLeft = 0;
        ModLoupe::ColorCode = 0;
        ModLoupe::DontAskTheDocAtStart = false;
        ModLoupe::ConsultDoc = true;
        return current(a);
    }

    // values is taken after the read, boxes holds the messages shown during it, and file is empty
    // when no file could be opened.
    struct Outcome {
        Values values;
        QList<testx::MessageBoxes::Box> boxes;
        QByteArray file;  // the file afterwards
    };
    // The start-up's read of the file as it is now.
    Outcome read()
    {
        // Every message of the reader is answered before it returns.
        testx::MessageBoxes boxes;
        // The MessageBoxes object is made before this call so that any warning the reader shows is
        // caught and answered instead of blocking.
        app().ReadPreferences();
        QFile f(home().preferencesFile());
        // A missing or unreadable file gives an empty array, which the "nothing written" checks
        // compare against.
        const QByteArray file = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        return { current(app()), boxes.seen(), file };
    }
    Outcome readFile(const QByteArray& content)
    {
        // Each case starts again from the defaults, so values left by an earlier case cannot pass
        // for values read from this file.
        startDefaults();
        // The folder may not exist yet at a first start, and the open below would fail without it.
        QDir().mkpath(home().preferencesFolder());
        QFile f(home().preferencesFile());
        // Truncate makes sure that a shorter content leaves no tail of an earlier, longer file
        // behind.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        return read();
    }
};

// A whole file of the current version, as the writer writes it.
void expectWhole(const QByteArray& file)
{
    const QList<QByteArray> lines = file.split('\n');
    // 30 pieces means 29 lines and the empty piece after the last line end.
    ASSERT_EQ(lines.size(), 30) << file.toStdString();
    EXPECT_TRUE(lines.last().isEmpty()) << "every line ends with a line end";
    EXPECT_EQ(lines[0], "PrefsVersion");
    EXPECT_EQ(lines[1], "8");
    EXPECT_EQ(lines[21], "Point, Line parameters");
}

} // namespace

TEST(PreferenceLines, LengthsAreWrittenWithAPointAndFiveDecimals)
{
    using PreferenceLines::FormatLength;
    struct Case { double v; const char* text; };
    // A value below 1 in size is written without a leading zero (".50000", "-.50000"), and a value
    // is rounded to five decimals, so 1234.123456 becomes "1234.12346".
    for (const Case& c : { Case{ 135.0, "135.00000" }, Case{ 0.5, ".50000" }, Case{ 0.0, ".00000" },
                           Case{ -0.5, "-.50000" }, Case{ 1.0, "1.00000" }, Case{ 1234.123456, "1234.12346" },
                           Case{ -250.25, "-250.25000" } })
        EXPECT_EQ(FormatLength(c.v), QString::fromLatin1(c.text)) << c.v;
}

TEST(PreferenceLines, ValueLinesAreReadLenientlyAndSafely)
{
    using namespace PreferenceLines;
    struct Length { const char* line; std::optional<double> v; };
    // The parser accepts a comma and a leading space, and it reads the leading number of "12abc"
    // as 12. Text with no number gives 0.0. Overflow, infinities and NaN give no value, and the
    // caller then keeps its default, as the OddValuesAreTakenSafely cases with 135 show.
    for (const Length& c : { Length{ "135.00000", 135.0 }, Length{ ".50000", 0.5 }, Length{ "0,5", 0.5 },
                             Length{ " 12.5", 12.5 }, Length{ "abc", 0.0 }, Length{ "", 0.0 },
                             Length{ "12abc", 12.0 }, Length{ "1e400", std::nullopt },
                             Length{ "-1e400", std::nullopt }, Length{ "inf", std::nullopt },
                             Length{ "-Infinity", std::nullopt }, Length{ "nan", std::nullopt },
                             Length{ "NaN", std::nullopt } })
        EXPECT_EQ(ParseLength(QString::fromLatin1(c.line)), c.v) << c.line;

    struct Integer { const char* line; int32_t v; };
    // Fractions are dropped toward zero ("-2.9" gives -2), text with no number gives 0, and values
    // beyond int32 saturate: "1e30" gives INT_MAX and "-1e30" gives INT_MIN.
    for (const Integer& c : { Integer{ "8", 8 }, Integer{ "8.7", 8 }, Integer{ "9", 9 }, Integer{ "", 0 },
                              Integer{ "-1", -1 }, Integer{ "-2.9", -2 }, Integer{ "x", 0 },
                              Integer{ "1e30", INT_MAX }, Integer{ "-1e30", INT_MIN }, Integer{ "1e400", INT_MAX } })
        EXPECT_EQ(IntegerValue(QString::fromLatin1(c.line)), c.v) << c.line;

    struct Component { const char* line; int32_t v; };
    // Components are cut to whole numbers and clamped to 0..255, so "300" gives 255, "-1" gives 0
    // and "12.9" gives 12.
    for (const Component& c : { Component{ "0", 0 }, Component{ "255", 255 }, Component{ "300", 255 },
                                Component{ "-1", 0 }, Component{ "99999999999", 255 }, Component{ "12.9", 12 } })
        EXPECT_EQ(ComponentValue(QString::fromLatin1(c.line)), c.v) << c.line;

    // Only "true" in any letter case counts; "yes", a trailing space and an empty line all read as
    // false.
    EXPECT_TRUE(FlagValue("true"));
    EXPECT_TRUE(FlagValue("TRUE"));
    EXPECT_FALSE(FlagValue("yes"));
    EXPECT_FALSE(FlagValue("true "));
    EXPECT_FALSE(FlagValue(""));
}

TEST(CheckStartPrefs, TwoLinesTheLabelAndTheFlag)
{
    for (bool on : { true, false }) {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.txt");
        // The flag is set before the write, and at the read below it is set to its opposite, so a
        // reader that left it alone would fail the EXPECT_EQ.
        SparkleModule::CheckAtStart = on;
        fw::TextOutputStream out(path);
        SparkleModule::WriteCheckStartPrefs(out);
        out.Close();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        EXPECT_EQ(written, on ? "CheckAtStart\ntrue\n" : "CheckAtStart\nfalse\n");
        SparkleModule::CheckAtStart = !on;
        fw::TextInputStream in(written);
        SparkleModule::ReadCheckStartPrefs(in);
        EXPECT_EQ(SparkleModule::CheckAtStart, on);
        // The reader takes exactly the label and the value, no more.
        EXPECT_TRUE(in.EndOfFile());
    }
    fw::TextInputStream label("CheckAtStart\n");
    // A label with no value line after it throws instead of leaving the flag unchanged.
    EXPECT_THROW(SparkleModule::ReadCheckStartPrefs(label), fw::IOException);
    // CheckAtStart is a static shared with later tests, so it is left at false.
    SparkleModule::CheckAtStart = false;
}

TEST_F(PreferencesFileTest, AFirstStartInGermanWritesTheTwentyNineLinesOfTheDefaults)
{
    testx::MessageBoxes boxes;
    // This must be a first start: with an existing file, the defaults below would not be what is
    // written.
    ASSERT_FALSE(QFile::exists(home().preferencesFile()));
    // Where the main window stands when the file is written: centred with its designed height of
    // 600, then against the right edge with its opening width.
    using namespace fw::Screen;
    const int32_t top = StartupSequence::CentredTop(AvailableTop(), 20, AvailableHeight(), 600);
    const int32_t left = StartupSequence::RightEdgeLeft(AvailableLeft(), AvailableWidth(), 306);
    // As at the program's start: the main window is on the screen when the Open event comes.
    MW& w = MW::Instance();
    // The Open event reads the main window's place, so the test waits until the window is viewable
    // before sending it.
    ASSERT_TRUE(testx::waitUntil([&] { return testx::isViewable(w.winId()); }));
    // A first start asks about the documentation: confirmed as it comes (once the window manager
    // has the main window where the start-up put it), it stores the same defaults and opens the
    // German help document.
    testx::PromptAnswer prompt({}, {}, [&] {
        return w.Left() == left && w.Top() == top && testx::geometryOnScreen(w.winId()).topLeft() == QPoint(left, top);
    });
    app().Event_Open();
    ASSERT_TRUE(prompt.answered());
    EXPECT_TRUE(prompt.seen()->askDoc);
    EXPECT_FALSE(prompt.seen()->dontAsk);
    EXPECT_EQ(openers().documents().size(), 1);
    EXPECT_TRUE(openers().documents().value(0).endsWith("MacHelpVitrascopeGerman.pdf"));
    const QByteArray expected = joined({ "PrefsVersion", "8", "Ref Length", "135.00000", "Units", "0", "Langage", "2",
                                         "Orientation", "1", "Old MW position", QString::number(top),
                                         QString::number(left), "CheckAtStart", "false", "1", "ColorCode", "0",
                                         "DontAskTheDocAtStart,ConsultDoc", "false", "true", "Point, Line parameters",
                                         "true", "0", "255", "255", "255", "0", "0" });
    EXPECT_EQ(home().preferences(), expected);
    EXPECT_TRUE(boxes.seen().isEmpty());
    // The menu shows German text, which confirms that the language in force is 2.
    EXPECT_EQ(MainMenuBar::Instance()->Item("MenuTools")->Text(), "Werkzeuge");

    // Read back, it gives the same values, and the window's position it was written with.
    Values started = current(app());
    started.mwTop = top;
    started.mwLeft = left;
    startDefaults();
    // Automatic, Langage and Longueur are set away from what the file holds, so a read that did
    // not set them would show up in the comparison.
    AutoLangModule::Automatic = false;
    DuzudBasic::Langage = 0;
    app().Longueur = 1;
    const Outcome back = read();
    EXPECT_EQ(back.values, started);
    EXPECT_EQ(back.file, expected) << "reading writes nothing";
    EXPECT_TRUE(back.boxes.isEmpty());
    // The pointer is checked before its hot spot is read, which would otherwise dereference null.
    ASSERT_TRUE(ModLoupe::CursorDelete);
    EXPECT_EQ(ModLoupe::CursorDelete->hotSpot(), QPoint(16, 16));
}

TEST_F(PreferencesFileTest, EachVersionGivesTheLinesItHolds)
{
    const Values d = startDefaults();
    // Lines 2 to 15 of every version.
    Values first = d;
    first.longueur = 250.5;
    first.unit = 3;
    first.langage = 1;
    first.orientation = 2;
    first.mwTop = 100;  // line 12 below 100
    first.mwLeft = 345;
    first.checkAtStart = true;
    // A file without line 16 holds the user's language in line 8.
    first.automatic = false;
    Values withColorCode = first;
    withColorCode.colorCode = 1;
    Values withDocFlags = withColorCode;
    withDocFlags.dontAsk = true;
    withDocFlags.consultDoc = false;
    Values all = withDocFlags;
    all.circle = false;
    all.point = fw::rgb(10, 20, 30);
    all.segment = fw::rgb(40, 50, 60);

    struct Case { const char* version; Values expected; };
    // The version line is read with IntegerValue, so "", "abc" and "-1" give the same result as 2.
    // "8.7" counts as 8, and "2147483648" saturates to INT_MAX. The lines read grow with the
    // version: the colour code from 5, the documentation flags from 7, and the circle and colours
    // from 8.
    for (const Case& c : { Case{ "2", first }, Case{ "", first }, Case{ "-1", first }, Case{ "abc", first },
                           Case{ "3", first }, Case{ "4", first }, Case{ "5", withColorCode },
                           Case{ "6", withColorCode }, Case{ "7", withDocFlags }, Case{ "8", all },
                           Case{ "8.7", all }, Case{ "9", all }, Case{ "2147483648", all } }) {
        SCOPED_TRACE(std::string("version \"") + c.version + "\"");
        const QByteArray content = joined(everyValueChanged(c.version));
        const Outcome o = readFile(content);
        EXPECT_EQ(o.values, c.expected);
        EXPECT_TRUE(o.boxes.isEmpty());
        // A file that holds all the lines its version has is left untouched, even when it is older
        // than version 8.
        EXPECT_EQ(o.file, content) << "a file read whole is not written";
    }
}

TEST_F(PreferencesFileTest, LineSixteenChoosesBetweenTheSystemAndLineEight)
{
    struct Case { const char* version; const char* line16; int32_t langage; bool automatic; };
    for (const Case& c : { Case{ "8", "1", 2, true }, Case{ "8", "0", 1, false }, Case{ "8", "1.0", 2, true },
                           Case{ "8", "yes", 1, false }, Case{ "5", "1", 2, true }, Case{ "3", "1", 2, true },
                           Case{ "2", "1", 1, false } }) {
        SCOPED_TRACE(std::string("version ") + c.version + ", line 16 " + c.line16);
        QStringList lines = everyValueChanged(c.version);
        lines[15] = QString::fromLatin1(c.line16);
        const Outcome o = readFile(joined(lines));
        EXPECT_EQ(o.values.langage, c.langage);
        EXPECT_EQ(o.values.automatic, c.automatic);
    }
    // A version-2 file written again stores the language of line 8, no longer automatic.
    readFile(joined(everyValueChanged("2").mid(0, 15)));
    // Writing always produces the current layout of 29 lines, whatever version was read.
    ASSERT_TRUE(app().WritePreferences());
    const QList<QByteArray> lines = home().preferences().split('\n');
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines[7], "1");
    EXPECT_EQ(lines[15], "0");
}

TEST_F(PreferencesFileTest, OddValuesAreTakenSafely)
{
    // line is counted from 1, as in the file, and holds checks only the value that this case
    // changes.
    struct Case { int line; const char* text; std::function<bool(const Values&)> holds; const char* what; };
    const Case cases[] = {
        { 4, "1e400", [](const Values& v) { return v.longueur == 135.0; }, "not finite: the default" },
        { 4, "nan", [](const Values& v) { return v.longueur == 135.0; }, "not finite: the default" },
        { 4, "-inf", [](const Values& v) { return v.longueur == 135.0; }, "not finite: the default" },
        { 4, ".50000", [](const Values& v) { return v.longueur == 0.5; }, "no integer digit" },
        { 4, "0,5", [](const Values& v) { return v.longueur == 0.5; }, "a comma" },
        { 24, "300", [](const Values& v) { return fw::red(v.point) == 255; }, "clamped to 255" },
        { 24, "-1", [](const Values& v) { return fw::red(v.point) == 0; }, "clamped to 0" },
        { 8, "99999999999", [](const Values& v) { return v.langage == INT_MAX; }, "saturated" },
        { 18, "-7", [](const Values& v) { return v.colorCode == -7; }, "kept" },
        { 20, "TRUE", [](const Values& v) { return v.dontAsk; }, "any letter case" },
        { 17, "anything", [](const Values& v) { return v.colorCode == 1; }, "labels are not read" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ": " + c.text);
        QStringList lines = everyValueChanged();
        lines[c.line - 1] = QString::fromLatin1(c.text);
        const Outcome o = readFile(joined(lines));
        EXPECT_TRUE(c.holds(o.values)) << c.what << "; " << o.values;
        EXPECT_TRUE(o.boxes.isEmpty());
        // Written again, every line is sane.
        ASSERT_TRUE(app().WritePreferences());
        const QList<QByteArray> written = home().preferences().split('\n');
        ASSERT_EQ(written.size(), 30);
        // The pattern is FormatLength's shape: an optional minus sign, integer digits possibly
        // none, a point and exactly five decimals.
        EXPECT_TRUE(QRegularExpression("^-?\\d*\\.\\d{5}$").match(QString::fromLatin1(written[3])).hasMatch())
            << written[3].toStdString();
        for (int k = 23; k < 29; ++k) {
            const int component = written[k].toInt();
            EXPECT_TRUE(component >= 0 && component <= 255) << written[k].toStdString();
        }
    }
    // The length is written with a point whatever was read.
    QStringList lines = everyValueChanged();
    // A comma in the read length must still come out with a point, as ".50000".
    lines[3] = "0,5";
    readFile(joined(lines));
    ASSERT_TRUE(app().WritePreferences());
    EXPECT_EQ(home().preferences().split('\n').value(3), ".50000");
}

TEST_F(PreferencesFileTest, ExtraLinesAreIgnoredAndGoAtTheNextWrite)
{
    QStringList lines = everyValueChanged();
    lines << "line 30" << "line 31";
    const Outcome o = readFile(joined(lines));
    EXPECT_TRUE(o.boxes.isEmpty());
    // The last real line, the segment's blue, is still read even though extra lines follow it.
    EXPECT_EQ(o.values.segment, fw::rgb(40, 50, 60));
    ASSERT_TRUE(app().WritePreferences());
    // The rewrite keeps only the 29 lines, so the extra ones are gone.
    expectWhole(home().preferences());
}

TEST_F(PreferencesFileTest, ADamagedFileIsReportedOnceAndWrittenAnewWithTheDefaultsForTheRest)
{
    // The read error is the file name, ". " and the reader's error text, unlike the access
    // messages, which use a line end.
    const QString readError = QStringLiteral("MacPrefsVitrascope.txt. Fehler beim Lesen.");
    QStringList cut = everyValueChanged();
    // The first ten lines stop after the orientation, before the window's position.
    cut = cut.mid(0, 10);
    struct Case { const char* what; QByteArray content; bool lengthRead; };
    for (const Case& c : { Case{ "empty", QByteArray(), false }, Case{ "cut after line 10", joined(cut), true },
                           Case{ "a 10 MB line", QByteArray(10 * 1024 * 1024, '7'), false },
                           Case{ "binary", QByteArray("\x00\xff\xfe\n\x01", 5), false } }) {
        SCOPED_TRACE(c.what);
        const Outcome o = readFile(c.content);
        // However the file is damaged, exactly one message is shown for it.
        ASSERT_EQ(o.boxes.size(), 1);
        EXPECT_EQ(o.boxes[0].text, readError);
        EXPECT_EQ(o.boxes[0].title, "Warnung !");
        EXPECT_EQ(o.boxes[0].icon, QMessageBox::Warning);
        // If expectWhole's size assertion failed, the indexing below would go out of range, so the
        // case stops here.
        ASSERT_NO_FATAL_FAILURE(expectWhole(o.file));
        // What was read stays; the rest keeps the defaults, never black.
        EXPECT_EQ(o.values.longueur, c.lengthRead ? 250.5 : 135.0);
        EXPECT_EQ(o.values.orientation, c.lengthRead ? 2 : 1);
        EXPECT_TRUE(o.values.automatic);
        EXPECT_EQ(o.values.langage, c.lengthRead ? 1 : 2);
        // 0x00FFFF and 0xFF0000 are the same colours that the defaults write as 0,255,255 and
        // 255,0,0.
        EXPECT_EQ(o.values.point, 0x00FFFFu);
        EXPECT_EQ(o.values.segment, 0xFF0000u);
        EXPECT_TRUE(o.values.consultDoc);
        const QList<QByteArray> lines = o.file.split('\n');
        EXPECT_EQ(lines[3], c.lengthRead ? "250.50000" : "135.00000");
        EXPECT_EQ(lines[23] + lines[24] + lines[25], "0255255");
        EXPECT_EQ(lines[26] + lines[27] + lines[28], "25500");
    }
}

TEST_F(PreferencesFileTest, AFileThatTheUserCannotReadIsReportedAndKept)
{
    const QByteArray content = joined(everyValueChanged());
    home().seedPreferences(everyValueChanged());
    const QString path = home().preferencesFile();
    // Mode 0200 leaves the owner write access and no read access.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    // The defaults are set after the file is seeded, so d is what a read that reads nothing
    // leaves.
    const Values d = startDefaults();
    Outcome o;
    {
        // The ordinary rights last only for the read, and they are given up before the mode is
        // restored below.
        const testx::OrdinaryRights rights;
        if (!rights.holds())
            GTEST_SKIP() << "this process reads any file";
        o = read();
    }
    ::chmod(QFile::encodeName(path).constData(), 0600);
    ASSERT_EQ(o.boxes.size(), 1);
    EXPECT_EQ(o.boxes[0].text, "MacPrefsVitrascope.txt\nZugriff verweigert.");
    EXPECT_EQ(o.boxes[0].title, "Warnung !");
    // A file that cannot be opened leaves every value at its default.
    EXPECT_EQ(o.values, d) << "nothing read";
    EXPECT_EQ(home().preferences(), content) << "nothing written";
}

TEST_F(PreferencesFileTest, AFailedWriteIsReportedInTheLanguageInForceAndKeepsTheOldFile)
{
    const QByteArray old = joined(everyValueChanged());
    // The lambda puts the old file into the folder; writable() reports whether this process can
    // still write in it despite the lock.
    testx::ReadOnlyFolder locked([&](const QString& folder) {
        QFile f(folder + "/MacPrefsVitrascope.txt");
        f.open(QIODevice::WriteOnly);
        f.write(old);
    });
    if (locked.writable())
        GTEST_SKIP() << "this process writes in any folder";
    // elsewhere has no folder "gone", so the second path's folder does not exist.
    QTemporaryDir elsewhere;
    struct Language { int32_t index; const char* title; const char* denied; const char* missing; };
    for (const Language& l : { Language{ 0, "Warning !", "Access denied.", "Destination does not exist." },
                               Language{ 1, "Attention !", "Accès non autorisé.", "La destination n'existe pas." },
                               Language{ 2, "Warnung !", "Zugriff verweigert.", "Das Ziel ist nicht vorhanden." } }) {
        SCOPED_TRACE(l.index);
        // The language is switched before each pair of writes, so the messages come in the
        // language in force at the moment of writing.
        DuzudBasic::Langage = l.index;
        DuzudBasic::SetLangage();
        for (const auto& [path, text] : { std::pair{ locked.filePath("MacPrefsVitrascope.txt"), l.denied },
                                          std::pair{ elsewhere.filePath("gone/MacPrefsVitrascope.txt"), l.missing } }) {
            // PrefFile is set directly, so WritePreferences writes to this path rather than to the
            // located one.
            app().PrefFile = path;
            testx::MessageBoxes boxes;
            EXPECT_FALSE(app().WritePreferences());
            // A write that fails leaves the file marked as not in use.
            EXPECT_FALSE(app().PreferencesFileInUse);
            ASSERT_EQ(boxes.seen().size(), 1);
            EXPECT_EQ(boxes.seen()[0].text, "MacPrefsVitrascope.txt\n" + QString::fromUtf8(text));
            EXPECT_EQ(boxes.seen()[0].title, QString::fromUtf8(l.title));
            EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
        }
    }
    // After six failed writes, the old content is still there byte for byte.
    QFile kept(locked.filePath("MacPrefsVitrascope.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    // Exactly one file in the folder, the hidden ones included, means no temporary file was left
    // behind.
    EXPECT_EQ(QDir(locked.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A full disk: the documentation prompt's OK at start-up and the preferences dialog's OK each say
// that the file could not be written, with the disk's error; the old file stays byte for byte and
// no temporary file is left.
TEST_F(PreferencesFileTest, AFullDiskKeepsTheOldFileAndSaysSoAtEachWrite)
{
    testx::FullDisk disk;
    QStringList lines = everyValueChanged();
    lines[19] = "false";  // the prompt is shown at start-up
    // The old file is written before the disk is filled, so there is something to keep.
    testx::writePreferences(disk.path(), lines);
    // The program's file is then disk/Marnovelle/MacPrefsVitrascope.txt, not the file in the
    // test's home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path()));
    const QString folder = disk.filePath("Marnovelle");
    ASSERT_TRUE(disk.fill());
    testx::MessageBoxes boxes;
    testx::PromptAnswer prompt;
    app().Event_Open();
    EXPECT_TRUE(prompt.answered());
    // The message is built from the disk's own error code, so it does not depend on which code a
    // full disk gives.
    const QString failed = FileErrors::Message("MacPrefsVitrascope.txt", disk.error());
    EXPECT_EQ(boxes.texts(), QStringList{ failed });
    EXPECT_EQ(home().preferences(), QByteArray()) << "the test's own folder was not used";

    PrefsDlg& dlg = PrefsDlg::Instance();
    // The script clicks OK once the dialog is shown modally, and that click makes DoPrefs write.
    testx::ModalScript ok(&dlg, {}, [&](QWidget*) { dlg.PBOk()->click(); });
    app().DoPrefs();
    EXPECT_TRUE(ok.ran());
    // Each of the two writes adds the same message.
    EXPECT_EQ(boxes.texts(), (QStringList{ failed, failed }));
    QFile kept(folder + "/MacPrefsVitrascope.txt");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), joined(lines));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{ "MacPrefsVitrascope.txt" });
}

namespace {

// A trouble with the preferences file at start-up: what the user's folders hold (made by `prepare`
// in a folder of the test's own, which it may also name as HOME and XDG_CONFIG_HOME), whether the
// program runs with an ordinary user's rights, and the messages: the file-error codes, 0 for the
// reader's read error.
struct Trouble {
    // name also serves as the test's name in INSTANTIATE_TEST_SUITE_P.
    const char* name;
    // prepare gets the test's folder and the path where the preferences file will be looked for.
    // Its ASSERTs and skips leave only the lambda, so the test checks HasFatalFailure and
    // IsSkipped afterwards.
    std::function<void(const QString& root, const QString& prefs)> prepare;
    bool ordinaryUser;
    // Messages expected during the start-up, in order; the last one is expected once more for the
    // later write.
    QList<int32_t> messages;
};

// Makes gtest print a Trouble by its name.
void PrintTo(const Trouble& t, std::ostream* os) { *os << t.name; }

// The permissions are set only after the content is written and the file closed, so modes without
// write access ({}) or without read access still get their content.
void makeFile(const QString& path, const QByteArray& content, QFile::Permissions mode)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        FAIL() << "cannot write " << path.toStdString();
    f.close();
    f.setPermissions(mode);
}

void makeLink(const QString& target, const QString& link)
{
    QDir().mkpath(QFileInfo(link).path());
    // A link's target does not have to exist, which the dangling-link case relies on.
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) != 0)
        FAIL() << "cannot link " << link.toStdString();
}

constexpr QFile::Permissions kOwnerRW = QFile::ReadOwner | QFile::WriteOwner;
// Read and search without write: the folder can be listed and its files opened, but nothing can be
// created, renamed or removed in it.
constexpr QFile::Permissions kReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner;

const Trouble kTroubles[] = {
    { "AFolderOfItsName", [](const QString&, const QString& prefs) { QDir().mkpath(prefs); }, false, { 105 } },
    { "AFifoOfItsName",
      [](const QString&, const QString& prefs) {
          QDir().mkpath(QFileInfo(prefs).path());
          // The FIFO takes the file's own name, so opening it for a read could block; FifoDeadline
          // below reports if that happened.
          ASSERT_EQ(::mkfifo(QFile::encodeName(prefs).constData(), 0600), 0);
      },
      false, { 105 } },
    { "ALinkToAFifo",
      [](const QString& root, const QString& prefs) {
          ASSERT_EQ(::mkfifo(QFile::encodeName(root + "/fifo").constData(), 0600), 0);
          makeLink(root + "/fifo", prefs);
      },
      false, { 105 } },
    // The dangerous case is root's, for whom the system's devices could be replaced: a device of
    // the test's own with the numbers of /dev/zero.
    { "ALinkToADevice",
      [](const QString& root, const QString& prefs) {
          // The device number makedev(1, 5) stands for the test's own device, as the comment above
          // the entry says.
          if (::mknod(QFile::encodeName(root + "/zero").constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
              GTEST_SKIP() << "only root may make a device";
          makeLink(root + "/zero", prefs);
      },
      false, { 105 } },
    { "AFileItMayWriteButNotRead",
      [](const QString&, const QString& prefs) { makeFile(prefs, joined(everyValueChanged()), QFile::WriteOwner); },
      true, { 102 } },
    { "AFileWithoutRights",
      [](const QString&, const QString& prefs) { makeFile(prefs, joined(everyValueChanged()), {}); }, true,
      { 102 } },
    { "AnotherUsersFile",
      [](const QString&, const QString& prefs) {
          // The file is made readable and writable by its owner, and only then given away.
          makeFile(prefs, joined(everyValueChanged()), kOwnerRW);
          // The user nobody's.
          if (::geteuid() != 0 || ::chown(QFile::encodeName(prefs).constData(), 65534, 65534) != 0)
              GTEST_SKIP() << "only root may give a file to another user";
      },
      true, { 102 } },
    { "ACutFileInAReadOnlyFolder",
      [](const QString&, const QString& prefs) {
          // The first six lines stop before the length's value is complete, so the read reports
          // error 0. Making the folder read-only afterwards then makes the rewrite fail with 102.
          makeFile(prefs, joined(everyValueChanged().mid(0, 6)), kOwnerRW);
          QFile::setPermissions(QFileInfo(prefs).path(), kReadOnlyFolder);
      },
      true, { 0, 102 } },
    { "AConfigFolderThatIsAFile",
      [](const QString& root, const QString&) {
          makeFile(root + "/config", "not a folder\n", kOwnerRW);
          // XDG_CONFIG_HOME is set again here, overriding the one the test sets before prepare, so
          // that the configuration folder's path is a file.
          qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
      },
      false, { 100 } },
    { "AFileWhereItsFolderGoes",
      [](const QString&, const QString& prefs) { makeFile(QFileInfo(prefs).path(), "not a folder\n", kOwnerRW); },
      false, { 100 } },
    { "ADanglingLinkIntoAMissingFolder",
      [](const QString& root, const QString& prefs) { makeLink(root + "/missing/prefs.txt", prefs); }, false,
      { 100 } },
    { "AHomeItMayNotWriteIn",
      [](const QString& root, const QString&) {
          // The home folder can be read but not written in.
          QDir().mkpath(root + "/home");
          QFile::setPermissions(root + "/home", kReadOnlyFolder);
          qputenv("HOME", QFile::encodeName(root + "/home"));
          // Without XDG_CONFIG_HOME, the configuration folder comes from HOME, and so falls inside
          // the read-only home.
          qunsetenv("XDG_CONFIG_HOME");
      },
      true, { 102 } },
};

class PreferencesTroubleTest : public ProgramTest, public ::testing::WithParamInterface<Trouble> {
protected:
    // Giving the owner back full rights on every folder under root_ lets the removal of the
    // temporary folder get into and empty the folders that a case made read-only.
    void TearDown() override
    {
        // The folders are the test's to remove again.
        QDirIterator it(root_.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ProgramTest::TearDown();
    }
    QTemporaryDir root_;
};

// The message of a code of the list, as the language in force writes it.
QString messageOf(int32_t code)
{
    const QString name = QStringLiteral("MacPrefsVitrascope.txt");
    // Code 0 gives the reader's form, for example "MacPrefsVitrascope.txt. " followed by
    // ReadFileError. Other codes go through FileErrors::Message, which for access denied gives the
    // name, a line end and the text.
    return code == 0 ? name + ". " + DuzudBasic::ReadFileError : FileErrors::Message(name, code);
}

} // namespace

// The whole start-up with the documentation prompt answered, and then the preferences dialog's OK:
// one message for each cause at start-up, once more for the write that the user asked for, and the
// user's files and folders as they were.
TEST_P(PreferencesTroubleTest, OneMessageForOneCauseAndTheFilesAsTheyWere)
{
    const Trouble& t = GetParam();
    const QString root = root_.path();
    // HOME and XDG_CONFIG_HOME point into root before prepare, which may change either of them.
    qputenv("HOME", QFile::encodeName(root));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/.config"));
    t.prepare(root, root + "/.config/Marnovelle/MacPrefsVitrascope.txt");
    // A fatal assertion or a skip inside prepare only left the lambda, so the test ends here.
    if (HasFatalFailure() || IsSkipped())
        return;
    // The snapshot is taken before the program runs, so any change the start-up or the write makes
    // shows in the comparison at the end.
    const QStringList before = testx::folderSnapshot(root);
    const testx::FifoDeadline fifos(root);

    std::optional<testx::OrdinaryRights> rights;
    // The rights are held only in the cases that need them, through both the start-up and the
    // write, and given up at rights.reset() before the checks.
    if (t.ordinaryUser) {
        if (!rights.emplace().holds())
            GTEST_SKIP() << "this process reads any file: it cannot take an ordinary user's rights";
    }
    testx::MessageBoxes boxes;
    testx::PromptAnswer prompt;
    app().Event_Open();
    EXPECT_TRUE(prompt.answered());
    QStringList expected;
    // The codes are turned into texts here, in the language in force when the start-up runs.
    for (int32_t code : t.messages)
        expected << messageOf(code);
    EXPECT_EQ(boxes.texts(), expected);

    // The preferences dialog's OK says it again.
    EXPECT_FALSE(app().WritePreferences());
    // The later write gives the same message as the last one at start-up.
    expected << messageOf(t.messages.last());
    EXPECT_EQ(boxes.texts(), expected);
    // The rights are given up before the checks, so this process can look at every folder and
    // FIFO.
    rights.reset();
    EXPECT_FALSE(fifos.reached()) << "the program waited on a FIFO";
    EXPECT_EQ(testx::folderSnapshot(root), before);
}

// Each instance is named after its Trouble's name.
INSTANTIATE_TEST_SUITE_P(AtStartUp, PreferencesTroubleTest, ::testing::ValuesIn(kTroubles),
                         [](const ::testing::TestParamInfo<Trouble>& info) { return std::string(info.param.name); });

namespace {

class BesideThePreferencesFile : public PreferencesFileTest,
                                 public ::testing::WithParamInterface<testx::BesideTheFile> {};

} // namespace

// The preferences dialog's OK with something at or beside the file: the file is written and nothing
// else touched; a file that the user may not write gives one message and nothing is touched.
TEST_P(BesideThePreferencesFile, TheDialogsOkWritesTheFileAloneOrSaysThatItMayNot)
{
    const testx::BesideTheFile& row = GetParam();
    // startDefaults calls Locate, which sets PrefFile to the home's file; the assertion below
    // checks that.
    startDefaults();
    home().seedPreferences(everyValueChanged());
    const QString file = home().preferencesFile();
    ASSERT_EQ(app().PrefFile, file);
    row.prepare(file);
    if (HasFatalFailure() || IsSkipped())
        return;
    // The write records the state at and beside the file, so expectTouchedAsTheRowSays can compare
    // it afterwards.
    const testx::BesideTheFileWrite write(row, file);
    const testx::FifoDeadline fifos(home().preferencesFolder());
    testx::MessageBoxes boxes;
    bool ok = false;
    {
        std::optional<testx::OrdinaryRights> rights;
        if (row.ordinaryUser && !rights.emplace().holds())
            GTEST_SKIP() << "this process writes any file: it cannot take an ordinary user's rights";
        ok = app().WritePreferences();
    }
    EXPECT_FALSE(fifos.reached()) << "the program waited on a FIFO";
    EXPECT_EQ(ok, row.written);
    // When the row's file may not be written, the message expected is the access-denied one.
    EXPECT_EQ(boxes.texts(), row.written ? QStringList() : QStringList{ messageOf(fw::FileCode::AccessDenied) });
    QFile f(write.written());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    if (row.written)
        expectWhole(content);
    // A written file always differs from the seed, because startDefaults set values different from
    // everyValueChanged's.
    EXPECT_EQ(content != joined(everyValueChanged()), row.written) << "written or kept";
    write.expectTouchedAsTheRowSays();
}

INSTANTIATE_TEST_SUITE_P(AtOrBeside, BesideThePreferencesFile, ::testing::ValuesIn(testx::besideTheFile()),
                         testx::nameOf);

// Two instances answering at once: the preferences dialog's OK while the other instance writes the
// file waits for it, then writes, so that its answer, the later one, is what the file holds; no
// "File in use." is shown.
TEST_F(PreferencesFileTest, TheDialogsOkWhileAnotherInstanceWritesWaitsAndItsAnswerStays)
{
    startDefaults();
    home().seedPreferences(everyValueChanged());
    QStringList other = everyValueChanged();
    other[3] = "111.00000";
    app().Longueur = 222;
    testx::WriterAtWork writer(home().preferencesFile(), joined(other));
    // holds() is asserted first, so the file is known to be taken by the other writer when the
    // write starts.
    ASSERT_TRUE(writer.holds());
    testx::MessageBoxes boxes;
    EXPECT_TRUE(app().WritePreferences());
    // The other writer must have ended by the time this write returns, which shows the write
    // waited for it.
    EXPECT_TRUE(writer.ended()) << "the write did not wait for the other";
    EXPECT_TRUE(boxes.seen().isEmpty());
    const QByteArray file = home().preferences();
    ASSERT_NO_FATAL_FAILURE(expectWhole(file));
    EXPECT_EQ(file.split('\n')[3], "222.00000") << "the last answer";
    // Only the file remains in the folder, so no lock file or temporary file is left.
    EXPECT_EQ(QDir(home().preferencesFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{ "MacPrefsVitrascope.txt" });
}

// Where the file goes: a relative XDG_CONFIG_HOME is no configuration folder, and without HOME the
// home folder is the user database's, never the root of the file system.
TEST(PreferencesLocation, TheConfigurationFolderIsAnAbsolutePathAndTheHomeTheUserDatabases)
{
    // home() gives the home folder and config() the configuration folder that PreferencesLocation
    // is expected to find.
    testx::UserHome home;
    EXPECT_EQ(PreferencesLocation::ConfigFolder(), home.config());
    // A relative value is ignored, and HOME's .config is used as if the variable were unset.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(PreferencesLocation::ConfigFolder(), home.home() + "/.config");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(PreferencesLocation::ConfigFolder(), home.home() + "/.config");
    qunsetenv("HOME");
    // Without HOME, the folder comes from the user database entry for the real user ID.
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_TRUE(user);
    EXPECT_EQ(PreferencesLocation::ConfigFolder(), QFile::decodeName(user->pw_dir) + "/.config");
    // This guards against an empty home giving a folder at the root of the file system.
    EXPECT_NE(PreferencesLocation::ConfigFolder(), "/.config");
}
