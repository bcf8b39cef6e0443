/*
 * Fills Qt combo boxes from a meeting or from the school structure. Each filler clears its box,
 * adds items whose data is an int32 id, and then selects the first item, or none when the box is
 * empty. The class fillers read the level from the shown text of the level box, so that box must
 * be filled first. The pupil filler reads the class name from the class box in the same way.
 * IdElement reads an item's id back.
 */
#include "base/remplissage_listes.h"

#include "data/base/textes_constants.h"
#include "data/display/listes_selection.h"
#include "data/records/reunion.h"

namespace qlm {

namespace {

void AjouteElement(QComboBox* combo, const std::string& texte, int32_t id = AucunId)
{
    combo->addItem(QString::fromStdString(texte), QVariant::fromValue(id));
}

void AjouteClasses(QComboBox* combo, const std::vector<RClasse*>& classes)
{
    for (const RClasse* classe : classes) AjouteElement(combo, classe->nom, classe->numero);
}

// Index -1 leaves the box with no current item.
void SelectionnePremier(QComboBox* combo) { combo->setCurrentIndex(combo->count() > 0 ? 0 : -1); }

} // namespace

int32_t IdElement(const QComboBox* combo, int index)
{
    // A negative index, the default -1, means the current item; an out-of-range index or an empty
    // box gives AucunId.
    if (index < 0) index = combo->currentIndex();
    if (index < 0 || index >= combo->count()) return AucunId;
    const QVariant id = combo->itemData(index);
    // An item added without data holds an invalid QVariant, which is read as AucunId.
    return id.isValid() ? id.value<int32_t>() : AucunId;
}

void RemplitComboNiveauxReunion(const RReunion* reunion, QComboBox* niveaux)
{
    niveaux->clear();
    // The first item carries AucunId, like every level item.
    AjouteElement(niveaux, TousNiveaux);
    if (reunion) {
        for (const std::string& niveau : NiveauxReunion(*reunion)) AjouteElement(niveaux, niveau);
    }
    SelectionnePremier(niveaux);
}

void RemplitComboClassesReunion(RReunion* reunion, QComboBox* classes, const QComboBox* niveaux)
{
    classes->clear();
    // The level is matched by its shown text and not by an id, because level items carry AucunId.
    if (reunion) AjouteClasses(classes, ClassesDuNiveau(reunion->classes, niveaux->currentText().toStdString()));
    SelectionnePremier(classes);
}

void RemplitComboElevesClasse(RReunion* reunion, QComboBox* eleves, const QComboBox* classes)
{
    eleves->clear();
    // The class is looked up by its shown name; with no meeting or no class of that name, the box
    // stays empty.
    RClasse* classe = reunion ? RechercheClasseReunionNom(*reunion, classes->currentText().toStdString()) : nullptr;
    if (classe) {
        for (const REleve& eleve : classe->eleves) AjouteElement(eleves, eleve.nom, eleve.id);
    }
    SelectionnePremier(eleves);
}

void RemplitComboProfsReunion(RReunion* reunion, QComboBox* profs)
{
    profs->clear();
    if (reunion) {
        for (const RProf& prof : reunion->profs) AjouteElement(profs, prof.nom, prof.id);
    }
    SelectionnePremier(profs);
}

void RemplitComboNiveauxEtab(QComboBox* niveaux, bool tous_niveaux, const StructurePedagogique& s)
{
    niveaux->clear();
    // With `tous_niveaux` false, the first real level becomes the current item.
    if (tous_niveaux) AjouteElement(niveaux, TousNiveaux);
    for (const std::string& niveau : s.Niveaux) AjouteElement(niveaux, niveau);
    SelectionnePremier(niveaux);
}

void RemplitListeClassesNiveau(QComboBox* classes, const QComboBox* niveaux, StructurePedagogique& s)
{
    classes->clear();
    AjouteClasses(classes, ClassesDuNiveau(s.ClassesEtab, niveaux->currentText().toStdString()));
    SelectionnePremier(classes);
}

} // namespace qlm
