// The Sconet - STSWeb export of the generated school: subjects, pupils with their
// divisions, and the STSWeb file (teachers with their main-teacher divisions, divisions and
// groups with their services).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "data/base/globales.h"
#include "exports.h"
#include "exports_communs.h"
#include "text/casse.h"

namespace qlm::gen {

namespace {

// An XML text written element by element, in UTF-8.
class TexteXML {
public:
    // The root goes first on the stack of open elements, so Fin closes it last.
    explicit TexteXML(const char* racine) : texte_("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") { Ouvre(racine); }

    // Each Ouvre pushes its name and needs a matching Ferme, or Fin closes it. Every writer
    // returns *this so that calls chain.
    TexteXML& Ouvre(const std::string& nom, const std::vector<std::pair<std::string, std::string>>& attributs = {})
    {
        texte_ += '<' + nom;
        for (const auto& [cle, valeur] : attributs) texte_ += ' ' + cle + "=\"" + Echappe(valeur) + '"';
        texte_ += '>';
        ouverts_.push_back(nom);
        return *this;
    }
    TexteXML& Ferme()
    {
        // Ferme needs at least one open element and closes the innermost one.
        texte_ += "</" + ouverts_.back() + ">";
        ouverts_.pop_back();
        // A line break follows only when at most three elements remain open. In Eleves, closing an
        // ELEVE leaves root, DONNEES and ELEVES open, so a break follows. Closing a STRUCTURE
        // inside STRUCTURES_ELEVE leaves four open, so no break follows and deeper elements share
        // their parent's line.
        if (ouverts_.size() <= 3) texte_ += '\n';
        return *this;
    }
    // An empty element is written whole and never goes on the stack.
    TexteXML& Vide(const std::string& nom, const std::vector<std::pair<std::string, std::string>>& attributs)
    {
        texte_ += '<' + nom;
        for (const auto& [cle, valeur] : attributs) texte_ += ' ' + cle + "=\"" + Echappe(valeur) + '"';
        texte_ += "/>";
        return *this;
    }
    TexteXML& Texte(const std::string& nom, const std::string& valeur)
    {
        // A leaf element is written whole in one call, outside the stack. Only the value is
        // escaped, not the name.
        texte_ += '<' + nom + '>' + Echappe(valeur) + "</" + nom + '>';
        return *this;
    }
    // Every element closed.
    const std::string& Fin()
    {
        while (!ouverts_.empty()) Ferme();
        return texte_;
    }

private:
    // Only the four characters below are replaced. Every other byte is copied as it is, so
    // multi-byte UTF-8 passes unchanged. Attribute values are always quoted with double quotes,
    // which is why '"' is escaped.
    static std::string Echappe(const std::string& valeur)
    {
        std::string sortie;
        for (char c : valeur) {
            switch (c) {
            case '&': sortie += "&amp;"; break;
            case '<': sortie += "&lt;"; break;
            case '>': sortie += "&gt;"; break;
            case '"': sortie += "&quot;"; break;
            default: sortie += c;
            }
        }
        return sortie;
    }

    std::string texte_;
    std::vector<std::string> ouverts_;
};

void Ecrit(const std::string& chemin, const std::string& octets)
{
    // trunc replaces any earlier file. binary writes '\n' as a single byte.
    std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
    fichier << octets;
    // A file that failed to open also fails the flush, so both cases throw with the path.
    if (!fichier.flush()) throw std::runtime_error("écriture impossible : " + chemin);
}

// Pupils are offset by 100000 and teachers by 50000: pupil 7 gives "100007", teacher 7 gives
// "50007", and that teacher's homonym gives "59007".
std::string IdSconetEleve(const REleve& eleve) { return std::to_string(100000 + eleve.id); }
std::string IdSconetProf(int32_t id) { return std::to_string(50000 + id); }
// 0 maps to "3", 1 to "2", and anything else to "1".
const char* CiviliteSconet(int32_t civilite) { return civilite == 0 ? "3" : civilite == 1 ? "2" : "1"; }

std::string Nomenclatures()
{
    TexteXML xml("BEE_NOMENCLATURES");
    xml.Ouvre("DONNEES").Ouvre("MATIERES");
    for (const RDiscipline* discipline : DisciplinesExportees()) {
        // Each MATIERE is closed before the next one opens, so all of them sit directly under
        // MATIERES.
        xml.Ouvre("MATIERE", {{"CODE_MATIERE", CodeSconet(*discipline)}})
            .Texte("CODE_GESTION", discipline->abrege)
            .Texte("LIBELLE_LONG", Majuscules(discipline->nom))
            .Texte("LIBELLE_EDITION", discipline->nom)
            .Ferme();
    }
    return xml.Fin();
}

// The pupils in name order, their divisions in the order of their identifiers. One pupil in
// 101 has left the school; one in 53 is named in a second division too; one in 7 belongs to
// a group.
std::string Eleves()
{
    // The ELEVES section follows par_nom. The STRUCTURES section follows lignes, which stable_sort
    // puts in id order while keeping name order among equal ids.
    const std::vector<EleveGenere> par_nom = ElevesParNom();
    std::vector<EleveGenere> lignes = par_nom;
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const EleveGenere& a, const EleveGenere& b) { return a.eleve->id < b.eleve->id; });

    TexteXML xml("BEE_ELEVES");
    xml.Ouvre("DONNEES").Ouvre("ELEVES");
    for (const EleveGenere& ligne : par_nom) {
        const NomPrenom nom = CoupeNom(ligne.eleve->nom);
        xml.Ouvre("ELEVE", {{"ELEVE_ID", IdSconetEleve(*ligne.eleve)}}).Texte("NOM", nom.nom).Texte("PRENOM", nom.prenom);
        // Ids 17, 118, 219 and so on get leaving code "12".
        if (ligne.eleve->id % 101 == 17) xml.Texte("CODE_MOTIF_SORTIE", "12");
        xml.Ferme();
    }
    // This closes ELEVES and opens STRUCTURES beside it under DONNEES.
    xml.Ferme().Ouvre("STRUCTURES");
    const std::vector<RClasse>& classes = G.Structure.ClassesEtab;
    for (const EleveGenere& ligne : lignes) {
        xml.Ouvre("STRUCTURES_ELEVE", {{"ELEVE_ID", IdSconetEleve(*ligne.eleve)}});
        xml.Ouvre("STRUCTURE").Texte("CODE_STRUCTURE", ligne.classe->code_str).Texte("TYPE_STRUCTURE", "D").Ferme();
        if (ligne.eleve->id % 53 == 5) {
            // The extra division is classes[id % class count]. With id 58 and 10 classes it is
            // classes[8], which can be the pupil's own division.
            const RClasse& autre = classes[size_t(ligne.eleve->id) % classes.size()];
            xml.Ouvre("STRUCTURE").Texte("CODE_STRUCTURE", autre.code_str).Texte("TYPE_STRUCTURE", "D").Ferme();
        }
        // Ids 3, 10, 17 and so on join the group "LAT" plus the first character of their level,
        // the same code Structure gives that level's group.
        if (ligne.eleve->id % 7 == 3)
            xml.Ouvre("STRUCTURE").Texte("CODE_STRUCTURE", "LAT" + ligne.classe->niveau.substr(0, 1))
                .Texte("TYPE_STRUCTURE", "G")
                .Ferme();
        xml.Ferme();
    }
    return xml.Fin();
}

void Enseignants(TexteXML& xml)
{
    // The map is keyed by the address of a teacher in Professeurs, so the lookup below uses
    // &profs[p]. Each teacher's classes keep the order of ClassesEtab.
    std::map<const RProf*, std::vector<const RClasse*>> principal_de;
    for (const RClasse& classe : G.Structure.ClassesEtab)
        if (const RProf* principal = ProfPrincipalDe(classe)) principal_de[principal].push_back(&classe);
    xml.Ouvre("INDIVIDUS");
    const std::vector<RProf>& profs = G.Structure.Professeurs;
    for (size_t p = 0; p < profs.size(); ++p) {
        const NomPrenom nom = CoupeNom(profs[p].nom);
        xml.Ouvre("INDIVIDU", {{"ID", IdSconetProf(profs[p].id)}, {"TYPE", "epp"}})
            .Texte("NOM_USAGE", nom.nom)
            .Texte("PRENOM", nom.prenom)
            .Texte("CIVILITE", CiviliteSconet(profs[p].civilite));
        // Only teachers who are main teachers get a PROFS_PRINC element.
        const auto classes = principal_de.find(&profs[p]);
        if (classes != principal_de.end()) {
            xml.Ouvre("PROFS_PRINC");
            for (const RClasse* classe : classes->second)
                xml.Ouvre("PROF_PRINC").Texte("CODE_STRUCTURE", classe->code_str).Ferme();
            xml.Ferme();
        }
        xml.Ferme();
        // The homonym follows its teacher directly, with no civility and no main-teacher
        // divisions.
        if (AUnHomonyme(p))
            xml.Ouvre("INDIVIDU", {{"ID", IdSconetProf(9000 + profs[p].id)}, {"TYPE", "epp"}})
                .Texte("NOM_USAGE", Minuscules(nom.nom))
                .Texte("PRENOM", Minuscules(nom.prenom))
                .Ferme();
    }
    xml.Ferme();
}

// The services of a division or a group: one SERVICE a subject, its teachers within.
void ServicesXML(TexteXML& xml, const std::vector<const ServiceGenere*>& services)
{
    xml.Ouvre("SERVICES");
    std::map<int32_t, std::vector<const ServiceGenere*>> par_discipline;
    // Services are grouped by subject index. The map writes subjects in ascending index, and
    // within a subject the teachers keep their service order.
    for (const ServiceGenere* service : services) par_discipline[service->discipline->index].push_back(service);
    for (const auto& [index, liste] : par_discipline) {
        // A group exists only after a push_back, so front() always has an element.
        xml.Ouvre("SERVICE", {{"CODE_MATIERE", CodeSconet(*liste.front()->discipline)}}).Ouvre("ENSEIGNANTS");
        for (const ServiceGenere* service : liste)
            xml.Vide("ENSEIGNANT", {{"ID", IdSconetProf(service->prof->id)}, {"TYPE", "epp"}});
        // The first Ferme closes ENSEIGNANTS and the second closes SERVICE.
        xml.Ferme().Ferme();
    }
    xml.Ferme();
}

// One group a level ("LAT6"...), over all its divisions, taught by the teacher of the first
// service of its first division.
void Structure(TexteXML& xml, const std::vector<ServiceGenere>& services)
{
    std::map<const RClasse*, std::vector<const ServiceGenere*>> par_classe;
    // These pointers point into the caller's services vector, which stays alive for the whole
    // call.
    for (const ServiceGenere& service : services) par_classe[service.classe].push_back(&service);
    xml.Ouvre("STRUCTURE").Ouvre("DIVISIONS");
    std::map<std::string, std::vector<const RClasse*>> par_niveau;
    for (const RClasse& classe : G.Structure.ClassesEtab) {
        xml.Ouvre("DIVISION", {{"CODE", classe.code_str}}).Texte("LIBELLE_LONG", classe.nom);
        // operator[] creates an empty list for a division without services, which then gets an
        // empty SERVICES element.
        ServicesXML(xml, par_classe[&classe]);
        xml.Ferme();
        par_niveau[classe.niveau].push_back(&classe);
    }
    xml.Ferme().Ouvre("GROUPES");
    // Groups come out in the string order of the levels.
    for (const auto& [niveau, classes] : par_niveau) {
        xml.Ouvre("GROUPE", {{"CODE", "LAT" + niveau.substr(0, 1)}})
            .Texte("LIBELLE_LONG", "Latin " + niveau)
            .Ouvre("DIVISIONS_APPARTENANCE");
        for (const RClasse* classe : classes) xml.Vide("DIVISION_APPARTENANCE", {{"CODE", classe->code_str}});
        xml.Ferme();
        // classes always holds at least the division that created its entry, but its service list
        // may be empty.
        const std::vector<const ServiceGenere*>& premiers = par_classe[classes.front()];
        // This passes at most one service: none when the first division has no service.
        ServicesXML(xml, {premiers.begin(), premiers.begin() + std::min<size_t>(1, premiers.size())});
        xml.Ferme();
    }
    // These close GROUPES and then STRUCTURE.
    xml.Ferme().Ferme();
}

std::string Sts()
{
    // The services are computed once and kept alive until Structure has used the pointers taken
    // into them.
    const std::vector<ServiceGenere> services = ServicesGeneres();
    TexteXML xml("STS_EDT");
    xml.Ouvre("DONNEES");
    // INDIVIDUS is written before STRUCTURE, both under DONNEES.
    Enseignants(xml);
    Structure(xml, services);
    return xml.Fin();
}

} // namespace

// The folder is created, the three files are written in turn, and their paths are returned. Ecrit
// throws on the first file it cannot write, so the files after it are not written.
FichiersSconet EcritExportSconet(const std::string& dossier)
{
    std::filesystem::create_directories(dossier);
    const std::filesystem::path base(dossier);
    const FichiersSconet chemins{(base / "nomenclatures.xml").string(), (base / "eleves.xml").string(),
                                 (base / "sts.xml").string()};
    Ecrit(chemins.nomenclatures, Nomenclatures());
    Ecrit(chemins.eleves, Eleves());
    Ecrit(chemins.sts, Sts());
    return chemins;
}

} // namespace qlm::gen
