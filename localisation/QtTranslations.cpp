#include "localisation/QtTranslations.h"

#include "localisation/TextTables.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <array>

namespace Localisation {

namespace {

// Qt's translations but for the names of the keys in shortcuts.
class QtTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QShortcut") == 0)
            return QString();
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

// The suffix of Qt's translation files of each language; English has none.
constexpr std::array<const char*, LanguageCount> kQtLanguage = { nullptr, "fr", "de" };

std::optional<QString> g_folderForTests;
// The translations in force, if any; owned by the application object, so that they go before it.
QPointer<QtTranslator> g_installed;

} // namespace

QString QtTranslationsFolder()
{
    return g_folderForTests.value_or(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void setQtTranslationsFolderForTests(std::optional<QString> folder) { g_folderForTests = std::move(folder); }

void TranslateQt(int32_t langage)
{
    const std::optional<int> column = Column(langage);
    if (!column)
        return;
    QString file;
    if (const char* suffix = kQtLanguage[size_t(*column)])
        file = QtTranslationsFolder() + QStringLiteral("/qtbase_") + QLatin1String(suffix) + QStringLiteral(".qm");
    if (!QFileInfo(file).isFile())
        file.clear();
    if (file == (g_installed ? g_installed->filePath() : QString()))
        return;
    QtTranslator* translator = nullptr;
    if (!file.isEmpty()) {
        translator = new QtTranslator(QCoreApplication::instance());
        if (!translator->load(file)) {
            delete translator;
            translator = nullptr;
            file.clear();
        }
    }
    if (g_installed) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
    }
    g_installed = translator;
    if (translator)
        QCoreApplication::installTranslator(translator);
}

} // namespace Localisation
