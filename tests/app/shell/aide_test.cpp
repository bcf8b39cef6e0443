/*
 * Checks the help window: a context number opens that page, and a context whose page is missing
 * opens the contents page in the window already open. It also checks that every relative link in
 * the help folder's HTML pages names a file found there. PageAffichee reads the file name of the
 * open window's browser source and gives an empty name when no help window is open.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>

#include "shell/aide.h"

namespace qlm {
namespace {

QString PageAffichee()
{
    TFiche_Aide* aide = TFiche_Aide::Ouverte();
    return aide ? QFileInfo(aide->TBAide()->source().toLocalFile()).fileName() : QString();
}

TEST(Aide, OuvreLaPageDuContexteOuLeSommaire)
{
    AfficheAide(AidePresentation);
    ASSERT_NE(TFiche_Aide::Ouverte(), nullptr);
    EXPECT_TRUE(TFiche_Aide::Ouverte()->isVisible());
    EXPECT_EQ(PageAffichee(), "1000.html");
    EXPECT_TRUE(TFiche_Aide::Ouverte()->TBAide()->toPlainText().contains("Présentation de Quelmo"));

    // A context whose page does not exist opens the contents, in the same window.
    TFiche_Aide* fenetre = TFiche_Aide::Ouverte();
    AfficheAide(1023);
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
    // The capture stops at '#', ':' or the closing quote, so anchored links and scheme links such
    // as http ones do not match; only plain file names are checked against the folder.
    const QRegularExpression lien(R"re(href="([^"#:]+)")re");
    for (const QString& page : pages) {
        QFile fichier(dossier.filePath(page));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(fichier.readAll());
        for (auto it = lien.globalMatch(html); it.hasNext();) {
            const QString cible = it.next().captured(1);
            EXPECT_TRUE(dossier.exists(cible)) << page.toStdString() << " -> " << cible.toStdString();
        }
    }
}

} // namespace
} // namespace qlm
