/*
 * Fetches a description page into a new Desktop file and shows it while a waiting label blinks,
 * then asks whether to keep waiting. The constructor builds the controls and routes their events
 * to the methods below. Event_Activate runs once per showing: it places the progress bar and the
 * Abort button, starts the one-second timer and calls DownloadDescription. Each tick goes to
 * TimerUpdate_Action and the viewer's progress goes to the bar. Every way out (the answer buttons,
 * Abort, or any reply but Yes to the question) ends in answer or DoAbort, which delete the latest
 * description file and hide the window.
 */
#include "update/UpdateDlg.h"

#include "framework/Exceptions.h"
#include "framework/FileCodes.h"
#include "framework/FileNames.h"
#include "framework/MessageBox.h"
#include "framework/Numbers.h"
#include "framework/Text.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/SparkleTexts.h"
#include "update/DesktopFiles.h"
#include "update/DownloadCURL.h"
#include "update/UpdateGlobals.h"

#include <QHideEvent>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QStringList>
#include <cerrno>

namespace {

// The answer of the question: the caution icon with Yes and No.
constexpr int kYesNoCaution = 52;
// The ticks of blinking before the question.
constexpr int32_t kBlinkTicks = 15;

fw::PushButton* button(QWidget* parent, const char* name, QRect geometry)
{
    auto* b = new fw::PushButton(parent, QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

} // namespace

UpdateDlg::UpdateDlg()
{
    setObjectName(QStringLiteral("UpdateDlg"));
    // A movable modal dialog without close box, 576 x 240, resizable; in front of other programs'
    // windows, the markers between them and it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(576, 240);
    auto* viewer = new fw::HTMLViewer(this, QStringLiteral("HTMLViewer1"));
    viewer->setGeometry(20, 14, 536, 139);
    viewer->setVisible(false);
    button(this, "PBNo", { 166, 204, 80, 20 });
    button(this, "PBYes", { 340, 204, 80, 20 });
    button(this, "PBOk", { 254, 204, 80, 20 });
    auto* status = new fw::Label(this, QStringLiteral("STProgramIsUpdate"));
    status->setGeometry(20, 171, 536, 20);
    status->setTextFormat(Qt::PlainText);
    status->setAlignment(Qt::AlignCenter);
    auto* bar = new fw::ProgressBar(this, QStringLiteral("ProgBarURL"));
    bar->setGeometry(20, 203, 134, 20);
    bar->setMaximum(100);
    bar->setVisible(false);
    button(this, "PBAbort", { 476, 204, 80, 20 })->setVisible(false);
    auto* timer = new fw::Timer(this, QStringLiteral("TimerUpdate"));
    timer->setPeriod(1000);
    timer->setMode(fw::Timer::ModeOff);

    // The lambdas capture this, so each control's event reaches the window's methods; PBOk answers
    // false, the same as PBNo.
    viewer->DocumentProgressChanged = [this](const QString& location, int percent) {
        HTMLViewer1_DocumentProgressChanged(location, percent);
    };
    PBNo()->Action = [this] { answer(false); };
    PBYes()->Action = [this] { answer(true); };
    PBOk()->Action = [this] { answer(false); };
    PBAbort()->Action = [this] { DoAbort(); };
    timer->Action = [this] { TimerUpdate_Action(); };
}

void UpdateDlg::Event_Open()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ PBAbort(), PBNo(), PBOk(), PBYes(), ProgBarURL() })
        fw::SetControlHeight(w, DuzudBasic::PBHeight);
}

void UpdateDlg::Event_Activate()
{
    if (activatedThisShowing_)
        return;
    activatedThisShowing_ = true;
    fw::ProgressBar* bar = ProgBarURL();
    // The bar moves to the top of the window, 20 units in from each side: in a window 576 wide it
    // becomes 536 wide.
    bar->setGeometry(20, 14, Width() - 40, bar->height());
    bar->setValue(0);
    fw::PushButton* abort = PBAbort();
    // The button is centred under the bar, 5 units below it: with the window 576 wide and the
    // button 80 wide, x is (576 - 80) / 2 = 248.
    abort->move(fw::toInt32((Width() - abort->width()) / 2.0), bar->y() + bar->height() + 5);
    abort->setVisible(true);
    STProgramIsUpdate()->setVisible(false);
    STProgramIsUpdate()->setText(SparkleModule::StrWebPatient);
    NumberOfTry = 0;
    TimerUpdate()->setMode(fw::Timer::ModeMultiple);
    TimerUpdate()->setEnabled(true);
    DownloadDescription(WebAdress);
}

void UpdateDlg::hideEvent(QHideEvent* e)
{
    fw::Window::hideEvent(e);
    // Only a hide that the program asks for, such as the one in answer or DoAbort, lets the next
    // activation fetch again; a spontaneous hide from the window system keeps the flag set.
    if (!e->spontaneous())
        activatedThisShowing_ = false;
}

void UpdateDlg::resizeEvent(QResizeEvent* e)
{
    fw::Window::resizeEvent(e);
    // The viewer keeps its margin to the right edge.
    if (auto* viewer = findChild<fw::HTMLViewer*>(QStringLiteral("HTMLViewer1")))
        viewer->resize(qMax(width() - 40, 0), viewer->height());
}

std::optional<QString> UpdateDlg::PageTitle(const QString& page)
{
    static const QString open = QStringLiteral("<title>");
    static const QString close = QStringLiteral("</title>");
    // For "<TITLE>Notes</title>", p is 0 and s is 7; the closing tag is found at 12, and mid(7, 5)
    // gives "Notes".
    const qsizetype p = page.indexOf(open, 0, Qt::CaseInsensitive);
    if (p < 0)
        return std::nullopt;
    const qsizetype s = p + open.size();
    const qsizetype e = page.indexOf(close, s, Qt::CaseInsensitive);
    if (e < 0)
        return std::nullopt;
    return page.mid(s, e - s);
}

void UpdateDlg::DownloadDescription(const QString& url)
{
    auto d = std::make_unique<DownloadCURL>();
    d->OptionURL = url;
    d->OptionMaxFileSize = DownloadCURL::kMaxPageBytes;
    d->OptionTimeoutMs = DownloadCURL::MaxPageMs;
    // An address that is refused makes no file.
    if (d->CheckURL() != 0)
        return;
    int counter = 0;
    std::shared_ptr<fw::BinaryStream> stream =
        DesktopFiles::CreateFirstFree({ QStringLiteral("DescriptionVitrascope"), QStringLiteral(".html") }, 0, &counter);
    const QString file = stream->AbsolutePath();
    fOnDesk = file;
    // Whatever ends this fetch short of a page read back (a failed transfer, an exception) takes
    // its file away.
    bool keep = false;
    // The guard runs on every exit from here, normal or by exception; only keep stops it, and keep
    // is set only once the page has been read back.
    const auto removeUnlessKept = qScopeGuard([&] {
        if (keep)
            return;
        // This method's reference to the stream is dropped before the file is removed; fOnDesk is
        // cleared only when it still names this file.
        stream.reset();
        fw::RemoveFile(file);
        if (fOnDesk == file)
            fOnDesk.clear();
    });
    d->BinaryDownLoad = stream;
    const int32_t result = d->Perform();
    d.reset();
    // The page is read back through the file that was written, never through its name again.
    const std::optional<QByteArray> bytes = result == 0 ? stream->ReadAll(DownloadCURL::kMaxPageBytes) : std::nullopt;
    const bool closed = stream->Close();
    if (result != 0)
        return;
    // The throw leaves keep false, so the guard removes the file before the exception leaves this
    // method.
    if (!bytes || !closed)
        throw fw::IOException(fw::FileCode::OfSystemError(EIO), "the description file cannot be read back");
    keep = true;
    const QString page = fw::HTMLViewer::DecodePage(*bytes);
    // A page without a title keeps its file, still named by fOnDesk, and the viewer stays hidden.
    if (!PageTitle(page))
        return;
    HTMLViewer1()->setVisible(true);
    HTMLViewer1()->LoadPage(page, fOnDesk);
}

void UpdateDlg::HTMLViewer1_DocumentProgressChanged(const QString&, int32_t percent)
{
    // Negative percents, such as -1, leave the bar as it is.
    if (percent > -1) {
        ProgBarURL()->setValue(percent);
        ProgBarURL()->Refresh();
    }
}

void UpdateDlg::TimerUpdate_Action()
{
    ++NumberOfTry;
    // Ticks 1 to 15, one a second, toggle the label. The sixteenth tick, about 16 seconds after
    // activation or after the last Yes, asks the question.
    if (NumberOfTry <= kBlinkTicks) {
        STProgramIsUpdate()->setVisible(!STProgramIsUpdate()->isVisible());
        return;
    }
    // The timer is disabled while the question is open, so no tick is counted during it.
    TimerUpdate()->setEnabled(false);
    const QString question = SparkleModule::StrTheSearch + fw::EndOfLine() + WebAdress + fw::EndOfLine()
        + SparkleModule::StrNotASuccess;
    if (fw::MsgBox(question, kYesNoCaution, DuzudBasic::Warning + QStringLiteral(" !")) == DuzudBasic::YesPressed) {
        NumberOfTry = 0;
        TimerUpdate()->setEnabled(true);
    } else {
        DoAbort();
    }
}

void UpdateDlg::deleteDescriptionFile()
{
    // Once deleted, the name is no longer the window's: a file that takes it later is not deleted
    // by a later answer of a showing that saved nothing.
    if (!fOnDesk.isEmpty())
        fw::RemoveFile(fOnDesk);
    fOnDesk.clear();
}

void UpdateDlg::answer(bool ok)
{
    IsOk = ok;
    TimerUpdate()->setEnabled(false);
    deleteDescriptionFile();
    hide();
}

void UpdateDlg::DoAbort()
{
    IsOk = false;
    TimerUpdate()->setEnabled(false);
    TimerUpdate()->setMode(fw::Timer::ModeOff);
    deleteDescriptionFile();
    hide();
}

bool UpdateDlg::IsProgVersionLessThanWebVersion(const QString& programVersion, const QString& webVersion)
{
    const QStringList program = programVersion.split(QLatin1Char('.'));
    const QStringList web = webVersion.split(QLatin1Char('.'));
    if (qMin(program.size(), web.size()) == 3) {
        for (int i = 0; i < 3; ++i) {
            const int32_t own = fw::toInt32(fw::Val(program[i]));
            const int32_t offered = fw::toInt32(fw::Val(web[i]));
            if (own != offered)
                return own < offered;
        }
        return false;
    }
    // A text with fewer than three fields, or two texts that both have more than three, shows one
    // message per window. A web text containing "Not Found" gets the not-found message instead of
    // the format one.
    if (!MsgAlreadyPublished) {
        if (webVersion.contains(QStringLiteral("Not Found")))
            fw::MsgBox(SparkleModule::StrDescriptionFile + fw::EndOfLine() + SparkleModule::StrWasNotFound);
        else
            fw::MsgBox(SparkleModule::StrVersionNumbers + QStringLiteral(" ") + programVersion + SparkleModule::StrOr
                       + QStringLiteral("\"") + webVersion + QStringLiteral("\"") + SparkleModule::StrBadFormat);
        MsgAlreadyPublished = true;
    }
    return false;
}

void UpdateDlg::CheckVersion()
{
    // 2.1.3 gives 213 and 2.0.9 gives 209, so no warning is shown.
    UpdateGlobals::CheckClassVersion(QStringLiteral("UpdateDlg version: ("), QStringLiteral("2.1.3"),
                                     QStringLiteral("2.0.9"));
}
