// The update texts in each language: every text and caption, exactly as they read, the windows
// that their first run creates, and an index without a language.
#include "app/MainMenuBar.h"
#include "localisation/Language.h"
#include "localisation/TextTables.h"
#include "support/LocalisationFixture.h"
#include "update/SparkleModule.h"
#include "update/UpdateDlg.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

#include <climits>
#include <gtest/gtest.h>


namespace {

struct Texts {
    const char* english;
    const char* french;
    const char* german;
    const char* in(int language) const { return language == 0 ? english : language == 1 ? french : german; }
};

// What each target reads after the localisation, as the users see it.
struct Row {
    std::function<QString()> read;
    const char* what;
    Texts text;
};

QString buttonText(QWidget* w) { return qobject_cast<QAbstractButton*>(w)->text(); }

class UpdateTexts : public testx::LocalisationTest {
protected:
    std::vector<Row> rowsOfTheTable()
    {
        using namespace SparkleModule;
        auto var = [](const QString& v) { return [&v] { return v; }; };
        return {
            { [] { return buttonText(WLoadUpdate::Instance().PBGo()); }, "WLoadUpdate.PBGo",
              { "Download the update", "Télécharger la mise à jour", "Laden Sie das Update" } },
            { [] { return buttonText(WLoadUpdate::Instance().PBUpdate()); }, "WLoadUpdate.PBUpdate",
              { "Do update", "Faire la mise à jour", "Zur Aktualisierung" } },
            { [] { return WLoadUpdate::Instance().Title(); }, "WLoadUpdate", { "Downloading", "Téléchargement", "Herunterladen" } },
            { var(StrSparkleInitError), "StrSparkleInitError",
              { "Failed to initialize Sparkle", "Echec à l'initialisation de Sparkle", "Fehler bei der Initialisierung von Sparkle" } },
            { [] { return MainMenuBar::Instance()->Item("MenuCheckUpdate")->Text(); }, "MenuCheckUpdate",
              { "Check for update", "Vérifier les mises à jour", "Nach Updates suchen" } },
            { [] { return caption("PrefsDlg", "CBUpdAtStart"); }, "PrefsDlg.CBUpdAtStart",
              { "Check for updates at start", "Vérifier les mises à jour au démarrage", "Nach Updates beim Start" } },
            { var(StrNotWebConnected), "StrNotWebConnected",
              { "You are not connected to a network.\nYou cannot check for update...",
                "Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...",
                "Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates suchen..." } },
            { [] { return UpdateDlg::Instance().Title(); }, "UpdateDlg",
              { "Checking update", "Vérification des mises à jour", "Update-Prüfung aus" } },
            { [] { return buttonText(UpdateDlg::Instance().PBOk()); }, "UpdateDlg.PBOk", { "Ok", "Ok", "Ok" } },
            { [] { return buttonText(UpdateDlg::Instance().PBYes()); }, "UpdateDlg.PBYes", { "Yes", "Oui", "Ja" } },
            { [] { return buttonText(UpdateDlg::Instance().PBNo()); }, "UpdateDlg.PBNo", { "No", "Non", "Nein" } },
            { [] { return buttonText(UpdateDlg::Instance().PBAbort()); }, "UpdateDlg.PBAbort", { "Abort", "Abandonner", "Aufgeben" } },
            { var(StrVersionNumbers), "StrVersionNumbers",
              { "Warging ! The version numbers", "Attention ! Les numéros de version", "Achtung! Die Versionsnummern" } },
            { var(StrBadFormat), "StrBadFormat",
              { " are not well formatted", " ne sont pas correctement formatés", " nicht korrekt formatiert" } },
            { var(StrOr), "StrOr", { " or ", " ou ", " oder " } },
            { [] { return WEventLog::Instance().Title(); }, "WEventLog",
              { "Events Log", "Registre des événements", "Bericht der Ereignisse" } },
            { var(StrWebPatient), "StrWebPatient",
              { "Please wait, searching for updates on the web...", "Patientez SVP, recherche des mises à jour sur le web...",
                "Bitte warten, Suche nach Updates im Internet..." } },
            { var(StrTheSearch), "StrTheSearch", { "Research at:", "La recherche à l'adresse:", "Die Forschung an:" } },
            { var(StrNotASuccess), "StrNotASuccess",
              { "is unsuccessful. Do you want to continue ?", "est infructueuse. Voulez-vous continuer ?",
                "fehlgeschlagen ist. Wollen Sie fortfahren ?" } },
            { var(StrDescriptionFile), "StrDescriptionFile",
              { "The description file:", "Le fichier de description:", "Die Beschreibungsdatei:" } },
            { var(StrWasNotFound), "StrWasNotFound", { " was not found.", " n'a pas été trouvé.", " wurde nicht gefunden." } },
            { var(StrDownloadNoSuccess), "StrDownloadNoSuccess",
              { "Warning ! Download is not successfull", "Attention ! Le téléchargement n'est pas réussi",
                "Achtung! Der Download ist nicht erfolgreich" } },
            { var(StrDownloadSuccess), "StrDownloadSuccess",
              { "Download is successfull", "Le téléchargement est réussi", "Der Download ist erfolgreich" } },
        };
    }
};

// Which of the three windows exist, in the order of the table.
std::string existing()
{
    return std::string(WLoadUpdate::Exists() ? "W" : "-") + (UpdateDlg::Exists() ? "U" : "-") + (WEventLog::Exists() ? "E" : "-");
}

} // namespace

TEST_F(UpdateTexts, ReadAsTheyShouldInEachLanguage)
{
    const std::vector<Row> table = rowsOfTheTable();
    // Each order of two languages, so that every text is replaced by the next language's.
    for (int first : { 0, 1, 2 })
        for (int second : { 2, 0, 1 }) {
            localise(first);
            localise(second);
            for (const Row& row : table)
                EXPECT_EQ(row.read(), QString::fromUtf8(row.text.in(second))) << row.what << " in language " << second;
        }
}

TEST_F(UpdateTexts, AnIndexWithoutALanguageChangesNone)
{
    const std::vector<Row> table = rowsOfTheTable();
    // On a first run nothing is written and no update window is made.
    localise(3);
    EXPECT_EQ(existing(), "---");
    EXPECT_TRUE(SparkleModule::StrSparkleInitError.isEmpty());
    EXPECT_EQ(MainMenuBar::Instance()->Item("MenuCheckUpdate")->Text(), "Check Update");
    for (int32_t index : { 3, -1, INT_MAX, INT_MIN }) {
        localise(1);
        localise(index);
        for (const Row& row : table)
            EXPECT_EQ(row.read(), QString::fromUtf8(row.text.french)) << row.what << " after index " << index;
    }
}

TEST_F(UpdateTexts, TheFirstRunCreatesTheThreeUpdateWindowsHiddenInOrder)
{
    // The table's targets one by one, as the routine assigns them.
    std::vector<std::string> seen;
    for (const Localisation::Assignment& a : Localisation::UpdateBranch(0)) {
        Localisation::Write(a.target, a.text);
        if (seen.empty() || seen.back() != existing())
            seen.push_back(existing());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{ "W--", "WU-", "WUE" }));
    localise(2);
    for (QWidget* w : std::initializer_list<QWidget*>{ &WLoadUpdate::Instance(), &UpdateDlg::Instance(), &WEventLog::Instance() })
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}
