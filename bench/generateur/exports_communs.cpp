/*
 * Helpers shared by the export writers, each reading the generated school in G.Structure. They
 * split a generated full name, list the teacher, class and subject of every teaching service, list
 * pupils sorted by surname, find a class's principal teacher, pick the subjects to export and
 * build their Sconet codes.
 */
#include "exports_communs.h"

#include <algorithm>
#include <cstdio>

#include "data/base/globales.h"
#include "data/base/textes_constants.h"
#include "exports.h"
#include "text/casse.h"

namespace qlm::gen {

NomPrenom CoupeNom(const std::string& complet)
{
    const size_t blanc = complet.rfind(' ');
    // Without a blank, the whole text is the surname and the first name is empty; "ABC DEF Ghi"
    // gives "ABC DEF" and "Ghi".
    if (blanc == std::string::npos) return {complet, ""};
    return {complet.substr(0, blanc), complet.substr(blanc + 1)};
}

std::vector<ServiceGenere> ServicesGeneres()
{
    std::vector<ServiceGenere> services;
    for (const RProf& prof : G.Structure.Professeurs)
        for (const std::vector<int32_t>& service : prof.services) {
            // A service is a class number followed by subject indices; an empty service or an
            // unknown class is skipped.
            const RClasse* classe = service.empty() ? nullptr : RechercheClasseEtab(G.Structure, service[0]);
            if (!classe) continue;
            for (size_t i = 1; i < service.size(); ++i) {
                const RDiscipline* discipline = RechercheDiscipline(G.Structure, service[i]);
                // Unknown subjects and the principal-teacher entry give no service.
                if (discipline && discipline->nom != NomDisciplinePP) services.push_back({&prof, classe, discipline});
            }
        }
    return services;
}

std::vector<EleveGenere> ElevesParNom()
{
    std::vector<EleveGenere> eleves;
    for (const RClasse& classe : G.Structure.ClassesEtab)
        for (const REleve& eleve : classe.eleves) eleves.push_back({&eleve, &classe});
    // stable_sort keeps pupils with equal surnames in class order; names are compared byte by
    // byte.
    std::stable_sort(eleves.begin(), eleves.end(), [](const EleveGenere& a, const EleveGenere& b) {
        return CompareOctets(a.eleve->nom, b.eleve->nom) < 0;
    });
    return eleves;
}

const RProf* ProfPrincipalDe(const RClasse& classe)
{
    const int32_t pp = IndexDisciplineNom(G.Structure, NomDisciplinePP);
    for (const RProf& prof : G.Structure.Professeurs)
        for (const std::vector<int32_t>& service : prof.services)
            if (!service.empty() && service[0] == classe.numero)
                for (size_t i = 1; i < service.size(); ++i)
                    if (service[i] == pp) return &prof;
    // The first teacher found wins; nullptr when no service names this class with the
    // principal-teacher subject.
    return nullptr;
}

std::vector<const RDiscipline*> DisciplinesExportees()
{
    std::vector<const RDiscipline*> disciplines;
    for (const RDiscipline& discipline : G.Structure.Disciplines)
        if (discipline.nom != NomDisciplinePP && discipline.nom != NomDisciplineSD) disciplines.push_back(&discipline);
    return disciplines;
}

std::string CodeSconet(const RDiscipline& discipline)
{
    char code[16];
    // Example: index 2 gives 20100 + 2200 = 22300, written "022300".
    std::snprintf(code, sizeof code, "%06d", 20100 + 1100 * discipline.index);
    return code;
}

// True for ranks 12, 37, 62 and so on.
bool AUnHomonyme(size_t rang_prof) { return rang_prof % 25 == 12; }

} // namespace qlm::gen
