#include "DialogFixture.h"
#include "framework/Jpeg.h"
#include "framework/MessageBox.h"
#include "localisation/QtTranslations.h"
#include "magnifier/DisplayRatio.h"
#include "support/BesideTheFile.h"
#include "support/ByteNames.h"
#include "support/FifoDeadline.h"
#include "support/FullDisk.h"
#include "support/OrdinaryRights.h"
#include "support/ReadOnlyFolder.h"
#include "support/ModalDriver.h"
#include "support/PatternWindow.h"
#include "support/QtTranslationFiles.h"
#include "support/ScreenGrab.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <optional>

using testx::DialogTest;

namespace {

// A view with smooth areas and one-pixel-wide coloured lines, a red one at x = side / 3 and a
// blue one at y = side / 2.
QImage testView(int side)
{
    QImage img(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            img.setPixel(x, y, qRgb(100 + x % 50, 120, 140 + y % 40));
    for (int y = 0; y < side; ++y)
        img.setPixel(side / 3, y, qRgb(255, 0, 0));
    for (int x = 0; x < side; ++x)
        img.setPixel(x, side / 2, qRgb(0, 0, 255));
    return img;
}

int maxChannelDifference(const QImage& a, const QImage& b, int x, int y)
{
    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
    return std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
}

// The largest difference of a colour component between two pictures of the same size.
int worstDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            worst = std::max(worst, maxChannelDifference(a, b, x, y));
    return worst;
}

// Types a file name into the save dialog, as the user does.
void typeFileName(QFileDialog* dlg, const QString& name)
{
    auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit);
    edit->setText(name);
}

// The caption of the save dialog's button of that role (accept: Save; reject: Cancel).
QString buttonCaption(QFileDialog* dlg, QDialogButtonBox::ButtonRole role)
{
    auto* box = dlg->findChild<QDialogButtonBox*>();
    if (!box)
        return QStringLiteral("(no button box)");
    for (QAbstractButton* b : box->buttons())
        if (b->isVisible() && box->buttonRole(b) == role)
            return b->text();
    return QStringLiteral("(no button)");
}

class SavingTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        MW& w = MW::Instance();
        // The view stays as the test draws it.
        w.Timer1()->setEnabled(false);
        // Shown and drawn: what the test draws stays.
        ASSERT_TRUE(testx::waitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
        ASSERT_TRUE(testx::postedEventsHandled());
    }

    // Draws the test view into the magnifier.
    void drawTestView()
    {
        fw::Picture& backdrop = *MW::Instance().Cnvs()->Backdrop;
        view_ = testView(backdrop.Width());
        backdrop.mutableImage() = view_;
    }

    // Runs the save command; `choose` acts in the save dialog once it is up.
    bool save(const std::function<void(QFileDialog*)>& choose)
    {
        userActs();
        testx::ModalScript driver([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                                  [&](QWidget* w) { choose(qobject_cast<QFileDialog*>(w)); });
        app()._MenuSavePictAs_Action();
        return driver.ran() && !driver.timedOut();
    }

    QImage view_;
};

} // namespace

TEST_F(SavingTest, SavesTheViewAsFullColourJpegFromTheDesktopFolder)
{
    const QString desktop = home().setDesktopFolder(true);
    const int boxes = fw::messageBoxCount();
    drawTestView();
    const bool ran = save([&](QFileDialog* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Saving"));
        EXPECT_EQ(QDir(dlg->directory()).canonicalPath(), QDir(desktop).canonicalPath());
        EXPECT_EQ(dlg->nameFilters(), QStringList{ QStringLiteral("image/jpeg (*.jpg)") });
        auto* prompt = dlg->findChild<QLabel*>(QStringLiteral("PromptText"));
        ASSERT_TRUE(prompt);
        EXPECT_EQ(prompt->text(), QStringLiteral("Choose where to save of your picture"));
        EXPECT_EQ(dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QString());
        // What the magnifier draws once the dialog is up is not saved.
        MW::Instance().Cnvs()->Backdrop->mutableImage().fill(Qt::black);
        typeFileName(dlg, QStringLiteral("view"));
        EXPECT_TRUE(testx::clickButton(dlg, QStringLiteral("Save")));
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(fw::messageBoxCount(), boxes);

    const QString file = QDir(desktop).filePath(QStringLiteral("view.jpg"));
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::Hidden), QStringList{ QStringLiteral("view.jpg") });
    const QImage saved = QImage(file, "JPEG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), view_.size());
    EXPECT_LE(worstDifference(saved, view_), 8);
    // The one-pixel lines keep their colour, and their neighbours theirs.
    const int line = view_.width() / 3;
    ASSERT_EQ(view_.pixel(line, 10), qRgb(255, 0, 0));
    for (int y : { 10, 100, 200 }) {
        for (int x : { line - 1, line, line + 1 })
            EXPECT_LE(maxChannelDifference(saved, view_, x, y), 8) << x << "," << y;
    }
}

TEST_F(SavingTest, TheSavedPictureIsTheMagnifiedScreenWithItsReticle)
{
    const QString desktop = home().setDesktopFolder(true);
    DuzudBasic::CheckRetina();
    MW& w = MW::Instance();
    w.setHeight(245);
    testx::movePointer(200, 600);
    ASSERT_TRUE(testx::waitUntil([] { return QCursor::pos() == QPoint(200, 600); }));
    w.ZoomFactor = 4;
    ModLoupe::ReticuleOn = false;
    w.Timer1_Action();
    const QImage plain = w.Cnvs()->Backdrop->image().copy();
    ModLoupe::ReticuleOn = true;
    w.Timer1_Action();
    const QImage view = w.Cnvs()->Backdrop->image().copy();
    ASSERT_NE(view, plain) << "no reticle drawn";

    ASSERT_TRUE(save([&](QFileDialog* dlg) {
        typeFileName(dlg, QStringLiteral("reticle.jpg"));
        EXPECT_TRUE(testx::clickButton(dlg, QStringLiteral("Save")));
    }));
    const QImage saved =
        QImage(QDir(desktop).filePath(QStringLiteral("reticle.jpg")), "JPEG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), view.size());
    EXPECT_LE(worstDifference(saved, view), 8);
}

TEST_F(SavingTest, WithoutDesktopFolderTheDialogOpensOnTheHomeFolder)
{
    home().setDesktopFolder(false);
    const bool ran = save([&](QFileDialog* dlg) {
        EXPECT_EQ(QDir(dlg->directory()).canonicalPath(), QDir(home().home()).canonicalPath());
        EXPECT_TRUE(testx::clickButton(dlg, QStringLiteral("Cancel")));
    });
    ASSERT_TRUE(ran);
}

// A configuration folder whose name is not UTF-8 (Latin-1 "caf\xe9") still gives its user-dirs.dirs:
// the dialog opens on the Desktop folder that it names, and the picture goes there.
TEST_F(SavingTest, AConfigurationFolderWhoseNameIsNotUtf8StillNamesTheDesktopFolder)
{
    const QString desktop = home().home() + QStringLiteral("/Bureau");
    ASSERT_TRUE(QDir().mkpath(desktop));
    const testx::MadeFolder config(QFile::encodeName(home().home()) + '/' + testx::kLatin1Name);
    testx::writeFileAt(config.path() + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    qputenv("XDG_CONFIG_HOME", config.path());
    drawTestView();
    const bool ran = save([&](QFileDialog* dlg) {
        EXPECT_EQ(QDir(dlg->directory()).canonicalPath(), QDir(desktop).canonicalPath());
        typeFileName(dlg, QStringLiteral("view"));
        EXPECT_TRUE(testx::clickButton(dlg, QStringLiteral("Save")));
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::Hidden), QStringList{ QStringLiteral("view.jpg") });
}

// Qt's dialog cannot show a folder whose path is not UTF-8: it opens on the nearest folder above
// the Desktop folder that it can show, whichever part of the path is not UTF-8, and not on the
// program's working folder.
TEST_F(SavingTest, TheDialogOpensOnTheNearestFolderAboveTheDesktopThatItCanShow)
{
    struct Case {
        const char* what;
        QByteArray home;     // in the test's folder
        QByteArray desktop;  // what user-dirs.dirs names, made
        QByteArray shown;    // the folder the dialog opens on, in the test's folder
    };
    const QByteArray latin = testx::kLatin1Name;
    const Case cases[] = {
        { "home", latin, "$HOME/Bureau", "" },
        { "Desktop's name", "home", "$HOME/" + latin, "/home" },
        { "a folder on the way", "home", "$HOME/Bureau/" + latin + "/plans", "/home/Bureau" },
        { "none", "home", "$HOME/Bureau/plans", "/home/Bureau/plans" },
    };
    const testx::MadeFolder made(QFile::encodeName(home().home()) + "/root");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray root = made.path() + '/' + QByteArray::number(&c - cases);
        QByteArray desktop = c.desktop;
        desktop.replace("$HOME", root + '/' + c.home);
        QByteArray path = root;
        testx::makeFolderAt(path);
        for (const QByteArray& name : desktop.mid(root.size() + 1).split('/'))
            testx::makeFolderAt(path += '/' + name);
        testx::writeFileAt(QFile::encodeName(home().config()) + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + c.desktop + "\"\n");
        qputenv("HOME", root + '/' + c.home);
        const bool ran = save([&](QFileDialog* dlg) {
            EXPECT_EQ(dlg->directory().absolutePath(), QFile::decodeName(root + c.shown));
            EXPECT_TRUE(testx::clickButton(dlg, QStringLiteral("Cancel")));
        });
        EXPECT_TRUE(ran);
    }
}

TEST_F(SavingTest, CancellingWritesAndShowsNothing)
{
    const QString desktop = home().setDesktopFolder(true);
    const int boxes = fw::messageBoxCount();
    ASSERT_TRUE(save([&](QFileDialog* dlg) {
        typeFileName(dlg, QStringLiteral("never"));
        EXPECT_TRUE(testx::clickButton(dlg, QStringLiteral("Cancel")));
    }));
    EXPECT_TRUE(QDir(desktop).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_EQ(fw::messageBoxCount(), boxes);
}

// The save dialog is Qt's: its buttons and its question before it replaces a file speak the
// language in force, as the program's title and prompt beside them do, and English again after.
TEST_F(SavingTest, QtsOwnTextsInTheDialogSpeakTheLanguageInForce)
{
    ASSERT_EQ(testx::missingQtTranslations(), QString());
    const QString desktop = home().setDesktopFolder(true);
    QFile existing(QDir(desktop).filePath(QStringLiteral("view.jpg")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    struct Row {
        int32_t langage;
        const char* title;  // the program's own
        const char* save;
        const char* cancel;
        const char* question;
        const char* yes;
        const char* no;
    };
    const Row rows[] = {
        { 1, "Sauvegarde", "&Enregistrer", "Annuler", "Le fichier view.jpg existe déjà\nVoulez-vous l'écraser ?", "&Oui",
          "&Non" },
        { 2, "Sichern", "S&peichern", "Abbrechen", "Die Datei view.jpg existiert bereits.\nSoll sie überschrieben werden?",
          "&Ja", "&Nein" },
        { 0, "Saving", "&Save", "Cancel", "view.jpg already exists.\nDo you want to replace it?", "&Yes", "&No" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.langage);
        localise(row.langage);
        QStringList answers;
        testx::ModalDriver replace(QString::fromUtf8(row.no).remove(QLatin1Char('&')), 10000, [&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                answers = QStringList{ box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text() };
        });
        const bool ran = save([&](QFileDialog* dlg) {
            EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(row.title));
            EXPECT_EQ(buttonCaption(dlg, QDialogButtonBox::AcceptRole), QString::fromUtf8(row.save));
            EXPECT_EQ(buttonCaption(dlg, QDialogButtonBox::RejectRole), QString::fromUtf8(row.cancel));
            typeFileName(dlg, QStringLiteral("view.jpg"));
            // The question comes and is answered No: the dialog stays, and is cancelled.
            EXPECT_TRUE(testx::clickButton(dlg, QString::fromUtf8(row.save).remove(QLatin1Char('&'))));
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_TRUE(testx::clickButton(dlg, QString::fromUtf8(row.cancel)));
            if (dlg->isVisible())
                dlg->reject();
        });
        ASSERT_TRUE(ran);
        EXPECT_TRUE(replace.pressed());
        EXPECT_EQ(replace.seenTexts(), QStringList{ QString::fromUtf8(row.question) });
        EXPECT_EQ(answers, (QStringList{ QString::fromUtf8(row.yes), QString::fromUtf8(row.no) }));
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "kept");
}

// Without Qt's translation of the language, the dialog's buttons are Qt's English ones (not those
// of the language in force before), without a word to the user; the program's own texts are in the
// language all the same.
TEST_F(SavingTest, WithoutQtsTranslationTheDialogsButtonsAreEnglish)
{
    ASSERT_EQ(testx::missingQtTranslations(), QString());
    localise(2);
    QTemporaryDir empty;
    Localisation::setQtTranslationsFolderForTests(empty.path());
    const int boxes = fw::messageBoxCount();
    localise(1);
    const bool ran = save([&](QFileDialog* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Sauvegarde"));
        EXPECT_EQ(buttonCaption(dlg, QDialogButtonBox::AcceptRole), QStringLiteral("&Save"));
        EXPECT_EQ(buttonCaption(dlg, QDialogButtonBox::RejectRole), QStringLiteral("Cancel"));
        dlg->reject();
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(fw::messageBoxCount(), boxes);
}

TEST_F(SavingTest, AFolderThatCannotBeWrittenGivesTheWriteErrorAndNoFile)
{
    const QString desktop = home().setDesktopFolder(true);
    testx::ReadOnlyFolder folder;
    if (folder.writable())
        GTEST_SKIP() << "this process can write in a folder without write permission";
    testx::ModalDriver box(QStringLiteral("OK"), 10000);
    ASSERT_TRUE(save([&](QFileDialog* dlg) {
        typeFileName(dlg, folder.filePath(QStringLiteral("view.jpg")));
        EXPECT_TRUE(testx::clickButton(dlg, QStringLiteral("Save")));
    }));
    EXPECT_TRUE(box.pressed());
    EXPECT_EQ(box.seenTexts(), QStringList{ QStringLiteral("Write error. view.jpg") });
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// On a full disk a small picture, and one larger than any write buffer, each give the write error;
// the picture that was there stays byte for byte, and no temporary file is left.
TEST_F(SavingTest, AFullDiskGivesTheWriteErrorAndKeepsTheOldPicture)
{
    testx::FullDisk disk;
    const QString target = disk.filePath(QStringLiteral("view.jpg"));
    ASSERT_EQ(fw::saveJpeg(testView(16), target, 100), 0);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    ASSERT_TRUE(disk.fill());
    const QStringList entries = QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QImage& view = MW::Instance().Cnvs()->Backdrop->mutableImage();
    for (const bool large : { false, true }) {
        SCOPED_TRACE(large ? "large" : "small");
        // One grey, or noise that the encoder cannot shrink.
        view.fill(Qt::gray);
        if (large)
            for (int y = 0; y < view.height(); ++y)
                for (int x = 0; x < view.width(); ++x)
                    view.setPixel(x, y, qRgb((x * 97 + y * 31) % 256, (x * y * 13) % 256, (x * 7 + y * 101) % 256));
        const qsizetype size = fw::encodeJpeg(view, 100).size();
        ASSERT_TRUE(large ? size > 64 * 1024 : size < 16 * 1024) << size;
        testx::ModalDriver replace(QStringLiteral("Yes"), 10000);
        testx::ModalDriver box(QStringLiteral("OK"), 10000);
        ASSERT_TRUE(save([&](QFileDialog* dlg) {
            typeFileName(dlg, target);
            EXPECT_TRUE(testx::clickButton(dlg, QStringLiteral("Save")));
        }));
        EXPECT_TRUE(replace.pressed());
        EXPECT_EQ(box.seenTexts(), QStringList{ QStringLiteral("Write error. view.jpg") });
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        file.close();
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
    }
}

namespace {

class BesideThePicture : public SavingTest, public ::testing::WithParamInterface<testx::BesideTheFile> {};

} // namespace

// Saving over a picture with something at or beside it, the replace question answered Yes: the
// picture is written and nothing else touched; one that the user may not write gives the write
// error, and nothing is touched.
TEST_P(BesideThePicture, SavingReplacesThePictureAloneOrGivesTheWriteError)
{
    const testx::BesideTheFile& row = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("view.jpg"));
    ASSERT_EQ(fw::saveJpeg(testView(16), file, 100), 0);
    row.prepare(file);
    if (HasFatalFailure() || IsSkipped())
        return;
    const testx::BesideTheFileWrite write(row, file);
    const testx::FifoDeadline fifos(dir.path());
    drawTestView();
    testx::ModalDriver replace(QStringLiteral("Yes"), 10000);
    testx::ModalDriver box(QStringLiteral("OK"), 10000);
    {
        std::optional<testx::OrdinaryRights> rights;
        if (row.ordinaryUser && !rights.emplace().holds())
            GTEST_SKIP() << "this process writes any file: it cannot take an ordinary user's rights";
        ASSERT_TRUE(save([&](QFileDialog* dlg) {
            typeFileName(dlg, file);
            EXPECT_TRUE(testx::clickButton(dlg, QStringLiteral("Save")));
        }));
    }
    EXPECT_TRUE(replace.pressed());
    EXPECT_FALSE(fifos.reached()) << "the program waited on a FIFO";
    EXPECT_EQ(box.seenTexts(), row.written ? QStringList() : QStringList{ QStringLiteral("Write error. view.jpg") });
    EXPECT_EQ(QImage(write.written(), "JPEG").size(), row.written ? view_.size() : QSize(16, 16));
    write.expectTouchedAsTheRowSays();
}

INSTANTIATE_TEST_SUITE_P(AtOrBeside, BesideThePicture, ::testing::ValuesIn(testx::besideTheFile()), testx::nameOf);

// Any name that the folder takes, up to its longest (255 bytes), saves; nothing else is left.
TEST_F(SavingTest, ThePicturesOfTheLongestNamesSave)
{
    QTemporaryDir dir;
    drawTestView();
    for (const int length : { 248, 255 }) {
        SCOPED_TRACE(length);
        const QString name = QString(length - 4, QLatin1Char('v')) + QStringLiteral(".jpg");
        testx::ModalDriver box(QStringLiteral("OK"), 10000);
        ASSERT_TRUE(save([&](QFileDialog* dlg) {
            typeFileName(dlg, dir.filePath(name));
            EXPECT_TRUE(testx::clickButton(dlg, QStringLiteral("Save")));
        }));
        EXPECT_EQ(box.seenTexts(), QStringList());
        EXPECT_EQ(QImage(dir.filePath(name), "JPEG").size(), view_.size());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{ name });
        QFile::remove(dir.filePath(name));
    }
}

TEST(JpegWriter, WritesWholeFilesOrNothing)
{
    const QImage img = testView(64);
    QTemporaryDir dir;
    // Written, then replaced whole.
    const QString target = dir.filePath(QStringLiteral("a.jpg"));
    EXPECT_EQ(fw::saveJpeg(img, target, 100), 0);
    EXPECT_EQ(QImage(target).size(), img.size());
    EXPECT_EQ(fw::saveJpeg(testView(32), target, 100), 0);
    EXPECT_EQ(QImage(target).size(), QSize(32, 32));
    // A folder that does not exist.
    EXPECT_EQ(fw::saveJpeg(img, dir.filePath(QStringLiteral("none/b.jpg")), 100), 100);
    // A name taken by a folder: nothing is left behind.
    QDir(dir.path()).mkdir(QStringLiteral("c.jpg"));
    EXPECT_NE(fw::saveJpeg(img, dir.filePath(QStringLiteral("c.jpg")), 100), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{ QStringLiteral("a.jpg"), QStringLiteral("c.jpg") }));
}

// An existing file in a folder that cannot be written keeps its contents.
TEST(JpegWriter, AFileInAFolderThatCannotBeWrittenKeepsItsContents)
{
    testx::ReadOnlyFolder locked([&](const QString& path) {
        fw::saveJpeg(testView(16), path + QStringLiteral("/d.jpg"), 100);
    });
    if (locked.writable())
        GTEST_SKIP() << "this process writes in any folder: the refusal is not checked";
    QFile d(locked.filePath(QStringLiteral("d.jpg")));
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    const QByteArray before = d.readAll();
    d.close();
    EXPECT_EQ(fw::saveJpeg(testView(64), d.fileName(), 100), 102);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(d.readAll(), before);
    EXPECT_EQ(QDir(locked.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{ QStringLiteral("d.jpg") });
}

TEST(JpegWriter, KeepsEveryColourSampleAtQuality100)
{
    const QByteArray data = fw::encodeJpeg(testView(40), 100);
    ASSERT_FALSE(data.isEmpty());
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    ASSERT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(cinfo.image_width, 40u);
    EXPECT_EQ(cinfo.num_components, 3);
    for (int c = 0; c < cinfo.num_components; ++c) {
        EXPECT_EQ(cinfo.comp_info[c].h_samp_factor, 1) << c;
        EXPECT_EQ(cinfo.comp_info[c].v_samp_factor, 1) << c;
    }
    // Quality 100: every quantisation step of the tables is 1.
    for (int t = 0; t < 2; ++t) {
        ASSERT_TRUE(cinfo.quant_tbl_ptrs[t]);
        for (int i = 0; i < DCTSIZE2; ++i)
            EXPECT_EQ(cinfo.quant_tbl_ptrs[t]->quantval[i], 1);
    }
    jpeg_destroy_decompress(&cinfo);
    EXPECT_TRUE(fw::encodeJpeg(QImage(), 100).isEmpty());
}
