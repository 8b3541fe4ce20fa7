#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/ProcessStart.h"
#include "framework/Controls.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/Picture.h"
#include "framework/Tiff.h"
#include "localisation/DuzudBasicTexts.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/DisplayRatio.h"
#include "support/ModalDriver.h"
#include "support/ProgramState.h"
#include "support/Wait.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testx::ProgramTest;

TEST_F(ProgramTest, TheAccessorGivesTheOneApplicationObjectWithTheSharedMenuBar)
{
    EXPECT_EQ(&App::Instance(), &App::Instance());
    EXPECT_EQ(&App::Instance(), &app());
    EXPECT_EQ(App::Instance().MenuBar, MainMenuBar::Instance());
    EXPECT_EQ(app().PrefVersion, 1);
    EXPECT_EQ(app().Longueur, 0.0);
    EXPECT_TRUE(app().PreferencesFileName.isEmpty());
}

TEST_F(ProgramTest, AnExceptionInAHandlerShowsOneMessageAndTheProgramGoesOn)
{
    DuzudBasic::StrVeryBadError = QStringLiteral("You are the victim of a near fatal mistake...");
    fw::Timer timer(nullptr, QStringLiteral("T"));
    int runs = 0;
    timer.setPeriod(20);
    timer.Action = [&] {
        ++runs;
        if (runs == 1)
            throw std::runtime_error("failure inside a handler");
    };
    const int before = fw::messageBoxCount();
    testx::ModalDriver ok(QStringLiteral("OK"));
    timer.setMode(fw::Timer::ModeMultiple);
    // The second tick runs while or after the message is up: the program still handles events.
    ASSERT_TRUE(testx::waitUntil([&] { return ok.pressed() && runs >= 3; }));
    timer.setEnabled(false);
    EXPECT_EQ(fw::messageBoxCount() - before, 1);
    ASSERT_EQ(ok.seenTexts().size(), 1);
    EXPECT_EQ(ok.seenTexts().first(), DuzudBasic::StrVeryBadError);

    // A command bound by name fails the same way, once.
    app().registerHandler(QStringLiteral("Boom"), [] { throw fw::NilObjectException(); });
    testx::ModalDriver ok2(QStringLiteral("OK"));
    EXPECT_TRUE(app().invokeHandler(QStringLiteral("Boom")));
    EXPECT_TRUE(ok2.pressed());
    EXPECT_EQ(fw::messageBoxCount() - before, 2);
    EXPECT_FALSE(app().invokeHandler(QStringLiteral("NoSuchItem")));
}

TEST_F(ProgramTest, BundlePicturesLoadOnceAndRetryWhenMissingOrTakeTheirCompiledCopy)
{
    auto a = Point_32x32();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, Point_32x32());
    EXPECT_EQ(a->Width(), 32);
    EXPECT_EQ(a->Height(), 32);
    // The marker's mask comes from the picture's transparency: the corner is transparent.
    ASSERT_TRUE(a->hasMask());
    EXPECT_EQ(a->Mask()->pixel(0, 0) & 0xFF, 0xFFu);
    EXPECT_EQ(a->Mask()->pixel(16, 6) & 0xFF, 0x00u);
    for (auto pic : { ADog(), CursorDelete_32x32(), Icon120() })
        EXPECT_TRUE(pic);
    EXPECT_EQ(CursorDelete_32x32()->Width(), 32);
    EXPECT_EQ(Icon120()->Width(), 120);

    // Without the files: the cursor is missing until its file comes; the splash backdrop, the icon
    // and the marker are the copies compiled into the program, also when a file cannot be read.
    QTemporaryDir dir;
    BundlePictures::setResourcesFolderForTests(dir.path());
    QFile junk(dir.filePath("A Dog.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_FALSE(CursorDelete_32x32());
    ASSERT_TRUE(Icon120());
    EXPECT_EQ(Icon120()->Width(), 120);
    ASSERT_TRUE(ADog());
    EXPECT_EQ(ADog()->Width(), QImage(QStringLiteral(VITRASCOPE_SOURCE_DIR "/resources/pictures/A Dog.jpg")).width());
    ASSERT_TRUE(Point_32x32());
    EXPECT_EQ(Point_32x32()->Width(), 32);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VITRASCOPE_SOURCE_DIR "/resources/pictures/CursorDelete_32x32.tif"),
                            dir.filePath("CursorDelete_32x32.tif")));
    EXPECT_TRUE(CursorDelete_32x32());
    BundlePictures::setResourcesFolderForTests(testx::resourcesFolder());
}

namespace {

// A plain TIFF file of one strip after its directory: width x height pixels of `samples` 8-bit
// samples each (sample s of pixel i is i * 40 + s), in the byte order asked for. Each change gives
// a field (tag) another value, or adds it.
struct TiffChange {
    quint16 tag = 0;
    quint32 value = 0;
};
QByteArray tiffFile(bool little, quint32 width, quint32 height, quint16 samples, std::vector<TiffChange> changes = {})
{
    QByteArray out;
    auto put16 = [&](quint32 v) {
        const char bytes[2] = { char(little ? v : v >> 8), char(little ? v >> 8 : v) };
        out.append(bytes, 2);
    };
    auto put32 = [&](quint32 v) {
        put16(little ? v & 0xFFFF : v >> 16);
        put16(little ? v >> 16 : v & 0xFFFF);
    };
    std::vector<std::pair<quint16, quint32>> fields = {
        { 256, width }, { 257, height }, { 258, 8 }, { 259, 1 }, { 262, samples >= 3 ? 2u : 1u }, { 273, 0 },
        { 277, samples }, { 278, height }, { 279, width * height * samples }, { 284, 1 },
    };
    if (samples == 4)
        fields.push_back({ 338, 2 });
    for (const TiffChange& c : changes) {
        auto f = std::find_if(fields.begin(), fields.end(), [&](const auto& field) { return field.first == c.tag; });
        if (f != fields.end())
            f->second = c.value;
        else
            fields.push_back({ c.tag, c.value });
    }
    std::sort(fields.begin(), fields.end());
    const quint32 stripAt = 8 + 2 + quint32(fields.size()) * 12 + 4;
    out.append(little ? "II" : "MM");
    put16(42);
    put32(8);
    put16(quint32(fields.size()));
    for (const auto& [tag, v] : fields) {
        put16(tag);
        put16(4);
        put32(1);
        put32(tag == 273 && v == 0 ? stripAt : v);
    }
    put32(0);
    for (quint32 i = 0; i < width * height; ++i)
        for (quint16 s = 0; s < samples; ++s)
            out.append(char(i * 40 + s));
    return out;
}

} // namespace

TEST(PlainTiff, ReadsUncompressedEightBitPicturesAndLeavesTheRestToQt)
{
    struct Case {
        const char* what;
        QByteArray data;
        QRgb firstPixel, lastPixel; // the first and the last pixel; 0 when nothing is read
    };
    const QRgb rgb0 = qRgb(0, 1, 2), rgb5 = qRgb(200, 201, 202);
    const Case cases[] = {
        { "RGB, little-endian", tiffFile(true, 3, 2, 3), rgb0, rgb5 },
        { "RGB, big-endian", tiffFile(false, 3, 2, 3), rgb0, rgb5 },
        { "grey", tiffFile(true, 3, 2, 1), qRgb(0, 0, 0), qRgb(200, 200, 200) },
        { "RGB with alpha", tiffFile(true, 3, 2, 4), qRgba(0, 1, 2, 3), qRgba(200, 201, 202, 203) },
        { "two strips, one offset", tiffFile(true, 3, 2, 3, { { 278, 1 } }), 0, 0 },
        { "compressed", tiffFile(true, 3, 2, 3, { { 259, 5 } }), 0, 0 },
        { "16 bits", tiffFile(true, 3, 2, 3, { { 258, 16 } }), 0, 0 },
        { "planes apart", tiffFile(true, 3, 2, 3, { { 284, 2 } }), 0, 0 },
        { "turned", tiffFile(true, 3, 2, 3, { { 274, 3 } }), 0, 0 },
        { "no rows per strip", tiffFile(true, 3, 2, 3, { { 278, 0 } }), 0, 0 },
        { "a strip beyond the end", tiffFile(true, 3, 2, 3, { { 273, 4000 } }), 0, 0 },
        { "a strip shorter than its rows", tiffFile(true, 3, 2, 3, { { 279, 17 } }), 0, 0 },
        { "a huge width", tiffFile(true, 3, 2, 3, { { 256, 0x7FFFFFFF } }), 0, 0 },
        { "cut short", tiffFile(true, 3, 2, 3).left(60), 0, 0 },
        { "the directory beyond the end", tiffFile(true, 3, 2, 3).replace(5, 1, "\x7F", 1), 0, 0 },
        { "not TIFF", QByteArray("GIF89a......."), 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = fw::readPlainTiff(c.data);
        if (!c.firstPixel) {
            EXPECT_TRUE(image.isNull());
            continue;
        }
        ASSERT_EQ(image.size(), QSize(3, 2));
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(argb.pixel(0, 0), c.firstPixel);
        EXPECT_EQ(argb.pixel(2, 1), c.lastPixel);
    }

    // The cursor the program ships, read plainly, has the pixels Qt's own TIFF reader gives; an LZW
    // copy of it is read through Qt's plug-in, with the same pixels.
    QFile shipped(QStringLiteral(VITRASCOPE_SOURCE_DIR "/resources/pictures/CursorDelete_32x32.tif"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray cursor = shipped.readAll();
    const QImage plain = fw::readPlainTiff(cursor);
    ASSERT_FALSE(plain.isNull());
    QBuffer buffer;
    buffer.setData(cursor);
    const QImage byQt = QImageReader(&buffer, "tiff").read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(plain.convertToFormat(QImage::Format_RGB32), byQt);
    QTemporaryDir dir;
    const QString lzw = dir.filePath("lzw.tif");
    QImageWriter writer(lzw, "tiff");
    writer.setCompression(1);
    ASSERT_TRUE(writer.write(byQt));
    auto read = fw::Picture::Open(lzw);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->image(), byQt);
    QFile cut(dir.filePath("cut.tif"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(cursor.left(cursor.size() / 2));
    cut.close();
    EXPECT_FALSE(fw::Picture::Open(cut.fileName()));
}

TEST(DisplayRatio, FromThePixelAndUnitWidths)
{
    struct Case { int pixels, units; double ratio; };
    for (const Case& c : { Case{ 1280, 1280, 1.0 }, Case{ 2880, 1440, 2.0 }, Case{ 2560, 1707, 2560.0 / 1707.0 },
                           Case{ 1280, 0, 1.0 }, Case{ 0, 1280, 1.0 } })
        EXPECT_DOUBLE_EQ(DuzudBasic::RatioOf(c.pixels, c.units), c.ratio) << c.pixels << "/" << c.units;
}

TEST_F(ProgramTest, CheckRetinaOnTheTestDisplay)
{
    DuzudBasic::RetinaPresent = true;
    DuzudBasic::CheckRetina();
    EXPECT_DOUBLE_EQ(DuzudBasic::Ratio, 1.0);
    EXPECT_FALSE(DuzudBasic::RetinaPresent);
}

TEST(ProcessStart, AFailureBeforeTheApplicationObjectIsRegisteredEndsWithAMessageAndAStatus)
{
    ASSERT_FALSE(App::Exists());
    testing::internal::CaptureStderr();
    const int status = ProcessStart::RunStartup([] { throw std::runtime_error("no menu bar"); });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("vitrascope: the program could not start: no menu bar"), std::string::npos) << err;
    // Whatever is thrown.
    testing::internal::CaptureStderr();
    EXPECT_NE(ProcessStart::RunStartup([] { throw 42; }), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not start"), std::string::npos);
    EXPECT_EQ(ProcessStart::RunStartup([] {}), 0);
}

TEST_F(ProgramTest, AFailureOnceTheApplicationObjectIsRegisteredIsTheApplicationsToHandle)
{
    DuzudBasic::StrVeryBadError = QStringLiteral("You are the victim of a near fatal mistake...");
    const int before = fw::messageBoxCount();
    testx::ModalDriver ok(QStringLiteral("OK"));
    EXPECT_EQ(ProcessStart::RunStartup([] { throw std::runtime_error("no main window"); }), 0);
    EXPECT_TRUE(testx::waitUntil([&] { return ok.pressed(); }));
    EXPECT_EQ(fw::messageBoxCount() - before, 1);
}
