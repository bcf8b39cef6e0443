/*
 * Tests the Qt user interface object: the wait window and whether closing it runs the event loop,
 * how often pending events are processed, the nested wait cursor, message boxes and their French
 * buttons, the default answer on Enter, an exception that reaches the event loop, and the password
 * prompt. Clic posts mouse events, so nothing reaches a button until a test processes events.
 * Tests that need BoiteMessage install the interface globally and uninstall it at the end. Each
 * modal window is answered from a zero-delay timer, which fires inside the window's own loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "data/base/erreurs.h"
#include "base/boite_message.h"
#include "support/fenetres/fenetre_modale.h"
#include "support/fenetres/saisie_fenetres.h"
#include "base/fiche_message.h"
#include "base/fiche_mot_de_passe.h"
#include "base/interface_qt.h"
#include "support/interface_scriptee.h"

namespace qlm {
namespace {

// Posts a press and then a release at the button's centre. QPushButton emits clicked only once
// both have been delivered, so the click stays pending until events are processed.
void Clic(QPushButton* bouton)
{
    const QPointF centre = QPointF(bouton->rect().center());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(bouton, new QMouseEvent(type, centre, bouton->mapToGlobal(centre),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
}

TEST(InterfaceQt, AttenteSansDelaiEnTest)
{
    // With a first argument of 0, FermeAttente returns without running the event loop, as the
    // zero-delay timer below shows.
    InterfaceQt iu(0);
    iu.AfficheAttente("Quelmo", "Chargement de la réunion...");
    ASSERT_NE(iu.Attente(), nullptr);
    EXPECT_TRUE(iu.Attente()->isVisible());
    EXPECT_EQ(iu.Attente()->windowTitle(), "Quelmo");
    EXPECT_EQ(test::Controle<QLabel>(iu.Attente(), "LInfo")->text(), "Chargement de la réunion...");
    // No wait: the event loop does not run, not even for a timer due at once.
    int minuteries = 0;
    QTimer::singleShot(0, [&] { ++minuteries; });
    iu.FermeAttente();
    EXPECT_EQ(minuteries, 0);
    EXPECT_EQ(iu.Attente(), nullptr);
    // The timer was only postponed: it fires as soon as events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(minuteries, 1);
}

// During the wait, timers still run but mouse input is discarded rather than queued.
TEST(InterfaceQt, LaSecondeDeLAttenteIgnoreLaSaisie)
{
    QPushButton bouton("Enregistrer");
    bouton.show();
    int clics = 0;
    QObject::connect(&bouton, &QPushButton::clicked, [&] { ++clics; });

    // Outside the wait the same click goes through.
    Clic(&bouton);
    QCoreApplication::processEvents();
    ASSERT_EQ(clics, 1);

    // With 500, FermeAttente runs the event loop, so the 50 ms timer below fires before it
    // returns.
    InterfaceQt iu(500);
    iu.AfficheAttente("Quelmo", "Enregistrement de la réunion...");
    int minuteries = 0;
    QTimer::singleShot(50, [&] {
        ++minuteries;
        Clic(&bouton);
        // Delivered now, within the wait, however late this timer ran on a busy machine.
        QCoreApplication::sendPostedEvents();
    });
    iu.FermeAttente();
    EXPECT_EQ(minuteries, 1) << "timers run during the wait";
    // A click that had only been delayed would be delivered here and would bring the count to 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(clics, 1) << "a click during the wait is dropped, not delayed";
}

TEST(InterfaceQt, TraiteEvenementsAuPlusSelonLIntervalle)
{
    // The second argument sets the interval: after the first call, later calls within 60000 ms
    // process nothing.
    InterfaceQt iu(0, 60000);
    int traites = 0;
    QTimer::singleShot(0, [&] { ++traites; });
    iu.TraiteEvenements();
    EXPECT_EQ(traites, 1);
    QTimer::singleShot(0, [&] { ++traites; });
    // However many times it is called, none of these calls falls outside the interval, so the
    // second timer stays pending.
    for (int i = 0; i < 1000; ++i) iu.TraiteEvenements();
    EXPECT_EQ(traites, 1);
    // Runs the pending timer while traites is still alive. Otherwise a later test's event
    // processing would call a lambda holding a reference to a destroyed local.
    QCoreApplication::processEvents();
}

TEST(InterfaceQt, SablierImbrique)
{
    // The wait cursor keeps a count: two true calls need two false calls before the override
    // cursor goes away.
    InterfaceQt iu(0);
    iu.Sablier(true);
    iu.Sablier(true);
    iu.Sablier(false);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    iu.Sablier(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The count does not go below zero, so an unmatched false leaves no cursor pushed or popped.
    iu.Sablier(false);  // one too many changes nothing
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(InterfaceQt, BoitesEnFrancaisEtReponses)
{
    // Each case gives a button set, the button texts expected on the box, the button to click and
    // the answer BoiteMessage must return.
    struct Cas {
        Boutons boutons;
        QStringList textes;
        QString clic;
        Reponse reponse;
    };
    const std::vector<Cas> cas = {
        {Boutons::Ok, {"OK"}, "OK", Reponse::Ok},
        {Boutons::OkAnnuler, {"OK", "Annuler"}, "Annuler", Reponse::Annuler},
        {Boutons::OuiNon, {"Oui", "Non"}, "Non", Reponse::Non},
        {Boutons::OuiNonAnnuler, {"Oui", "Non", "Annuler"}, "Oui", Reponse::Oui},
        {Boutons::OuiNonDefautNon, {"Oui", "Non"}, "Oui", Reponse::Oui},
    };
    InterfaceQt iu(0);
    // Makes BoiteMessage go through this Qt interface. It is uninstalled at the end so that no
    // later test reaches a destroyed object.
    InstalleInterfaceUtilisateur(&iu);
    for (const Cas& c : cas) {
        QStringList vus;
        QString titre;
        // BoiteMessage blocks in the box's modal loop, which is where this timer fires and finds
        // the box as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(boite, nullptr);
            titre = boite->windowTitle();
            for (QAbstractButton* b : boite->buttons()) vus << b->text();
            // Clicking a button closes the box and ends the blocking call with the matching
            // answer.
            for (QAbstractButton* b : boite->buttons())
                if (b->text() == c.clic) b->click();
        });
        EXPECT_EQ(BoiteMessage("Quelmo - Avertissement", "Continuer ?", Icone::Question, c.boutons), c.reponse);
        EXPECT_EQ(titre, "Quelmo - Avertissement");
        // Both lists are sorted so that only the set of texts is compared, not the order in which
        // the box lays out its buttons.
        vus.sort();
        QStringList attendus = c.textes;
        attendus.sort();
        EXPECT_EQ(vus, attendus);
    }
    InstalleInterfaceUtilisateur(nullptr);
}

// Enter, typed as a reflex, gives the default answer: yes, except for the questions that
// must not be answered yes without reading them.
TEST(InterfaceQt, EntreeDonneLaReponseParDefaut)
{
    const struct {
        Boutons boutons;
        Reponse reponse;
    } cas[] = {
        {Boutons::OkAnnuler, Reponse::Ok},
        {Boutons::OuiNon, Reponse::Oui},
        {Boutons::OuiNonAnnuler, Reponse::Oui},
        {Boutons::OuiNonDefautNon, Reponse::Non},
    };
    InterfaceQt iu(0);
    InstalleInterfaceUtilisateur(&iu);
    for (const auto& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.boutons));
        QString focus;
        QTimer::singleShot(0, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // If no box is active, nothing is done, and the answer check below reports the
            // failure.
            if (!boite) return;
            // Activates the box so that the key goes to the widget that has the focus inside it.
            test::Active(boite);
            if (QWidget* controle = QApplication::focusWidget()) {
                focus = controle->metaObject()->className();
                test::ToucheAuFocus(Qt::Key_Return);
            }
            // If Enter did not close the box, rejecting it ensures the modal call returns instead
            // of blocking the run.
            if (boite->isVisible()) boite->reject();
        });
        EXPECT_EQ(BoiteMessage("Quelmo", "Voulez-vous reprendre ce dossier ?", Icone::Question, c.boutons),
                  c.reponse);
        EXPECT_FALSE(focus.isEmpty()) << "the box takes the keyboard";
    }
    InstalleInterfaceUtilisateur(nullptr);
}

// An object whose event handling fails as the core fails: with an exception.
class Defaillant : public QObject {
public:
    bool event(QEvent* e) override
    {
        // Only the User event type throws; every other event takes the normal QObject path.
        if (e->type() == QEvent::User) throw ErreurQuelmo("Erreur RecaleHorairesSeances() : ancienne séance non trouvée");
        return QObject::event(e);
    }
};

TEST(ApplicationQuelmo, UneErreurQuiAtteintLaBoucleEstMontreeEtLaBouclePoursuit)
{
    // The scripted interface records each message instead of showing it, so the test can inspect
    // title, text and icon.
    test::InterfaceScripteeInstallee iu;
    Defaillant objet;
    // The event is posted, so the exception is thrown from inside processEvents, in the
    // application object that main creates for these tests.
    QCoreApplication::postEvent(&objet, new QEvent(QEvent::User));
    int suite = 0;
    QTimer::singleShot(0, [&] { ++suite; });
    QCoreApplication::processEvents();
    ASSERT_EQ(iu.iu.messages.size(), 1u);
    EXPECT_EQ(iu.iu.messages[0].titre, "Quelmo - Erreur");
    EXPECT_EQ(iu.iu.messages[0].texte, "Erreur RecaleHorairesSeances() : ancienne séance non trouvée");
    EXPECT_EQ(iu.iu.messages[0].icone, Icone::Erreur);
    // The zero-delay timer still fires in the same processEvents call, so the loop went on after
    // the exception.
    EXPECT_EQ(suite, 1);
}

TEST(InterfaceQt, LeMotDePasseEstDemandeParLaFenetre)
{
    InterfaceQt iu(0);
    // Only the exact case of the expected password is accepted: "tulipe" must be refused.
    for (const QString& saisie : {QString("Tulipe"), QString("tulipe")}) {
        bool accepte = false;
        QString invite;
        // RepondFenetreModale runs the first lambda, answers the modal TFiche_MotDePasse window
        // with the second one, and returns whether that window appeared.
        const bool vue = test::RepondFenetreModale<TFiche_MotDePasse>(
            [&] { accepte = iu.DemandeMotDePasse("Indiquez le mot de passe de la réunion", "Tulipe", ""); },
            [&](TFiche_MotDePasse& fiche) {
                invite = test::Controle<QLabel>(&fiche, "LInfo")->text();
                test::Controle<QLineEdit>(&fiche, "MEPass")->setText(saisie);
                fiche.BoutonOK()->click();
                // A wrong password leaves the window open, so Annuler is clicked to end the modal
                // call with a refusal.
                if (fiche.isVisible()) fiche.BoutonAnnuler()->click();
            });
        EXPECT_TRUE(vue);
        EXPECT_EQ(invite, "Indiquez le mot de passe de la réunion");
        EXPECT_EQ(accepte, saisie == "Tulipe");
    }
}

} // namespace
} // namespace qlm
