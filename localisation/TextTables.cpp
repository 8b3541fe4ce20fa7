/*
 * Holds the program's texts as constant tables, one row per target with one wording per language
 * column, and turns a column into an ordered list of assignments. CoreHead gives the site and
 * help-document names that do not depend on the language. CoreBranch, MeasuringBranch and
 * UpdateBranch give a column's table rows, and the first two append composed texts after them: the
 * About item, the help document's names, the products page, the about text and the shortcut list.
 * Apply writes a list in its order, so a later assignment to the same target overwrites an earlier
 * one. Column is the range check that both the chain and TextOf rely on.
 */
#include "localisation/TextTables.h"

#include "framework/Exceptions.h"
#include "framework/Text.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/ModLoupeTexts.h"
#include "localisation/Site.h"
#include "localisation/SparkleTexts.h"

#include <QStringList>
#include <string>

namespace Localisation {

namespace {

// Texts that other texts are built from: the about box's title (the About item starts with it)
// and the documentation prompt's heading of the shortcut list (MenuShortCuts repeats it).
constexpr Texts kAboutDlgTitle = { "About ", "À propos de ", "Über " };
// Used twice: as the caption of the documentation prompt's LabelRac in the measuring rows, and by
// ModLoupe through ShortcutListHeading for the shortcut menu item when the prompt window does not
// exist.
constexpr Texts kShortcutListHeading = { "Keyboard shortcuts", "Raccourcis clavier", "Tastatur-Shortcuts" };

// The core texts of the language branch.
constexpr TextRow kCoreTexts[] = {
    { Menu("FichierMenu"), { "File", "&Fichier", "Ablage" } },
    { Menu("AideMenu"), { "Help", "Aide", "Hilfe" } },
    { LOCALISED_VAR(DuzudBasic::AboutDlgTitle), kAboutDlgTitle },
    { Menu("MenuTools"), { "Tools", "Outils", "Werkzeuge" } },
    { Menu("AidePreferences"), { "Preferences...", "Préférences...", "Einstellungen ..." } },
    { Menu("AideHelp"), { "Vitrascope help...", "Aide de Vitrascope...", "Hilfe Vitrascope..." } },
    { Menu("MenuShowHideTools"), { "Show tools", "Montrer les outils", "Werkzeugepalette einblenden" } },
    { LOCALISED_VAR(DuzudBasic::PrefsDlgTitle), { "Preferences", "Préférences", "Einstellungen" } },
    { LOCALISED_VAR(DuzudBasic::FrenchLangage), { "French", "Français", "Französisch" } },
    { LOCALISED_VAR(DuzudBasic::GermanLangage), { "German", "Allemand", "Deutsch" } },
    { LOCALISED_VAR(DuzudBasic::EnglishLangage), { "English", "Anglais", "Englisch" } },
    { LOCALISED_VAR(DuzudBasic::AutomaticLangage), { "Automatic", "Automatique", "Automatik" } },
    { LOCALISED_VAR(DuzudBasic::STLangageText), { "Langage choice", "Choix du langage", "Auswahl der Sprache" } },
    { LOCALISED_VAR(DuzudBasic::STVersionText), { "Version ", "Version ", "Version" } },
    { LOCALISED_VAR(DuzudBasic::STLocalIPText), { "Local IP adress", "Adresse IP locale", "lokale IP-Adresse" } },
    { LOCALISED_VAR(DuzudBasic::STUpdateText), { "For updates, visit the site:", "Pour les mises à jour visiter le site:", "Für die Aktualisierung besuchen der Website:" } },
    { LOCALISED_VAR(DuzudBasic::STOrientationText), { "Paper orientation", "Orientation du papier", "Ausrichtung des Papiers" } },
    { LOCALISED_VAR(DuzudBasic::UnableToOpenFile), { "Unable to find file ", "Impossible de trouver le fichier ", "Datei nicht gefunden" } },
    { LOCALISED_VAR(DuzudBasic::LookFileOnTheWeb), { "Try to locate the file on the web.", "Essai pour localiser le fichier sur le web.", "Versuch, um die Datei auf dem Web." } },
    { LOCALISED_VAR(DuzudBasic::UnableToOpenAddress), { "Unable to open the address:", "Impossible d'ouvrir l'adresse\u00A0:", "Die Adresse kann nicht geöffnet werden:" } },
    { LOCALISED_VAR(DuzudBasic::StrDestDoesNotExistError), { "Destination does not exist.", "La destination n'existe pas.", "Das Ziel ist nicht vorhanden." } },
    { LOCALISED_VAR(DuzudBasic::StrFileNotFound), { "File not found.", "Fichier introuvable.", "Datei nicht gefunden." } },
    { LOCALISED_VAR(DuzudBasic::StrAccessDenied), { "Access denied.", "Accès non autorisé.", "Zugriff verweigert." } },
    { LOCALISED_VAR(DuzudBasic::StrNotEnoughMemory), { "Out of memory.", "Mémoire insuffisante.", "Nicht genügend Speicher." } },
    { LOCALISED_VAR(DuzudBasic::StrFileInUse), { "File in use.", "Fichier en cours d'utilisation.", "Datei wird verwendet." } },
    { LOCALISED_VAR(DuzudBasic::StrInvalidName), { "Invalid name or file already exist.", "Nom incorrect ou le fichier existe déjà.", "Ungültiger Name oder die Datei bereits vorhanden." } },
    { LOCALISED_VAR(DuzudBasic::Warning), { "Warning", "Attention", "Warnung" } },
    { LOCALISED_VAR(DuzudBasic::ReadFileError), { "Read error.", "Erreur de lecture.", "Fehler beim Lesen." } },
    { LOCALISED_VAR(DuzudBasic::WriteFileError), { "Write error.", "Erreur d'écriture.", "Fehler beim Schreiben." } },
    { LOCALISED_VAR(DuzudBasic::UnKnownError), { "Unknown error I/O ", "Erreur inconnue E/S ", "Unbekannter Fehler I / O" } },
    { LOCALISED_VAR(DuzudBasic::StrOk), { "Ok", "Ok", "Ok" } },
    { LOCALISED_VAR(DuzudBasic::StrCancel), { "Cancel", "Annuler", "Abbrechen" } },
    { LOCALISED_VAR(DuzudBasic::LastWarningBeforeLiving), { "Do you want to save your changes ?", "Voulez-vous enregistrer vos modifications ?", "Sie wollen um die Änderungen zu sichern ?" } },
    { LOCALISED_VAR(DuzudBasic::StrWelcome), { "Wellcome in", "Bienvenue dans", "Willkommen" } },
    { LOCALISED_VAR(DuzudBasic::StrToStart), { "Click in the window to start...", "Cliquez dans la fenêtre pour démarrer...", "Klicken Sie im Fenster zu starten ..." } },
    { Control("AboutDlg", "STemailTo"), { "Suggestions and comments, write to:", "Suggestions et remarques, écrivez à:", "Anregungen und Anmerkungen schreiben Sie bitte an:" } },
    { LOCALISED_VAR(DuzudBasic::StrSave), { "Save", "Enregistrer", "Sichern" } },
    { LOCALISED_VAR(DuzudBasic::StrNoSave), { "Don’t Save", "Ne pas enregistrer", "Nicht sichern" } },
    { LOCALISED_VAR(DuzudBasic::StrNoSaveWarning), { "If you don't save, your changes will be lost.", "Si vous n'enregistrez pas, vos modifications seront perdues.", "Wenn Sie nicht sichern, gehen Ihre Änderungen verloren." } },
    { LOCALISED_VAR(DuzudBasic::StrIOError), { "Error Read/Write. file: ", "Erreur Lecture/Ecriture. Fichier: ", "Fehler Lesen/Schreiben. Datei: " } },
    { LOCALISED_VAR(DuzudBasic::StrVeryBadError), { "You are the victim of a near fatal mistake...", "Vous êtes victime d'une erreur presque fatale...", "Sie sind das Opfer einer beinahe tödlichen Fehler..." } },
};

// The measuring texts of the language branch.
constexpr TextRow kMeasuringTexts[] = {
    { LOCALISED_VAR(ModLoupe::StrSaveAction), { "Saving", "Sauvegarde", "Sichern" } },
    { LOCALISED_VAR(ModLoupe::StrSaveLocation), { "Choose where to save of your picture", "Choisissez où sauvegarder votre image", "Wählen Sie, wo Ihr Bild zu speichern" } },
    { Menu("MenuReticuleOnOff"), { "Reticule On/Off", "Réticule On/Off", "Reticule On/Off" } },
    { LOCALISED_VAR(ModLoupe::StrArbitraryUnits), { "AU", "UA", "AE" } },
    { LOCALISED_VAR(ModLoupe::StrRectPoints), { "Rectangular dots", "Points rectangulaires", "Rechteckige Punkte" } },
    { LOCALISED_VAR(ModLoupe::StrCirPoints), { "Circular dots", "Points circulaires", "Kreisförmige Punkte" } },
    { Control("PrefsDlg", "LabelColorPoint"), { "Points color", "Couleur des points", "Farbe Punkte" } },
    { Control("PrefsDlg", "LabelColorSegments"), { "Lines color", "Couleur des traits", "Farbe Züge" } },
    { LOCALISED_VAR(ModLoupe::StrNoScaleSeg),
      { "Sorry, but to calculate a scale you must have defined:\nA point of origin (cmd + O) and an end point (cmd + E)",
        "Désolé, mais pour calculer une échelle vous devez avoir défini:\nUn point origine (cmd+O) et un point extrémité (cmd+E)",
        "Sorry, aber auf einer Skala von Ihnen definierten berechnen muss:\nEin Ursprungpunkt (cmd + O) und einen Endpunkt (cmd + E)" } },
    { LOCALISED_VAR(ModLoupe::StrShouldBe1), { "The origin must be different from the end.", "L'origine doit être différente de l'extrémité.", "Die Ursprung muss sich von dem Ende verschieden." } },
    { LOCALISED_VAR(ModLoupe::StrShouldBe2), { "The end must be different from the origin.", "L'extrémité doit être différente de l'origine.", "Das Ende muss sich von der Ursprung verschieden." } },
    { Title("WShowScale"), { "Choice of scale", "Choix d'échelle", "Wahl der Maßstab" } },
    { Control("WShowScale", "LabelLongReal"), { "Actual length", "Longueur réelle", "Tatsächliche Länge" } },
    { Control("WShowScale", "LabelUnit"), { "unit", "Unité", "Einheit" } },
    { LOCALISED_VAR(ModLoupe::StrScale), { "Scale 100 px = ", "Échelle 100 px = ", "Maßstab 100 px = " } },
    { Menu("ZoomShrink"), { "Shrink", "Réduction", "Verkleinern" } },
    { Menu("ZoomGrow"), { "Grow", "Augmenter", "Wachsen" } },
    { Menu("MenuFixeOrg"), { "Set origin", "Définir l'origine", "Stellen Ursprung" } },
    { Menu("MenuFixeExtremity"), { "Set extremity", "Définir l'extrémité", "Stellen Ende" } },
    { Menu("MenuShowLength"), { "Show the length", "Montrer la longueur", "Anzeigen die Länge" } },
    { Menu("MenuCopyColor"), { "Copy local color", "Copier la couleur locale", "Kopieren Lokalfarbe" } },
    { Title("WShowLength"), { "Length", "Longueur", "Länge" } },
    { LOCALISED_VAR(ModLoupe::LabelOrgText), { "Origin: ", "Origine: ", "Ursprung: " } },
    { LOCALISED_VAR(ModLoupe::LabelExtText), { "Extremity: ", "Extrémité: ", "Ende: " } },
    { LOCALISED_VAR(ModLoupe::LabelLentgthText), { "Length: ", "Longueur: ", "Länge: " } },
    { LOCALISED_VAR(ModLoupe::LabelRealLentgthText), { "Actual length: ", "Longueur réelle: ", "Tatsächliche Länge: " } },
    { Title("WaskForDoc"), { "Documentation ?", "Documentation ?", "Dokumentation ?" } },
    { Control("WaskForDoc", "LabelRac"), kShortcutListHeading },
    { Control("WaskForDoc", "CBAskDoc"), { "Want to see the documentation ?", "Voulez-vous consulter la documentation ?", "Möchten Sie die Dokumentation sehen ?" } },
    { Control("PrefsDlg", "CBDontAsk"), { "Do not ask anymore the documentation at start", "Ne plus demander la documentation au démarrage", "Nicht mehr fragen Sie in der Dokumentation zu Beginn" } },
    { Control("PrefsDlg", "GBCodage"), { "Color coding", "Codage couleur", "Farbcodierung" } },
    { Title("WShowPath"), { "Path data", "Données du parcours", "Wegdaten" } },
    { Control("WShowPath", "PBErase"), { "Clear the path", "Effacer le parcours", "Mach den Weg frei" } },
    { LOCALISED_VAR(ModLoupe::StrEtapes), { "Stages", "Étapes", "Etappen" } },
    { LOCALISED_VAR(ModLoupe::StrFixScaleFirst), { "Before measuring a path you need to establish the scale.", "Avant de mesurer un parcours vous devez établir l'échelle.", "Bevor der messung von Einem Weg Müssen sie Den Maßstab zu etablieren." } },
    { LOCALISED_VAR(ModLoupe::StrNoSteps), { "No path is defined, its length can not be determined.", "Aucun parcours n'est défini, sa longueur ne peut donc être déterminée.", "Keine Weg definiert ist, kann seine Länge nicht bestimmt werden." } },
};

// The update texts of the language branch.
constexpr TextRow kUpdateTexts[] = {
    { Control("WLoadUpdate", "PBGo"), { "Download the update", "Télécharger la mise à jour", "Laden Sie das Update" } },
    { Control("WLoadUpdate", "PBUpdate"), { "Do update", "Faire la mise à jour", "Zur Aktualisierung" } },
    { Title("WLoadUpdate"), { "Downloading", "Téléchargement", "Herunterladen" } },
    { LOCALISED_VAR(SparkleModule::StrSparkleInitError), { "Failed to initialize Sparkle", "Echec à l'initialisation de Sparkle", "Fehler bei der Initialisierung von Sparkle" } },
    { Menu("MenuCheckUpdate"), { "Check for update", "Vérifier les mises à jour", "Nach Updates suchen" } },
    { Control("PrefsDlg", "CBUpdAtStart"), { "Check for updates at start", "Vérifier les mises à jour au démarrage", "Nach Updates beim Start" } },
    { LOCALISED_VAR(SparkleModule::StrNotWebConnected),
      { "You are not connected to a network.\nYou cannot check for update...",
        "Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...",
        "Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates suchen..." } },
    { Title("UpdateDlg"), { "Checking update", "Vérification des mises à jour", "Update-Prüfung aus" } },
    { Control("UpdateDlg", "PBOk"), { "Ok", "Ok", "Ok" } },
    { Control("UpdateDlg", "PBYes"), { "Yes", "Oui", "Ja" } },
    { Control("UpdateDlg", "PBNo"), { "No", "Non", "Nein" } },
    { Control("UpdateDlg", "PBAbort"), { "Abort", "Abandonner", "Aufgeben" } },
    { LOCALISED_VAR(SparkleModule::StrVersionNumbers), { "Warging ! The version numbers", "Attention ! Les numéros de version", "Achtung! Die Versionsnummern" } },
    { LOCALISED_VAR(SparkleModule::StrBadFormat), { " are not well formatted", " ne sont pas correctement formatés", " nicht korrekt formatiert" } },
    { LOCALISED_VAR(SparkleModule::StrOr), { " or ", " ou ", " oder " } },
    { Title("WEventLog"), { "Events Log", "Registre des événements", "Bericht der Ereignisse" } },
    { LOCALISED_VAR(SparkleModule::StrWebPatient), { "Please wait, searching for updates on the web...", "Patientez SVP, recherche des mises à jour sur le web...", "Bitte warten, Suche nach Updates im Internet..." } },
    { LOCALISED_VAR(SparkleModule::StrTheSearch), { "Research at:", "La recherche à l'adresse:", "Die Forschung an:" } },
    { LOCALISED_VAR(SparkleModule::StrNotASuccess), { "is unsuccessful. Do you want to continue ?", "est infructueuse. Voulez-vous continuer ?", "fehlgeschlagen ist. Wollen Sie fortfahren ?" } },
    { LOCALISED_VAR(SparkleModule::StrDescriptionFile), { "The description file:", "Le fichier de description:", "Die Beschreibungsdatei:" } },
    { LOCALISED_VAR(SparkleModule::StrWasNotFound), { " was not found.", " n'a pas été trouvé.", " wurde nicht gefunden." } },
    { LOCALISED_VAR(SparkleModule::StrDownloadNoSuccess), { "Warning ! Download is not successfull", "Attention ! Le téléchargement n'est pas réussi", "Achtung! Der Download ist nicht erfolgreich" } },
    { LOCALISED_VAR(SparkleModule::StrDownloadSuccess), { "Download is successfull", "Le téléchargement est réussi", "Der Download ist erfolgreich" } },
};

// The keyboard-shortcut list.
constexpr Texts kShortcutLines[] = {
    { "alt+A : zoom value = 1", "alt+A : valeur du zoom = 1", "alt+A : Zoom-Wert = 1" },
    { "alt+B : zoom value = 2", "alt+B : valeur du zoom = 2", "alt+B : Zoom-Wert = 2" },
    { "alt+C : zoom value = 4", "alt+C : valeur du zoom = 4", "alt+C : Zoom-Wert = 4" },
    { "alt+D : zoom value = 8", "alt+D : valeur du zoom = 8", "alt+D : Zoom-Wert = 8" },
    { "alt+R : Reticule On/Off", "alt+R : Réticule On/Off", "alt+R : Reticule On/Off" },
    { "alt+S : Save image", "alt+S : Enregistrer l'image", "alt+S : Bild speichern" },
    { "cmd+S : reduces the window", "cmd+S : réduit la fenêtre", "cmd+S : reduziert das Zeitfenster" },
    { "cmd+G : increases the window", "cmd+G : augmente la fenêtre", "cmd+G : erhöht das Fenster" },
    { "cmd+O : set origin", "cmd+O : fixe l'origine", "cmd+O : Stellen Sie Anfangspunkte" },
    { "cmd+E : set extremity", "cmd+E : fixe l'extrémité", "cmd+E : Stellen Sie Extremität" },
    { "cmd+L : shows the length", "cmd+L : affiche la longueur", "cmd+L : zeigt die Länge" },
    { "Arrows: fix the offset", "Les flèches : fixent le décalage", "Pfeile: Befestigung des Offset" },
    { "cmd+Z : cancel the offset", "cmd+Z : annule le décalage", "cmd+Z : abbrechen Offset" },
    { "cmd+M : sets the scale for a path", "cmd+M : fixe l'échelle pour un parcours", "cmd+M : setzt den Maßstab für einen Weg" },
    { "cmd+P : creates a point along the path", "cmd+P : crée un point du parcours", "cmd+P : erstellt einen Punkt auf dem Weg" },
    { "cmd+R : displays the length of the path", "cmd+R : affiche la longueur du parcours", "cmd+R : zeigt die Länge des Weges" },
    { "cmd+C : color copy in the clipboard", "cmd+C : copie la couleur dans le presse-papier", "cmd+C : Farbkopie in der Zwischenablage" },
    { "-------------------------------------------------", "-------------------------------------------------", "-------------------------------------------------" },
    { "cmd+, : access to the preferences dialog", "cmd+, : accès au dialogue préférences", "cmd+, : Zugang zu den Einstellungen-Dialog" },
    { "cmd+: : access to the About dialog", "cmd+: : accès au dialogue À propos", "cmd+: : Zugriff auf den Info-Dialog" },
    { "cmd+; : update", "cmd+; : mise à jour", "cmd+; : Aktualisierung" },
    { "cmd+K : access to this dialogue", "cmd+K : accès à ce dialogue", "cmd+K : Zugang zu dieser Dialog" },
    { "cmd+Q or close the window: exits the application", "cmd+Q ou fermer la fenêtre : quitte l'application", "cmd+Q oder das Fenster schließen: die Anwendung beendet" },
    { "Alt+H : Marnovelle House", "Alt+H : Marnovelle House", "Alt+H : Marnovelle House" },
    { "F1 : access to documentation", "F1 : accès à la documentation", "F1 : Zugang zur Dokumentation" },
};

// The about box's description, line by line.
constexpr Texts kAboutLines[] = {
    { "     Vitrascope is an utility to analyze pixels and measure distances between pixels on the screen.", "     Vitrascope est un utilitaire pour analyser les pixels et mesurer les distances sur l'écran.", "   Vitrascope ist ein Dienstprogramm, um Pixel analysieren und Entfernungen zwischen Pixels auf dem Bildschirm messen." },
    { "     Type F1 for access to the help file.", "     Tapez F1 fpour accéder au fichier d'aide.", "   Geben Sie F1 für Zugriff in der Hilfe." },
    { "     Modification date: February 27 2014", "     Date de modification: 27 février 2014", "   Datum der Änderung: 27. Februar 2014" },
    { "           Creation date: June 23, 2012", "            Date de création: 23 juin 2012", "         Erstellungsdatum: 23. Juni 2012" },
};

// The word that the help document's name and the products page carry for each column; column 1
// gives "French", so the document becomes Site::Product + "French" + ".pdf".
constexpr Texts kDocumentLanguageWords = { "English", "French", "German" };

// Picks one column from every line and joins the results with the platform's line ending, with
// none after the last line; an empty span gives the empty text and checks nothing.
QString joinedLines(std::span<const Texts> lines, int column)
{
    QStringList out;
    // TextOf checks the column on each line, so a bad column throws at the first line before
    // anything is joined.
    for (const Texts& line : lines)
        out << TextOf(line, column);
    return out.join(fw::EndOfLine());
}

// Returns the same Texts unchanged. Its only work is to throw OutOfBoundsException when Column
// rejects the index, for example 3 or -1, before TextOf indexes the array with it.
const Texts& checkedColumn(const Texts& texts, int column)
{
    if (!Column(column))
        throw fw::OutOfBoundsException("no language column " + std::to_string(column));
    return texts;
}

// The help document's name before the language is added, and its folder on the maker's site.
QString bareHelpFileName() { return QStringLiteral("MacHelp"); }
// The help folder on the site, from the one site address. CoreHead writes it bare, and CoreBranch
// appends the language's document name to it.
QString bareUrlHelpFileName()
{
    return Site::Address + QStringLiteral("/Contents/") + Site::Product + QStringLiteral("/MacHelp");
}

// The rows' texts in a column, in the rows' order.
std::vector<Assignment> assignmentsOf(std::span<const TextRow> rows, int column)
{
    // One assignment per row, in the table's order, so Apply writes the targets in the order in
    // which the table lists them; the target is copied as it is and only the text depends on the
    // column.
    std::vector<Assignment> out;
    for (const TextRow& row : rows)
        out.push_back({ row.target, TextOf(row.text, column) });
    return out;
}

} // namespace

// The range test for language indices: 0 up to LanguageCount - 1 map to the same column, and any
// other value, negative ones included, maps to nullopt. Callers skip a whole branch on nullopt.
std::optional<int> Column(int32_t langage)
{
    if (langage >= 0 && langage < LanguageCount)
        return int(langage);
    return std::nullopt;
}

// Decodes the table's UTF-8 bytes and replaces each \n with fw::EndOfLine(), so a two-line text
// such as StrNoScaleSeg breaks with the platform's line ending. Throws through checkedColumn for a
// column that Column rejects.
QString TextOf(const Texts& texts, int column)
{
    return QString::fromUtf8(checkedColumn(texts, column)[column]).replace(QLatin1Char('\n'), fw::EndOfLine());
}

// Read-only views of the tables. Each span covers its whole array, so its size follows the number
// of rows.
std::span<const TextRow> CoreTexts() { return kCoreTexts; }
std::span<const Texts> AboutLines() { return kAboutLines; }
const Texts& DocumentLanguageWords() { return kDocumentLanguageWords; }
std::span<const TextRow> MeasuringTexts() { return kMeasuringTexts; }
std::span<const Texts> ShortcutLines() { return kShortcutLines; }
// The same object that the LabelRac row uses, so the menu item and the prompt's label always carry
// the same wording for a column.
const Texts& ShortcutListHeading() { return kShortcutListHeading; }

// The language-independent texts, applied before the branch on every run of the chain.
// Localisation::Initialize walks this list together with CoreBranch(0) to find the core variables
// it empties, so a new core text variable must appear in one of the two lists to be reset.
std::vector<Assignment> CoreHead()
{
    // HelpFileName, URLHelpFileName and MarnoSiteURL get bare values here; CoreBranch replaces
    // them for a valid column, and with an invalid index they keep these bare values.
    return {
        { LOCALISED_VAR(DuzudBasic::MarnoSiteMail), QStringLiteral("mailto:") + Site::MailAddress },
        { LOCALISED_VAR(DuzudBasic::WebFolder), Site::Product },
        { LOCALISED_VAR(DuzudBasic::HelpFileName), bareHelpFileName() },
        { LOCALISED_VAR(DuzudBasic::URLHelpFileName), bareUrlHelpFileName() },
        { LOCALISED_VAR(DuzudBasic::MarnoSiteURL), Site::Address + QStringLiteral("/index.html") },
        { Control("AboutDlg", "STmailName"), Site::AuthorName },
        { LOCALISED_VAR(DuzudBasic::STCopyrightText), Site::CopyrightLine },
    };
}

// Returns the table's rows first and the composed texts after them. Because the list is applied in
// order, the composed help names and products page replace the bare ones that CoreHead wrote
// earlier in the same run.
std::vector<Assignment> CoreBranch(int column)
{
    std::vector<Assignment> out = assignmentsOf(kCoreTexts, column);

    // The About item names the about box's title and the product.
    const QString aboutTitle = TextOf(kAboutDlgTitle, column);
    // The About item reuses the about box title's wording; in column 1 it becomes "À propos de " +
    // Site::Product + "...".
    out.push_back({ Menu("AideApropos"), aboutTitle + Site::Product + QStringLiteral("...") });
    // The help document and the products page of the language.
    const QString word = TextOf(kDocumentLanguageWords, column);
    // Built once and used by both help names; column 2 gives Site::Product + "German" + ".pdf".
    const QString document = Site::Product + word + QStringLiteral(".pdf");
    // The web copy sits in the site's help folder and is opened through OpenAddress when the local
    // document cannot be found.
    out.push_back({ LOCALISED_VAR(DuzudBasic::URLHelpFileName), bareUrlHelpFileName() + document });
    out.push_back({ LOCALISED_VAR(DuzudBasic::HelpFileName), bareHelpFileName() + document });
    // The products page of the language; column 0 gives Site::Address +
    // "/Contents/ProductsEnglish.html".
    out.push_back({ LOCALISED_VAR(DuzudBasic::MarnoSiteURL),
                    Site::Address + QStringLiteral("/Contents/Products") + word + QStringLiteral(".html") });
    // The four about lines become one text separated by the platform's line endings, for the about
    // box.
    out.push_back({ LOCALISED_VAR(DuzudBasic::AboutStr), joinedLines(kAboutLines, column) });
    return out;
}

// The table's rows, and then the whole shortcut list joined into the prompt's TARaccourcis text
// area, which setCaption fills with setPlainText.
std::vector<Assignment> MeasuringBranch(int column)
{
    std::vector<Assignment> out = assignmentsOf(kMeasuringTexts, column);
    // Appended after the rows, so it is written after the LabelRac heading; when WaskForDoc is
    // missing, Write skips this target like the others of that window.
    out.push_back({ Control("WaskForDoc", "TARaccourcis"), joinedLines(kShortcutLines, column) });
    return out;
}

// The update texts have no composed entries, only the table's rows.
std::vector<Assignment> UpdateBranch(int column) { return assignmentsOf(kUpdateTexts, column); }

// Writes each target in the list's order. The first Write that throws (a missing menu item or
// control, or a control without a caption) stops the rest of the list, and the writes before it
// stay done.
void Apply(const std::vector<Assignment>& assignments)
{
    for (const Assignment& a : assignments)
        Write(a.target, a.text);
}

} // namespace Localisation
