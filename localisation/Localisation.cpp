// The localisation chain: the core texts, the update part's texts and the measuring texts, always
// in this order.
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "localisation/ModLoupeTexts.h"
#include "localisation/QtTranslations.h"
#include "localisation/TextTables.h"

namespace {
int g_chainRuns = 0;
} // namespace

namespace DuzudBasic {

void SetLangage()
{
    using namespace Localisation;
    ++g_chainRuns;
    TranslateQt(Langage);
    Apply(CoreHead());
    if (auto column = Column(Langage))
        Apply(CoreBranch(*column));

    YesPressed = 6;
    Write(Control("PrefsDlg", "PBOk"), StrOk);
    Write(Control("PrefsDlg", "PBCancel"), StrCancel);
    PBHeight = 20;
    SparkleModule::SetLangageSparkle();
    ModLoupe::SetLangageLoupe();
}

} // namespace DuzudBasic

namespace SparkleModule {

void SetLangageSparkle()
{
    using namespace Localisation;
    if (auto column = Column(DuzudBasic::Langage))
        Apply(UpdateBranch(*column));
}

} // namespace SparkleModule

namespace ModLoupe {

void SetLangageLoupe()
{
    using namespace Localisation;
    const std::optional<int> column = Column(DuzudBasic::Langage);
    if (column)
        Apply(MeasuringBranch(*column));

    // The documentation prompt repeats the preferences dialog's check box.
    if (auto dontAsk = Read(Control("PrefsDlg", "CBDontAsk")))
        Write(Control("WaskForDoc", "CBDontAsk"), *dontAsk);
    // The keyboard-shortcut command carries the heading of the shortcut list. Without the
    // documentation prompt the heading is the one the branch gives it.
    std::optional<QString> heading = Read(Control("WaskForDoc", "LabelRac"));
    if (!heading && column)
        heading = TextOf(ShortcutListHeading(), *column);
    if (heading)
        Write(Menu("MenuShortCuts"), *heading);
    Write(Control("WaskForDoc", "PBOk"), DuzudBasic::StrOk);
    LabelDxText = QStringLiteral("Delta X: ");
    LabelDyText = QStringLiteral("Delta Y: ");
}

} // namespace ModLoupe

namespace Localisation {

int ChainRuns() { return g_chainRuns; }

void Initialize()
{
    DuzudBasic::Langage = 0;
    AutoLangModule::Automatic = false;
    AutoLangModule::AutoLangage = 0;
    AutoLangModule::setSystemConstantForTests(std::nullopt);
    setQtTranslationsFolderForTests(std::nullopt);
    TranslateQt(0);
    LocalisedWindows::clearForTests();
    // Every text variable of the core texts, emptied.
    std::vector<Assignment> all = CoreHead();
    for (Assignment& a : CoreBranch(0))
        all.push_back(std::move(a));
    for (const Assignment& a : all)
        if (a.target.kind == Target::Variable)
            a.target.variable->clear();
    DuzudBasic::YesPressed = 0;
    DuzudBasic::PBHeight = 0;
}

} // namespace Localisation
