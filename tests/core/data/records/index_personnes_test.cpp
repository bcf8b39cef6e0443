// The lookups by id stay those of a scan of the meeting's lists in meeting order, whatever
// happened to the lists since the last lookup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/records/reunion.h"

namespace qlm {
namespace {

// Reference result: the first pupil with this id, scanning classes and then pupils in list order.
const REleve* EleveParParcours(const RReunion& reunion, int32_t id)
{
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves)
            if (eleve.id == id) return &eleve;
    return nullptr;
}

// Reference result for teachers: the first match in list order.
const RProf* ProfParParcours(const RReunion& reunion, int32_t id)
{
    for (const RProf& prof : reunion.profs)
        if (prof.id == id) return &prof;
    return nullptr;
}

// Three classes of five pupils with ids 1 to 5, 11 to 15 and 21 to 25, plus teachers with ids 1 to
// 6. Pupil and teacher ids overlap, so each lookup must search only its own lists.
RReunion ReunionDeDepart()
{
    RReunion reunion{RReunion::Vide{}};
    for (int c = 0; c < 3; ++c) {
        RClasse classe;
        classe.numero = c + 1;
        for (int e = 0; e < 5; ++e) classe.eleves.emplace_back("", "E" + std::to_string(e), 10 * c + e + 1, 0, 1);
        reunion.classes.push_back(classe);
    }
    for (int p = 0; p < 6; ++p) reunion.profs.emplace_back("P", "P", "-", "-", "-", p + 1, 0, 1);
    return reunion;
}

// Every id from 0 to 60 and every id of the meeting (present or not) found where the scan
// finds it.
void CompareAuParcours(RReunion& reunion)
{
    // The const reference routes the same lookups through the const overloads.
    const RReunion& constante = reunion;
    std::vector<int32_t> ids;
    // Ids 0 to 60 include absent ones. The meeting's own ids are added after them so that values
    // outside that range, such as 2000000000 or -5, are also checked.
    for (int32_t id = 0; id <= 60; ++id) ids.push_back(id);
    for (const RClasse& classe : reunion.classes)
        for (const REleve& eleve : classe.eleves) ids.push_back(eleve.id);
    for (const RProf& prof : reunion.profs) ids.push_back(prof.id);
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        const REleve* attendu = EleveParParcours(reunion, id);
        EXPECT_EQ(RechercheEleve(reunion, id), attendu);
        EXPECT_EQ(RechercheEleve(constante, id), attendu);
        const RClasse* classe = RechercheClasseEleve(reunion, id);
        // A class must be found exactly when a pupil is found.
        EXPECT_EQ(classe != nullptr, attendu != nullptr);
        // The found pupil's address must lie inside the returned class's storage, so the class
        // really holds that pupil.
        if (classe && attendu) { EXPECT_TRUE(attendu >= classe->eleves.data() && attendu < classe->eleves.data() + classe->eleves.size()); }
        EXPECT_EQ(RechercheProf(reunion, id), ProfParParcours(reunion, id));
        EXPECT_EQ(RechercheProf(constante, id), ProfParParcours(reunion, id));
    }
}

// A named change applied to the meeting; the name labels failures through SCOPED_TRACE.
struct Changement {
    const char* nom;
    std::function<void(RReunion&)> applique;
};

TEST(IndexPersonnes, RechercheSuitLesListesApresChaqueChangement)
{
    // The changes pile up on the same meeting, each acting on the result of the previous ones. In
    // "doublon plus loin", id 2 still exists in class 0, so the lookup must return the earlier
    // copy.
    const std::vector<Changement> changements = {
        {"rien", [](RReunion&) {}},
        {"élève retiré en tête", [](RReunion& r) { r.classes[0].eleves.erase(r.classes[0].eleves.begin()); }},
        {"élève ajouté en tête", [](RReunion& r) { r.classes[1].eleves.insert(r.classes[1].eleves.begin(), REleve("", "N", 50, 0, 1)); }},
        {"id changé sur place", [](RReunion& r) { r.classes[2].eleves[3].id = 55; r.profs[2].id = 56; }},
        {"élève changé de classe", [](RReunion& r) {
             r.classes[0].eleves.push_back(r.classes[2].eleves.back());
             r.classes[2].eleves.pop_back();
         }},
        {"ids hors suite", [](RReunion& r) {
             r.classes[1].eleves[0].id = 2000000000;
             r.classes[1].eleves[1].id = -5;
             r.profs[1].id = 2147483647;
         }},
        {"doublon plus loin", [](RReunion& r) { r.classes[2].eleves.push_back(REleve("", "D", 2, 0, 1)); }},
        {"classe retirée", [](RReunion& r) { r.classes.erase(r.classes.begin()); }},
        {"professeurs retournés", [](RReunion& r) { std::swap(r.profs.front(), r.profs.back()); r.profs.pop_back(); }},
        {"tout vidé", [](RReunion& r) { r.classes.clear(); r.profs.clear(); }},
    };
    RReunion reunion = ReunionDeDepart();
    for (const Changement& changement : changements) {
        SCOPED_TRACE(changement.nom);
        // Lookups are compared right after each change, with no rebuild call in between.
        changement.applique(reunion);
        CompareAuParcours(reunion);
        // A copy answers with its own persons.
        RReunion copie = reunion;
        // The reference scan of the copy yields pointers into the copy, so a lookup that still
        // pointed into the original meeting would fail here.
        CompareAuParcours(copie);
    }
}

} // namespace
} // namespace qlm
