// The preferences file: 29 lines of text, format version 8, read with version gates (a file of an
// older version stops earlier) and written whole. The reader goes by position alone and never
// compares a label line.
#include "app/PreferencesFile.h"

#include "app/App.h"
#include "app/FileErrors.h"
#include "app/PreferenceLines.h"
#include "app/PreferenceTable.h"
#include "framework/Exceptions.h"
#include "framework/FileCodes.h"
#include "framework/FolderItem.h"
#include "framework/MessageBox.h"
#include "framework/Text.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "update/CheckStartPrefs.h"

#include <QPixmap>
#include <algorithm>

using namespace PreferenceLines;
namespace Table = PreferenceTable;

namespace {

// Lines 1 to 13: the version, the length, unit, language and orientation, the old window position.
int32_t ReadFirstLines(fw::TextInputStream& in, App& app)
{
    in.ReadLine();
    const int32_t version = IntegerValue(in.ReadLine());
    in.ReadLine();
    // A length that is no finite number keeps the one in force.
    if (const std::optional<double> length = ParseLength(in.ReadLine()))
        app.Longueur = *length;
    app.Scale = app.Longueur / 500;
    in.ReadLine();
    app.Unit = IntegerValue(in.ReadLine());
    in.ReadLine();
    DuzudBasic::Langage = IntegerValue(in.ReadLine());
    in.ReadLine();
    app.Orientation = IntegerValue(in.ReadLine());
    in.ReadLine();
    DuzudBasic::MWTop = std::max(Table::LowestMWTop, IntegerValue(in.ReadLine()));
    DuzudBasic::MWLeft = IntegerValue(in.ReadLine());
    return version;
}

fw::Color ReadColor(fw::TextInputStream& in)
{
    const int32_t r = ComponentValue(in.ReadLine());
    const int32_t g = ComponentValue(in.ReadLine());
    const int32_t b = ComponentValue(in.ReadLine());
    return fw::rgb(r, g, b);
}

// The lines after the update setting, as far as the file's version holds them.
void ReadLaterLines(fw::TextInputStream& in, int32_t version)
{
    if (version >= Table::Automatic.since) {
        if (fw::Val(in.ReadLine()) == 1) {
            AutoLangModule::Automatic = true;
            DuzudBasic::Langage = AutoLangModule::AutomaticIndex();
        } else {
            AutoLangModule::Automatic = false;
        }
    } else {
        // Such a file holds the user's language in line 8 only.
        AutoLangModule::Automatic = false;
    }
    if (version >= Table::ColorCode.since) {
        in.ReadLine();
        ModLoupe::ColorCode = IntegerValue(in.ReadLine());
    }
    if (version >= Table::DontAskTheDocAtStart.since) {
        in.ReadLine();
        ModLoupe::DontAskTheDocAtStart = FlagValue(in.ReadLine());
        ModLoupe::ConsultDoc = FlagValue(in.ReadLine());
    }
    if (version >= Table::CircleChoice.since) {
        in.ReadLine();
        ModLoupe::CircleChoice = FlagValue(in.ReadLine());
        ModLoupe::PointColor = ReadColor(in);
        ModLoupe::SegmentColor = ReadColor(in);
    }
}

void WriteColor(fw::TextOutputStream& out, fw::Color c)
{
    out.WriteLine(QString::number(fw::red(c)));
    out.WriteLine(QString::number(fw::green(c)));
    out.WriteLine(QString::number(fw::blue(c)));
}

QString Key(const char* key) { return QString::fromLatin1(key); }

// A picture with its mask as transparency (the mask is black where the picture shows).
QImage CursorImage(fw::Picture& picture)
{
    QImage pixels = picture.image().convertToFormat(QImage::Format_ARGB32);
    if (picture.hasMask()) {
        QImage alpha = picture.Mask()->image().convertToFormat(QImage::Format_Grayscale8);
        alpha.invertPixels();
        if (alpha.size() == pixels.size())
            pixels.setAlphaChannel(alpha);
    }
    return pixels;
}

// Reports the file's failure, unless the start-up has shown that one already.
void ShowFailure(App& app, const fw::FolderItem& f)
{
    if (app.PrefsStartingUp) {
        if (f.LastErrorCode == app.PrefsFailureShown)
            return;
        app.PrefsFailureShown = f.LastErrorCode;
    }
    app.AfficheFileError(f);
}

} // namespace

void App::ReadPreferences()
{
    PrefsUnreadable = fw::FileCode::NoError;
    fw::FolderItem f(PrefFile);
    // Anything but a regular file of the file's name (a folder, a device, a FIFO, through a link or
    // not) is neither read nor replaced.
    int32_t code = f.Exists() && !f.RegularFile() ? fw::FileCode::InvalidName : f.LastErrorCode;
    // A folder that could not be made: the cause is that failure's.
    if (code == fw::FileCode::DestDoesNotExist && PrefsFolderError != fw::FileCode::NoError)
        code = PrefsFolderError;
    if (f.Exists() && code == fw::FileCode::NoError) {
        PreferencesFileInUse = true;
        try {
            std::unique_ptr<fw::TextInputStream> in = f.OpenAsTextFile();
            const int32_t version = ReadFirstLines(*in, *this);
            SparkleModule::ReadCheckStartPrefs(*in);
            ReadLaterLines(*in, version);
            in->Close();
        } catch (const fw::IOException&) {
            // The values read so far stay; the file is written anew from them and the defaults.
            fw::CautionBox(f.DisplayName() + QStringLiteral(". ") + DuzudBasic::ReadFileError, FileErrors::Title());
            WritePreferences();
        }
        PreferencesFileInUse = false;
    } else if (code == fw::FileCode::FileNotFound) {
        WritePreferences();
    } else {
        // A file that could not be read is the user's still: nothing in this run writes over it.
        PrefsUnreadable = code;
        f.LastErrorCode = code;
        ShowFailure(*this, f);
    }
    // The main window's cursor, its hot spot in the middle of the picture.
    if (fw::PicturePtr picture = CursorDelete_32x32())
        ModLoupe::CursorDelete = std::make_shared<QCursor>(QPixmap::fromImage(CursorImage(*picture)), 16, 16);
}

bool App::WritePreferences()
{
    fw::FolderItem f(PrefFile);
    if (PrefsUnreadable != fw::FileCode::NoError) {
        f.LastErrorCode = PrefsUnreadable;
        ShowFailure(*this, f);
        return false;
    }
    PreferencesFileInUse = true;
    // The position of the main window now; without one, the position the file gave.
    const MW* w = MW::Existing();
    const int32_t top = w ? w->Top() : DuzudBasic::MWTop;
    const int32_t left = w ? w->Left() : DuzudBasic::MWLeft;
    try {
        std::unique_ptr<fw::TextOutputStream> out = f.CreateTextFile();
        out->WriteLine(Key(Table::VersionKey));
        out->WriteLine(QString::number(PrefVersion));
        out->WriteLine(Key(Table::Longueur.key));
        out->WriteLine(FormatLength(Longueur));
        out->WriteLine(Key(Table::Unit.key));
        out->WriteLine(QString::number(Unit));
        out->WriteLine(Key(Table::Langage.key));
        out->WriteLine(QString::number(DuzudBasic::Langage));
        out->WriteLine(Key(Table::Orientation.key));
        out->WriteLine(QString::number(Orientation));
        out->WriteLine(Key(Table::MWPosition.key));
        out->WriteLine(QString::number(top));
        out->WriteLine(QString::number(left));
        SparkleModule::WriteCheckStartPrefs(*out);
        out->WriteLine(AutoLangModule::Automatic ? QStringLiteral("1") : QStringLiteral("0"));
        out->WriteLine(Key(Table::ColorCode.key));
        out->WriteLine(QString::number(ModLoupe::ColorCode));
        out->WriteLine(Key(Table::DontAskTheDocAtStart.key));
        out->WriteLine(FlagText(ModLoupe::DontAskTheDocAtStart));
        out->WriteLine(FlagText(ModLoupe::ConsultDoc));
        out->WriteLine(Key(Table::CircleChoice.key));
        out->WriteLine(FlagText(ModLoupe::CircleChoice));
        WriteColor(*out, ModLoupe::PointColor);
        WriteColor(*out, ModLoupe::SegmentColor);
        out->Close();
    } catch (const fw::IOException& e) {
        f.LastErrorCode = e.ErrorNumber;
        ShowFailure(*this, f);
        PreferencesFileInUse = false;
        return false;
    }
    PreferencesFileInUse = false;
    return true;
}
