#include "imports/import_sconet.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "data/base/globales.h"
#include "data/files/fichier_structure.h"
#include "imports/document_xml.h"
#include "structure_edit/nouveaux_index.h"
#include "structure_edit/services_profs.h"
#include "text/casse.h"

namespace qlm {

namespace {

namespace fs = std::filesystem;

const char* const TitreImportSconet = "Importation depuis Sconet - STSWeb";

// What an importer reads and how it reports: root, path of the container element from the
// root, the end of the path message, its word in the messages, the end mark of its memo
// error line and the label of its count line.
struct FamilleSconet {
    const char* racine;
    std::vector<const char*> chemin;
    const char* message_chemin;
    const char* mot;
    const char* fin;
    const char* libelle_compte;
};

const FamilleSconet Matieres{"BEE_NOMENCLATURES", {"DONNEES", "MATIERES"}, "<MATIERES> n'existe pas.",
                             "matières", ".", "Matières importées : "};
const FamilleSconet Divisions{"STS_EDT", {"DONNEES", "STRUCTURE", "DIVISIONS"},
                              "<STRUCTURE><DIVISIONS> n'existe pas.", "divisions", ".", "Divisions importées : "};
// GROUPES itself may be missing: the file then has no groups.
const FamilleSconet Groupes{"STS_EDT", {"DONNEES", "STRUCTURE"}, "<STRUCTURE><GROUPES> n'existe pas.",
                            "groupes", ".", "Groupes importés : "};
const FamilleSconet Eleves{"BEE_ELEVES", {"DONNEES", "ELEVES"}, "<ELEVES> n'existe pas.", "élèves", ". ",
                           "Elèves importés : "};
const FamilleSconet Enseignants{"STS_EDT", {"DONNEES", "INDIVIDUS"}, "<INDIVIDUS> n'existe pas.", "enseignants",
                                ". ", "Enseignants importés : "};
const FamilleSconet Services{"STS_EDT", {"DONNEES", "STRUCTURE", "DIVISIONS"},
                             "<STRUCTURE><DIVISIONS> n'existe pas.", "services", ". ", "Services importés : "};
const FamilleSconet ProfsPrincipaux{"STS_EDT", {"DONNEES", "INDIVIDUS"}, "<INDIVIDUS> n'existe pas.",
                                    "professeurs principaux", ". ", "Professeurs principaux ajoutés : "};

// The element at the end of the path, or the file's path error.
ElementXML Atteint(const ElementXML& racine, const std::vector<const char*>& chemin, const std::string& fichier,
                   const char* message)
{
    ElementXML element = racine;
    for (const char* nom : chemin) {
        element = element.Enfant(nom);
        if (!element) throw ErreurQuelmo("Le fichier " + fichier + " est incorrect, " + message);
    }
    return element;
}

// Every code and text read is trimmed.
std::string Attribut(const ElementXML& element, const char* nom) { return ElagueImport(element.AttributRequis(nom)); }
std::string Valeur(const ElementXML& element, const char* nom) { return ElagueImport(element.ValeurEnfantRequise(nom)); }
std::string Texte(const ElementXML& element, const char* nom) { return ElagueImport(element.TexteEnfant(nom)); }

// ---- Lookups, exact comparisons

const REleve* ChercheEleveSconet(const std::vector<REleve>& eleves_importes, const std::string& id)
{
    for (const REleve& eleve : eleves_importes)
        if (eleve.id_sconet == id) return &eleve;
    return nullptr;
}

RClasse* ChercheClasseParCode(StructurePedagogique& s, const std::string& code)
{
    for (RClasse& classe : s.ClassesEtab)
        if (classe.code_str == code) return &classe;
    return nullptr;
}

bool CodeLibre(const std::vector<RClasse>& classes, const std::string& code)
{
    for (const RClasse& classe : classes)
        if (classe.code_str == code) return false;
    return true;
}

bool IdEleveLibre(const RClasse& classe, const std::string& id)
{
    for (const REleve& eleve : classe.eleves)
        if (eleve.id_sconet == id) return false;
    return true;
}

RProf* ChercheProfParId(StructurePedagogique& s, const std::string& id)
{
    for (RProf& prof : s.Professeurs)
        if (prof.id_sconet == id) return &prof;
    return nullptr;
}

int32_t ChercheDisciplineParCode(const StructurePedagogique& s, const std::string& code)
{
    for (const RDiscipline& discipline : s.Disciplines)
        if (discipline.code_sconet == code) return discipline.index;
    return -1;
}

int32_t ChercheGroupeParCode(const StructurePedagogique& s, const std::string& code)
{
    for (const RClasse& groupe : s.Groupes)
        if (groupe.code_str == code) return groupe.numero;
    return -1;
}

class ImportSconet : EtapeImport {
public:
    ImportSconet(StructurePedagogique& s, const ContexteImportSconet& contexte)
        : EtapeImport(s, contexte.memo), c_(contexte)
    {
    }

    bool DivisionsEtEleves();
    // Pupils read by the last pupils import but placed in no class.
    size_t ElevesHorsClasse() const { return eleves_hors_classe_; }
    bool ImporteGroupesSconet();
    bool ImporteMatieresSconet();
    bool ImporteEnseignantsSconet();
    bool ImporteServicesSconet();
    bool ImporteProfsPrincipauxSconet();

private:
    // What an importer does with its container element (and the root, for a second path):
    // its count, or none when the structure could not be written.
    using Corps = std::function<std::optional<size_t>(const ElementXML& conteneur, const ElementXML& racine)>;
    // The shape every importer shares: file, root and path checked, `corps` run, any error
    // reported in the memo and a box, the count line written. True when `corps` succeeded.
    bool Etape(const FamilleSconet& famille, const std::string& chemin, const Corps& corps);

    // The divisions or the groups of a DIVISIONS or GROUPES element into `liste` of the copy.
    size_t LitClasses(StructurePedagogique& copie, const ElementXML& conteneur,
                      std::vector<RClasse> StructurePedagogique::*liste) const;
    // The pupils of ELEVES placed in the copy's classes through STRUCTURES; the number placed.
    // The pupils read but placed in no class are counted, with the division codes unknown.
    size_t LitEleves(StructurePedagogique& copie, const ElementXML& eleves, const ElementXML& racine);
    // The services of a SERVICES element given in each of the classes; the number added.
    static size_t AjouteServices(StructurePedagogique& copie, const ElementXML& services,
                                 const std::vector<int32_t>& classes);
    size_t ImporteServicesDivisionSconet(StructurePedagogique& copie, const ElementXML& services,
                                         const std::string& code) const;
    size_t ImporteServicesGroupeSconet(StructurePedagogique& copie, const ElementXML& services,
                                       const std::vector<std::string>& divisions, const std::string& code) const;

    const std::string& Fichier(LigneSconet ligne) const { return c_.chemins[ligne]; }
    std::optional<size_t> Compte(StructurePedagogique& copie, size_t nombre)
    {
        if (!Valide(copie)) return std::nullopt;
        return nombre;
    }

    const ContexteImportSconet& c_;
    size_t eleves_hors_classe_ = 0;
};

bool ImportSconet::Etape(const FamilleSconet& famille, const std::string& chemin, const Corps& corps)
{
    const std::string debut = std::string("Erreur dans l'importation des ") + famille.mot + ". ";
    std::optional<size_t> compte;
    std::string erreur;
    try {
        std::error_code absent;
        if (!fs::exists(chemin, absent)) throw ErreurQuelmo("Le fichier " + chemin + " n'existe pas");
        const DocumentXML document(chemin);
        const ElementXML racine = document.Racine();
        if (racine.NomLocal() != famille.racine)
            throw ErreurQuelmo("Le fichier " + chemin + " est incorrect, la racine " + famille.racine +
                               " n'existe pas.");
        compte = corps(Atteint(racine, famille.chemin, chemin, famille.message_chemin), racine);
    } catch (const ErreurDonneeAbsente&) {
        erreur = "Vérifiez le fichier " + chemin + ".\nDes données obligatoires sont absentes du fichier.";
    } catch (const std::exception& autre) {
        erreur = autre.what();
    }
    if (!erreur.empty()) {
        Memo(debut + "Vérifiez le fichier " + chemin + famille.fin);
        Boite(debut + "\n" + erreur);
    }
    Memo(famille.libelle_compte + std::to_string(compte.value_or(0)) + " - Terminé -");
    return compte.has_value();
}

// ---- Divisions, pupils, groups

size_t ImportSconet::LitClasses(StructurePedagogique& copie, const ElementXML& conteneur,
                                std::vector<RClasse> StructurePedagogique::*liste) const
{
    const bool divisions = liste == &StructurePedagogique::ClassesEtab;
    std::vector<RClasse>& classes = copie.*liste;
    const std::vector<ElementXML> enfants = conteneur.Enfants();
    classes.clear();
    classes.reserve(enfants.size() + 1);
    int32_t numero = 1;
    for (const ElementXML& enfant : enfants) {
        const std::string code = Attribut(enfant, "CODE");
        if (code.empty() || !CodeLibre(classes, code)) continue;
        std::string libelle = Texte(enfant, "LIBELLE_LONG");
        if (libelle.empty()) libelle = code;
        const std::string nom = NomDisponible(libelle, code, [&](const std::string& n) {
            return divisions ? NomClasseLibre(copie, n) : NomGroupeLibre(copie, n);
        });
        if (nom.empty()) continue;
        RClasse classe;
        classe.nom = nom;
        classe.abrege = classe.code_str = code;
        classe.libelle_long = libelle;
        classe.numero = divisions ? numero++ : 0;
        classes.push_back(std::move(classe));
    }
    TrieParAbrege(classes);
    return classes.size();
}

size_t ImportSconet::LitEleves(StructurePedagogique& copie, const ElementXML& eleves, const ElementXML& racine)
{
    const std::vector<ElementXML> enfants = eleves.Enfants();
    std::vector<REleve> eleves_importes;
    eleves_importes.reserve(enfants.size() + 1);
    for (const ElementXML& enfant : enfants) {
        if (!Texte(enfant, "CODE_MOTIF_SORTIE").empty()) continue;  // left the school
        std::optional<std::string> nom = enfant.ValeurEnfant("NOM");
        if (!nom) nom = enfant.ValeurEnfant("NOM_DE_FAMILLE");
        if (!nom) throw ErreurDonneeAbsente("Elément NOM absent.");
        const std::string complet =
            FormateNomImport(ElagueImport(*nom) + " " + Valeur(enfant, "PRENOM"), c_.saisie_noms_import);
        if (complet.empty()) continue;
        REleve eleve;
        eleve.nom = complet;
        eleve.id_sconet = Attribut(enfant, "ELEVE_ID");
        eleve.id = NouvelIndexEleve(copie);
        eleves_importes.push_back(std::move(eleve));
    }

    const ElementXML structures = Atteint(racine, {"DONNEES", "STRUCTURES"}, Fichier(LigneEleves),
                                          "<STRUCTURES> n'existe pas.");
    std::map<std::string, std::string> division_de;  // Sconet id -> the division joined
    std::set<std::string> divisions_inconnues;
    size_t places = 0;
    for (const ElementXML& structure : structures.Enfants()) {
        const std::string id = Attribut(structure, "ELEVE_ID");
        const REleve* eleve = ChercheEleveSconet(eleves_importes, id);
        if (!eleve) continue;  // unknown, left or nameless
        for (const ElementXML& appartenance : structure.Enfants()) {
            if (Valeur(appartenance, "TYPE_STRUCTURE") != "D") continue;
            const std::string code = Valeur(appartenance, "CODE_STRUCTURE");
            RClasse* classe = ChercheClasseParCode(copie, code);
            if (!classe && !code.empty()) divisions_inconnues.insert(code);
            if (!classe || !IdEleveLibre(*classe, id)) continue;
            const auto deja = division_de.find(id);
            if (deja != division_de.end()) {
                Memo("   Elève " + eleve->nom + " : déjà en " + deja->second + ", non ajouté en " + classe->abrege +
                     ". ");
                continue;
            }
            classe->eleves.push_back(*eleve);
            division_de[id] = classe->abrege;
            ++places;
        }
    }
    eleves_hors_classe_ = eleves_importes.size() - division_de.size();
    if (eleves_hors_classe_ != 0) {
        std::string ligne = "   Elèves non placés dans une classe : " + std::to_string(eleves_hors_classe_) + ".";
        const char* separateur = " Divisions inconnues : ";
        for (const std::string& code : divisions_inconnues) {
            ligne += separateur + code;
            separateur = ", ";
        }
        Memo(ligne + (divisions_inconnues.empty() ? " " : ". "));
    }
    for (RClasse& classe : copie.ClassesEtab) {
        TrieParNom(classe.eleves);
        classe.etat_eleves = EtatEleves::AEnregistrer;
    }
    copie.ElevesModifies = true;
    return places;
}

bool ImportSconet::DivisionsEtEleves()
{
    StructurePedagogique copie = s_;
    const bool divisions_lues =
        Etape(Divisions, Fichier(LigneSTS), [&](const ElementXML& divisions, const ElementXML&) {
            copie.ClassesModifiees = true;
            return std::optional<size_t>(LitClasses(copie, divisions, &StructurePedagogique::ClassesEtab));
        });
    if (!divisions_lues) return false;
    if (copie.ClassesEtab.empty()) {
        SourceVide("Aucune division lue", Fichier(LigneSTS));
        return false;
    }
    size_t places = 0;
    const bool eleves_lus = Etape(Eleves, Fichier(LigneEleves), [&](const ElementXML& eleves, const ElementXML& racine) {
        places = LitEleves(copie, eleves, racine);
        return std::optional<size_t>(places);
    });
    if (!eleves_lus) {
        Memo("Divisions et élèves non importés : structure conservée. ");
        return false;
    }
    if (places == 0) {
        SourceVide("Aucun élève lu", Fichier(LigneEleves));
        return false;
    }
    EffaceServices(copie);
    SupprimeFichiersClasses(G.PrefQlm.dossier_donnees);
    bool ecrits = true;
    for (RClasse& classe : copie.ClassesEtab)
        if (!SauvegardeFichierClasse(classe)) ecrits = false;
    return Valide(copie) && ecrits;
}

bool ImportSconet::ImporteGroupesSconet()
{
    return Etape(Groupes, Fichier(LigneSTS), [&](const ElementXML& structure, const ElementXML&) {
        StructurePedagogique copie = s_;
        copie.GroupesModifies = true;
        return Compte(copie, LitClasses(copie, structure.Enfant("GROUPES"), &StructurePedagogique::Groupes));
    });
}

// ---- Subjects

bool ImportSconet::ImporteMatieresSconet()
{
    return Etape(Matieres, Fichier(LigneNomenclatures), [&](const ElementXML& matieres, const ElementXML&) {
        StructurePedagogique copie = s_;
        const std::vector<ElementXML> enfants = matieres.Enfants();
        copie.Disciplines.clear();
        copie.Disciplines.reserve(enfants.size() + 3);
        int32_t n = 0;
        for (const ElementXML& matiere : enfants) {
            const std::string code = Attribut(matiere, "CODE_MATIERE");
            const std::string gestion = Texte(matiere, "CODE_GESTION");
            const std::string libelle = Texte(matiere, "LIBELLE_LONG");
            std::string nom = Texte(matiere, "LIBELLE_EDITION");
            if (nom.empty()) nom = libelle;
            if (nom.empty()) nom = gestion;
            if (nom.empty()) continue;
            nom = NomDisponible(nom, gestion, [&copie](const std::string& n) { return NomDisciplineLibre(copie, n); });
            if (nom.empty()) continue;
            RDiscipline discipline(nom, gestion, ++n);
            discipline.libelle_long = libelle;
            discipline.code_gep = gestion;
            discipline.code_sconet = code;
            copie.Disciplines.push_back(std::move(discipline));
        }
        AjouteDiscipline(copie, NomProfPrincipal, "PP", ++n);
        AjouteDiscipline(copie, NomSansDiscipline, "SD", ++n);
        copie.DisciplinesModifiees = true;
        EffaceServices(copie);
        return Compte(copie, copie.Disciplines.size());
    });
}

// ---- Teachers

bool ImportSconet::ImporteEnseignantsSconet()
{
    return Etape(Enseignants, Fichier(LigneSTS), [&](const ElementXML& individus, const ElementXML&) {
        StructurePedagogique copie = s_;
        const std::vector<ElementXML> enfants = individus.Enfants();
        copie.Professeurs.clear();
        copie.Professeurs.reserve(enfants.size() + 1);
        copie.ProfesseursModifies = true;
        for (const ElementXML& individu : enfants) {
            std::string nom = Valeur(individu, "NOM_USAGE");
            if (const std::optional<std::string> prenom = individu.ValeurEnfant("PRENOM"))
                nom += " " + ElagueImport(*prenom);
            const std::string identifiant = Attribut(individu, "ID");
            nom = FormateNomImport(nom, c_.saisie_noms_import);
            if (nom.empty()) continue;
            nom = NomDisponible(nom, identifiant, [&copie](const std::string& n) { return NomProfLibre(copie, n); });
            if (nom.empty()) continue;
            RProf prof;
            prof.nom = nom;
            prof.abrege = GaucheCaracteres(nom, 3);
            prof.id_sconet = identifiant;
            prof.civilite = CiviliteSconet(Texte(individu, "CIVILITE"));
            prof.id = NouvelIndexProf(copie);
            copie.Professeurs.push_back(std::move(prof));
        }
        TrieParNom(copie.Professeurs);
        return Compte(copie, copie.Professeurs.size());
    });
}

// ---- Services

size_t ImportSconet::AjouteServices(StructurePedagogique& copie, const ElementXML& services,
                                    const std::vector<int32_t>& classes)
{
    size_t ajoutes = 0;
    for (const ElementXML& service : services.Enfants()) {
        const int32_t discipline = ChercheDisciplineParCode(copie, Attribut(service, "CODE_MATIERE"));
        const ElementXML enseignants = service.Enfant("ENSEIGNANTS");
        if (!enseignants || discipline == -1) continue;
        for (const ElementXML& enseignant : enseignants.Enfants()) {
            RProf* prof = ChercheProfParId(copie, Attribut(enseignant, "ID"));
            if (!prof) continue;
            for (int32_t classe : classes)
                if (AjouteServiceProf(*prof, classe, discipline)) ++ajoutes;
        }
    }
    return ajoutes;
}

size_t ImportSconet::ImporteServicesDivisionSconet(StructurePedagogique& copie, const ElementXML& services,
                                                   const std::string& code) const
{
    const int32_t classe = NumeroClasseCode(copie, code);
    return classe == -1 ? 0 : AjouteServices(copie, services, {classe});
}

size_t ImportSconet::ImporteServicesGroupeSconet(StructurePedagogique& copie, const ElementXML& services,
                                                 const std::vector<std::string>& divisions,
                                                 const std::string& code) const
{
    if (ChercheGroupeParCode(copie, code) == -1) return 0;  // group not imported
    std::vector<int32_t> classes;
    for (const std::string& division : divisions) {
        const int32_t classe = NumeroClasseCode(copie, division);
        if (classe != -1) classes.push_back(classe);
    }
    return AjouteServices(copie, services, classes);
}

bool ImportSconet::ImporteServicesSconet()
{
    if (!ServicesImportables()) return false;
    return Etape(Services, Fichier(LigneSTS), [&](const ElementXML& divisions, const ElementXML& racine) {
        StructurePedagogique copie = s_;
        AjouteDiscipline(copie, NomSansDiscipline, "SD", DiscNouvelIndex(copie, c_.reunions_existent));
        AjouteDiscipline(copie, NomProfPrincipal, "PP", DiscNouvelIndex(copie, c_.reunions_existent));
        copie.DisciplinesModifiees = true;
        size_t ajoutes = 0;
        for (const ElementXML& division : divisions.Enfants()) {
            const std::string code = Attribut(division, "CODE");
            if (const ElementXML services = division.Enfant("SERVICES"))
                ajoutes += ImporteServicesDivisionSconet(copie, services, code);
        }
        const ElementXML groupes = racine.Enfant("DONNEES").Enfant("STRUCTURE").Enfant("GROUPES");
        for (const ElementXML& groupe : groupes.Enfants()) {
            const std::string code = Attribut(groupe, "CODE");
            const ElementXML appartenance = groupe.Enfant("DIVISIONS_APPARTENANCE");
            if (!appartenance) continue;
            std::vector<std::string> codes;
            for (const ElementXML& division : appartenance.Enfants()) {
                std::string code_division = Attribut(division, "CODE");
                if (!code_division.empty()) codes.push_back(std::move(code_division));
            }
            if (const ElementXML services = groupe.Enfant("SERVICES"))
                ajoutes += ImporteServicesGroupeSconet(copie, services, codes, code);
        }
        if (ajoutes != 0) copie.ProfesseursModifies = true;
        TrieServicesProfs(copie);
        VerifieServices(copie);
        return Compte(copie, ajoutes);
    });
}

// ---- Main teachers

bool ImportSconet::ImporteProfsPrincipauxSconet()
{
    if (s_.ClassesEtab.empty()) {
        Memo("Importation des professeurs principaux : non effectuée. La configuration actuelle est insuffisante "
             "pour permettre l'importation des professeurs principaux (absence des classes).");
        return false;
    }
    return Etape(ProfsPrincipaux, Fichier(LigneSTS), [&](const ElementXML& individus, const ElementXML&) {
        StructurePedagogique copie = s_;
        if (IndexProfPrincipal(copie) == -1) {
            AjouteDiscipline(copie, NomProfPrincipal, "PP", DiscNouvelIndex(copie, c_.reunions_existent));
            copie.DisciplinesModifiees = true;
        }
        const int32_t pp = IndexProfPrincipal(copie);
        size_t ajoutes = 0;
        for (const ElementXML& individu : individus.Enfants()) {
            const ElementXML divisions = individu.Enfant("PROFS_PRINC");
            if (!divisions) continue;
            RProf* prof = ChercheProfParId(copie, Attribut(individu, "ID"));
            if (!prof) continue;
            for (const ElementXML& division : divisions.Enfants()) {
                const std::string code = Texte(division, "CODE_STRUCTURE");
                const int32_t classe = code.empty() ? -1 : NumeroClasseCode(copie, code);
                if (classe == -1 || pp == -1) continue;
                if (AjouteServiceProf(*prof, classe, pp)) ++ajoutes;
                copie.ProfesseursModifies = true;
            }
        }
        return Compte(copie, ajoutes);
    });
}

} // namespace

int CiviliteSconet(const std::string& texte)
{
    if (texte.empty()) return 2;
    switch (texte[0]) {
    case '1':
    case '.': return 2;
    case '2':
    case 'M': return 1;
    default: return 0;
    }
}

bool ImporteSconet(StructurePedagogique& s, const ContexteImportSconet& contexte, const ChoixImport& choix)
{
    const SourceImport source{TitreImportSconet, "Sconet ou STSWeb", "Procédure d'importation depuis Sconet - STSWeb : ",
                              "Importation depuis SCONET - STSWeb réalisée.  ", "SCONET - STSWeb"};
    return LanceImport(source, contexte.reunions_existent, contexte.memo, [&](std::string& remarque) {
        ImportSconet import(s, contexte);
        bool ok = true;
        if (choix.classes_eleves) {
            ok = import.DivisionsEtEleves();
            if (ok && import.ElevesHorsClasse() != 0)
                remarque = "Des élèves n'ont été placés dans aucune classe : voir le compte rendu.";
            ok = ok && import.ImporteGroupesSconet();
        }
        if (choix.disciplines) ok = ok && import.ImporteMatieresSconet();
        if (choix.professeurs) ok = ok && import.ImporteEnseignantsSconet() && import.ImporteServicesSconet();
        if (choix.profs_principaux) ok = ok && import.ImporteProfsPrincipauxSconet();
        return ok;
    });
}

} // namespace qlm
