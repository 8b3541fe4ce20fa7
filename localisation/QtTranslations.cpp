#include "localisation/QtTranslations.h"

#include "localisation/TextTables.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <memory>

namespace Localisation {

namespace {

// Qt's translations but for the names of the keys in shortcuts.
class QtTranslator : public QTranslator {
public:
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
std::unique_ptr<QtTranslator> g_installed;
// The file of the translations in force; empty without any.
QString g_installedFile;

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
    if (file == g_installedFile)
        return;
    auto translator = std::make_unique<QtTranslator>();
    if (!file.isEmpty() && !translator->load(file))
        file.clear();
    if (g_installed) {
        QCoreApplication::removeTranslator(g_installed.get());
        g_installed.reset();
    }
    g_installedFile = file;
    if (!file.isEmpty()) {
        QCoreApplication::installTranslator(translator.get());
        g_installed = std::move(translator);
    }
}

} // namespace Localisation
