/*
 * Fills combo boxes from meeting or school records. Each item stores a pointer to its record as a
 * void* in the item's data, which ObjetElement casts back. Each filler clears the combo first and
 * then selects its first item, or none when the combo is empty.
 */
#include "shell/remplissage_listes.h"

#include "data/base/globales.h"
#include "data/display/listes_selection.h"
#include "data/records/reunion.h"

namespace qlm {

namespace {

void AjouteElement(QComboBox* combo, const std::string& texte, void* objet = nullptr)
{
    // Text-only items, such as TousNiveaux, carry a null pointer, so ObjetElement gives null for
    // them.
    combo->addItem(QString::fromStdString(texte), QVariant::fromValue(objet));
}

void AjouteClasses(QComboBox* combo, const std::vector<RClasse*>& classes)
{
    for (RClasse* classe : classes) AjouteElement(combo, classe->nom, classe);
}

// An empty combo gets index -1, which leaves nothing selected.
void SelectionnePremier(QComboBox* combo) { combo->setCurrentIndex(combo->count() > 0 ? 0 : -1); }

} // namespace

void RemplitComboNiveauxReunion(const RReunion* reunion, QComboBox* niveaux)
{
    niveaux->clear();
    AjouteElement(niveaux, TousNiveaux);
    if (reunion) {
        for (const std::string& niveau : NiveauxReunion(*reunion)) AjouteElement(niveaux, niveau);
    }
    SelectionnePremier(niveaux);
}

void RemplitComboClassesReunion(RReunion* reunion, QComboBox* classes, const QComboBox* niveaux)
{
    classes->clear();
    // Reads the current text of niveaux, so the levels combo must be filled first.
    if (reunion) AjouteClasses(classes, ClassesDuNiveau(reunion->classes, niveaux->currentText().toStdString()));
    SelectionnePremier(classes);
}

void RemplitComboElevesClasse(RReunion* reunion, QComboBox* eleves, const QComboBox* classes)
{
    eleves->clear();
    // The class is looked up by its displayed name, so no pupils are listed when no class has that
    // name or no meeting is given.
    RClasse* classe = reunion ? RechercheClasseReunionNom(*reunion, classes->currentText().toStdString()) : nullptr;
    if (classe) {
        for (REleve& eleve : classe->eleves) AjouteElement(eleves, eleve.nom, &eleve);
    }
    SelectionnePremier(eleves);
}

void RemplitComboProfsReunion(RReunion* reunion, QComboBox* profs)
{
    profs->clear();
    if (reunion) {
        for (RProf& prof : reunion->profs) AjouteElement(profs, prof.nom, &prof);
    }
    SelectionnePremier(profs);
}

void RemplitComboNiveauxEtab(QComboBox* niveaux, bool tous_niveaux)
{
    niveaux->clear();
    if (tous_niveaux) AjouteElement(niveaux, TousNiveaux);
    // The levels come from the global G.Structure.
    for (const std::string& niveau : G.Structure.Niveaux) AjouteElement(niveaux, niveau);
    SelectionnePremier(niveaux);
}

void RemplitListeClassesNiveau(QComboBox* classes, const QComboBox* niveaux)
{
    classes->clear();
    AjouteClasses(classes, ClassesDuNiveau(G.Structure.ClassesEtab, niveaux->currentText().toStdString()));
    SelectionnePremier(classes);
}

} // namespace qlm
