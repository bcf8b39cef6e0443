/*
 * Tests the help window: opening by context number with the contents page as the fallback, that
 * links between pages lead to existing files, that every page is linked from the contents and
 * styles its headings alike, use through F1 from a modal dialog, and search within the page.
 * TFiche_Aide::Ouverte gives the open help window, and a second request reuses it rather than
 * opening another one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>

#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/saisie_fenetres.h"
#include "base/aide.h"
#include "base/fiche_standard.h"

namespace qlm {
namespace {

// The file name of the page shown, or an empty string when no help window is open.
QString PageAffichee()
{
    TFiche_Aide* aide = TFiche_Aide::Ouverte();
    return aide ? QFileInfo(test::Controle<QTextBrowser>(aide, "TBAide")->source().toLocalFile()).fileName() : QString();
}

TEST(Aide, OuvreLaPageDuContexteOuLeSommaire)
{
    AfficheAide(AidePresentation);
    ASSERT_NE(TFiche_Aide::Ouverte(), nullptr);
    EXPECT_TRUE(TFiche_Aide::Ouverte()->isVisible());
    EXPECT_EQ(PageAffichee(), "1000.html");
    EXPECT_TRUE(test::Controle<QTextBrowser>(TFiche_Aide::Ouverte(), "TBAide")->toPlainText().contains("Présentation de Quelmo"));

    // A context whose page does not exist opens the contents, in the same window.
    TFiche_Aide* fenetre = TFiche_Aide::Ouverte();
    // No page exists for 9999, so the request falls back to 1005.html, the contents.
    AfficheAide(9999);
    EXPECT_EQ(TFiche_Aide::Ouverte(), fenetre);
    EXPECT_EQ(PageAffichee(), "1005.html");
    fenetre->close();
}

TEST(Aide, LesLiensDesPagesMenentADesPagesExistantes)
{
    const QDir dossier(QString::fromStdString(DossierAide()));
    const QStringList pages = dossier.entryList({"*.html"});
    ASSERT_TRUE(pages.contains("1000.html"));
    ASSERT_TRUE(pages.contains("1005.html"));
    // Captures only href targets with no quote, '#' or ':' in them, so anchors and links with a
    // scheme are not checked.
    const QRegularExpression lien(R"re(href="([^"#:]+)")re");
    for (const QString& page : pages) {
        QFile fichier(dossier.filePath(page));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(fichier.readAll());
        for (auto it = lien.globalMatch(html); it.hasNext();) {
            const QString cible = it.next().captured(1);
            // A failure names both the page and the target that does not exist.
            EXPECT_TRUE(dossier.exists(cible)) << page.toStdString() << " -> " << cible.toStdString();
        }
    }
}

// The contents link every page, and every page's headings are drawn in the one heading style.
TEST(Aide, SommaireEtTitresCommuns)
{
    const QDir dossier(QString::fromStdString(DossierAide()));
    QFile sommaire(dossier.filePath("1005.html"));
    ASSERT_TRUE(sommaire.open(QIODevice::ReadOnly));
    const QString html_sommaire = QString::fromUtf8(sommaire.readAll());
    for (const QString& page : dossier.entryList({"*.html"})) {
        SCOPED_TRACE(page.toStdString());
        // The context is the file name's number: "1000.html" gives 1000.
        const int contexte = QFileInfo(page).baseName().toInt();
        // The contents page is not required to link to itself.
        if (contexte != AideSommaire) { EXPECT_TRUE(html_sommaire.contains("href=\"" + page + "\"")); }
        AfficheAide(contexte);
        int titres = 0;
        for (QTextBlock bloc = test::Controle<QTextBrowser>(TFiche_Aide::Ouverte(), "TBAide")->document()->begin(); bloc.isValid();
             bloc = bloc.next()) {
            // Blocks with heading level 0 are body text and are not counted.
            if (bloc.blockFormat().headingLevel() == 0) continue;
            ++titres;
            EXPECT_EQ(bloc.charFormat().foreground().color(), QColor("#1f5fbf")) << bloc.text().toStdString();
        }
        // Each page must have at least one heading, so the colour check cannot pass on an empty
        // set.
        EXPECT_GT(titres, 0);
    }
    TFiche_Aide::Ouverte()->close();
}

// A key as the display delivers it: to the native window, where a window blocked by a modal
// one drops it.
void ToucheFenetre(QWidget* fenetre, int touche)
{
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier);
    // Sent to the native window rather than the widget, so Qt's modal blocking applies, as it does
    // to real keys; press and release are both sent.
    QApplication::sendEvent(fenetre->windowHandle(), &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier);
    QApplication::sendEvent(fenetre->windowHandle(), &relache);
}

// Help opened with F1 from a modal window, whether the help window was already open before
// it or not, takes keys while the modal window stays open.
TEST(Aide, UtilisableDepuisUneFenetreModale)
{
    // Runs once with help closed and once with help already open before the modal dialog is shown.
    for (const bool deja_ouverte : {false, true}) {
        SCOPED_TRACE(deja_ouverte ? "aide déjà ouverte" : "aide fermée");
        if (deja_ouverte) AfficheAide(AideSommaire);
        TFicheStandard fiche;
        fiche.FixeContexteAide(AidePresentation);
        bool modale_restee = false, page_defilee = false, aide_fermee = false;
        // Runs once the modal dialog is open; fiche.exec below blocks until this handler rejects
        // it.
        test::QuandOuverte<TFicheStandard>([&](TFicheStandard* modale) {
            ToucheFenetre(modale, Qt::Key_F1);
            TFiche_Aide* aide = TFiche_Aide::Ouverte();
            if (aide && aide->isVisible()) {
                // A small window with events processed gives the page a scroll range, so End can
                // move the scroll bar above 0.
                aide->resize(400, 200);
                QApplication::processEvents();
                test::Controle<QTextBrowser>(aide, "TBAide")->setFocus();
                ToucheFenetre(aide, Qt::Key_End);
                // A moved scroll bar proves that the key reached the help window despite the modal
                // one.
                page_defilee = test::Controle<QTextBrowser>(aide, "TBAide")->verticalScrollBar()->value() > 0;
                ToucheFenetre(aide, Qt::Key_Escape);
                aide_fermee = !aide->isVisible();
            }
            // Read before reject, which closes the modal dialog.
            modale_restee = modale->isVisible();
            modale->reject();
        });
        fiche.exec();
        EXPECT_TRUE(page_defilee);
        EXPECT_TRUE(aide_fermee);
        EXPECT_TRUE(modale_restee);
    }
}

// Enter in the search field selects the next occurrence, then the first one again.
TEST(Aide, RechercheDansLaPage)
{
    AfficheAide(AidePresentation);
    TFiche_Aide* aide = TFiche_Aide::Ouverte();
    ASSERT_NE(aide, nullptr);
    QTextBrowser* page = test::Controle<QTextBrowser>(aide, "TBAide");
    const QString texte = page->toPlainText();
    const QString mot = "imprim";
    const int premiere = texte.indexOf(mot, 0, Qt::CaseInsensitive);
    const int deuxieme = texte.indexOf(mot, premiere + 1, Qt::CaseInsensitive);
    // The page must contain the word at least twice for the next-occurrence step to be tested.
    ASSERT_GE(deuxieme, 0);

    test::Controle<QLineEdit>(aide, "ERecherche")->setText(mot);
    const std::vector<int> attendues{premiere, deuxieme};
    std::vector<int> trouvees;
    for (int i = 0; i < 2; ++i) {
        test::Touche(test::Controle<QLineEdit>(aide, "ERecherche"), Qt::Key_Return);
        // Each Return moves the selection to the next occurrence, recorded by its start.
        trouvees.push_back(page->textCursor().selectionStart());
    }
    EXPECT_EQ(trouvees, attendues);
    EXPECT_EQ(page->textCursor().selectedText().toLower(), mot);

    // After the last occurrence the search starts again from the top; a missing word finds nothing.
    while (page->textCursor().selectionStart() != texte.lastIndexOf(mot, -1, Qt::CaseInsensitive))
        ASSERT_TRUE(aide->ChercheSuivant(mot));
    // One more search after the last occurrence wraps round to the first.
    EXPECT_TRUE(aide->ChercheSuivant(mot));
    EXPECT_EQ(page->textCursor().selectionStart(), premiere);
    EXPECT_FALSE(aide->ChercheSuivant("introuvable"));
    aide->close();
}

} // namespace
} // namespace qlm
