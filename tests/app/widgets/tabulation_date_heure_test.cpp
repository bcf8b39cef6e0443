// The date and time pickers of the sessions grid (meeting window) and of the presence hours
// (request windows) driven from the keyboard alike: they open on their first part, Tab goes
// from the date to the time and out of the editor, Shift+Tab back; out of the editor the value
// is taken and the focus is back on the grid.
#include <gtest/gtest.h>

#include <QAction>
#include <QDateEdit>
#include <QFrame>
#include <QListWidget>
#include <QTimeEdit>
#include <functional>
#include <memory>
#include <variant>

#include "data/base/globales.h"
#include "meeting/fiche_reunion.h"
#include "requests/fiche_rdv_parents.h"
#include "requests/fiche_rdv_professeurs.h"
#include "requests/grille_horaires.h"
#include "support/fenetres/saisie_fenetres.h"
#include "support/interface_scriptee.h"
#include "support/reunion_placement.h"
#include "temps/date_heure.h"
#include "widgets/grille_saisie.h"

namespace qlm {
namespace {

enum class Editeur { Seances, PresenceParents, PresenceProfesseurs };

// One window of a fresh school, its grid and how its editor opens over the first session's
// start (sessions grid) or the participant's arrival in it (presence hours).
struct Fenetre {
    std::unique_ptr<test::ReunionPlacement> ecole;
    std::unique_ptr<QWidget> fiche;
    QAbstractItemView* grille = nullptr;
    QWidget* panneau = nullptr;
    QListWidget* liste = nullptr;  // the presence hours' list of hours
    std::function<void()> ouvre;
    std::function<double()> valeur;
};

// A session over three weeks (11/03/2024 17:00 to 02/04/2024 05:40), or one evening
// (11/03/2024 17:00 to 18:20).
Fenetre Ouvre(Editeur editeur, bool plusieurs_jours, bool liste)
{
    Fenetre f;
    f.ecole = std::make_unique<test::ReunionPlacement>(std::vector<int>{plusieurs_jours ? 3100 : 8}, 2, 1);
    RReunion& r = f.ecole->reunion();
    if (editeur == Editeur::Seances) {
        auto* fiche = new TFiche_Reunion(nullptr, &r);
        f.fiche.reset(fiche);
        TGrilleSaisie* grille = fiche->GridSeances();
        f.grille = grille;
        f.panneau = test::Controle<QFrame>(fiche, "PDateHeure");
        // Enter on the start, after the timetable warning.
        f.ouvre = [grille] {
            grille->setCurrentCell(0, 1);
            grille->setFocus();
            test::Touche(grille, Qt::Key_Return);
        };
        f.valeur = [&r] { return r.seances[0].debut; };
    } else {
        TFiche_Demandes* fiche = editeur == Editeur::PresenceParents
                                     ? static_cast<TFiche_Demandes*>(new TFiche_RdvParents(nullptr, &r))
                                     : new TFiche_RdvProfesseurs(nullptr, &r);
        f.fiche.reset(fiche);
        GrilleHoraires* horaires = fiche->GridHoraires();
        horaires->TMIListe()->setChecked(liste);
        f.grille = horaires;
        f.panneau = horaires->PDateHeure();
        f.liste = horaires->LBListeHeures();
        f.ouvre = [horaires] {
            horaires->setCurrentCell(0, 1);
            horaires->setFocus();
            test::Touche(horaires, Qt::Key_F2);
        };
        f.valeur = [fiche] { return fiche->Edition().Participant()->presences[0].debut; };
    }
    test::Active(f.fiche.get());
    return f;
}

struct Ouverture {};  // the editor opened again
using Pas = std::variant<Qt::Key, const char*, Ouverture>;  // a key, a text typed, an opening

TEST(TabulationDateHeure, DeLaDateALHeurePuisHorsDeLEditeurEtRetour)
{
    const Qt::Key tab = Qt::Key_Tab, retour = Qt::Key_Backtab, droite = Qt::Key_Right, echap = Qt::Key_Escape;
    const struct Cas {
        Editeur editeur;
        std::vector<Pas> pas;
        double attendu;
        bool plusieurs_jours = true;
        bool liste = false;
    } cas[] = {
        {Editeur::Seances, {"12/03/2024", tab, "18:30", tab}, EncodeDateHeure(2024, 3, 12, 18, 30)},
        {Editeur::PresenceParents, {"12/03/2024", tab, "18:30", tab}, EncodeDateHeure(2024, 3, 12, 18, 30)},
        {Editeur::PresenceProfesseurs, {"12/03/2024", tab, "18:30", tab}, EncodeDateHeure(2024, 3, 12, 18, 30)},
        // Back from the time to the date, on its first part.
        {Editeur::Seances, {tab, "18:30", retour, "13/03/2024", tab, tab}, EncodeDateHeure(2024, 3, 13, 18, 30)},
        {Editeur::PresenceParents, {tab, "18:30", retour, "13/03/2024", tab, tab}, EncodeDateHeure(2024, 3, 13, 18, 30)},
        // Opened again after the month was used: typing starts with the day.
        {Editeur::Seances, {droite, echap, Ouverture{}, "14/03/2024", tab, tab}, EncodeDateHeure(2024, 3, 14, 17, 0)},
        {Editeur::PresenceProfesseurs, {droite, echap, Ouverture{}, "14/03/2024", tab, tab},
         EncodeDateHeure(2024, 3, 14, 17, 0)},
        {Editeur::PresenceParents, {tab, droite, echap, Ouverture{}, "14/03/2024", tab, "19:05", tab},
         EncodeDateHeure(2024, 3, 14, 19, 5)},
        // Shift+Tab out of the date leaves the editor the other way, taking the value too.
        {Editeur::Seances, {"15/03/2024", retour}, EncodeDateHeure(2024, 3, 15, 17, 0)},
        {Editeur::PresenceParents, {"15/03/2024", retour}, EncodeDateHeure(2024, 3, 15, 17, 0)},
        // The list of hours comes first: Tab from it to the date, Shift+Tab from the date to it.
        {Editeur::PresenceParents, {tab, "12/03/2024", tab, "18:30", tab}, EncodeDateHeure(2024, 3, 12, 18, 30), true,
         true},
        {Editeur::PresenceProfesseurs, {tab, "13/03/2024", retour, tab, tab, "18:45", tab},
         EncodeDateHeure(2024, 3, 13, 18, 45), true, true},
        // A session on one day: the date cannot change, the time is the first part.
        {Editeur::PresenceParents, {"17:40", tab}, EncodeDateHeure(2024, 3, 11, 17, 40), false},
        {Editeur::PresenceProfesseurs, {"17:40", retour}, EncodeDateHeure(2024, 3, 11, 17, 40), false},
    };
    test::InterfaceScripteeInstallee iu;
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::Message() << "éditeur " << int(c.editeur) << ", cas " << (&c - cas));
        Fenetre f = Ouvre(c.editeur, c.plusieurs_jours, c.liste);
        RReunion& r = f.ecole->reunion();
        r.modifiee = false;
        f.ouvre();
        ASSERT_TRUE(f.panneau->isVisible());
        const bool liste = f.liste && f.liste->isVisible();
        ASSERT_EQ(liste, c.liste);
        if (!liste) {
            auto* picker = qobject_cast<QDateTimeEdit*>(QApplication::focusWidget());
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->isEnabled() && qobject_cast<QDateEdit*>(picker) != nullptr, c.plusieurs_jours);
        }
        for (size_t i = 0; i < c.pas.size(); ++i) {
            const Qt::Key* touche = std::get_if<Qt::Key>(&c.pas[i]);
            if (touche) test::ToucheAuFocus(*touche);
            else if (const char* const* texte = std::get_if<const char*>(&c.pas[i])) test::TapeAuFocus(*texte);
            else f.ouvre();
            // Up to the last step the editor stays open, but for Escape.
            const bool ferme = touche && *touche == echap;
            if (i + 1 < c.pas.size()) { ASSERT_EQ(f.panneau->isVisible(), !ferme) << "pas " << i; }
        }
        EXPECT_FALSE(f.panneau->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.grille);
        EXPECT_NEAR(f.valeur(), c.attendu, 1e-6);
        EXPECT_TRUE(r.modifiee);
        EXPECT_TRUE(f.fiche->isVisible());
    }
}

} // namespace
} // namespace qlm
