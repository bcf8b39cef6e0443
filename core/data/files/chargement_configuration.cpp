#include "data/files/chargement_configuration.h"

#include <memory>
#include <utility>
#include <vector>

#include "data/base/erreurs.h"
#include "data/base/globales.h"
#include "data/base/interface_utilisateur.h"
#include "data/base/journal.h"
#include "data/files/fichier_etablissement.h"
#include "data/files/fichier_structure.h"
#include "data/files/preferences.h"
#include "data/meeting/chargement_reunion.h"

namespace qlm {

namespace {

// What a load replaces in the global containers, taken aside while it runs and put back
// when it is refused.
class EtatAvantChargement {
public:
    EtatAvantChargement()
        : preferences_(G.PrefQlm), structure_(std::move(G.Structure)), reunions_(std::move(G.Reunions)),
          reunions_illisibles_(std::move(G.ReunionsIllisibles)), courante_(std::move(G.ReunionCourante)),
          journal_(G.Journal), texte_message_(G.TexteMessage)
    {
        G.Structure = StructurePedagogique{};
        G.Reunions.clear();
        G.ReunionsIllisibles.clear();
    }
    ~EtatAvantChargement()
    {
        if (valide_) return;
        G.PrefQlm = std::move(preferences_);
        G.Structure = std::move(structure_);
        G.Reunions = std::move(reunions_);
        G.ReunionsIllisibles = std::move(reunions_illisibles_);
        G.ReunionCourante = std::move(courante_);
        G.Journal = std::move(journal_);
        G.TexteMessage = std::move(texte_message_);
    }
    void Valide() { valide_ = true; }
    // The meeting files that the load in place left out.
    const std::vector<std::string>& ReunionsIllisibles() const { return reunions_illisibles_; }

private:
    QlmPreferences preferences_;
    StructurePedagogique structure_;
    std::vector<RReunion> reunions_;
    std::vector<std::string> reunions_illisibles_;
    std::unique_ptr<RReunion> courante_;
    std::vector<std::string> journal_;
    std::string texte_message_;
    bool valide_ = false;
};

// The messages of a load kept from the user for the life of the object; the other calls
// reach the installed interface.
class MessagesRetenus : public InterfaceUtilisateur {
public:
    MessagesRetenus() : installee_(IU()) { InstalleInterfaceUtilisateur(this); }
    ~MessagesRetenus() override { InstalleInterfaceUtilisateur(&installee_); }
    MessagesRetenus(const MessagesRetenus&) = delete;
    MessagesRetenus& operator=(const MessagesRetenus&) = delete;

    Reponse Message(const std::string&, const std::string& texte, Icone icone, Boutons boutons) override
    {
        if (icone == Icone::Erreur) erreur = texte;
        return boutons == Boutons::Ok ? Reponse::Ok : Reponse::Non;
    }
    void AfficheAttente(const std::string& titre, const std::string& texte) override
    {
        installee_.AfficheAttente(titre, texte);
    }
    void FermeAttente() override { installee_.FermeAttente(); }
    void TraiteEvenements() override { installee_.TraiteEvenements(); }
    void Sablier(bool actif) override { installee_.Sablier(actif); }
    bool DemandeMotDePasse(const std::string& invite, const std::string& attendu,
                           const std::string& alternative) override
    {
        return installee_.DemandeMotDePasse(invite, attendu, alternative);
    }
    void ActiveConseils(bool actif) override { installee_.ActiveConseils(actif); }
    void FixeDelaisConseils(int premier, int suivant) override { installee_.FixeDelaisConseils(premier, suivant); }

    std::string erreur;  // the last error kept

private:
    InterfaceUtilisateur& installee_;
};

struct ConfigurationLue {
    PreferencesLues preferences;
    bool etab_present = false;
};

// Reads the files of the data folder that the preferences name into the global containers,
// which hold nothing of the school yet; writes nothing. The meeting files of `deja_signales`
// that are still left out are not told again.
ConfigurationLue LitConfiguration(const std::vector<std::string>& deja_signales)
{
    ConfigurationLue lue;
    lue.preferences = LitPreferences(G.PrefQlm);
    ChargeEtablissement(G.Structure.EtabCoordonnees);
    lue.etab_present = LitStructurePedagogique(G.Structure);
    if (lue.etab_present) {
        ChargeElevesClasses(G.Structure);
        // The headers name their classes in the structure just read.
        ChargeListeReunions(deja_signales);
    }
    return lue;
}

} // namespace

void ChargeConfiguration(const std::string& sous_dossier)
{
    ConfigurationLue lue;
    {
        EtatAvantChargement avant;
        InitDossiers(G.PrefQlm, sous_dossier);
        InitialiseSession();
        // A reload (after a restore) does not warn twice about a file it leaves out.
        lue = LitConfiguration(avant.ReunionsIllisibles());
        avant.Valide();
    }
    EcritJournal("Chargement de la configuration");
    AppliquePreferences(std::move(lue.preferences), G.PrefQlm);
    EnregistreStructureLue(lue.etab_present);
}

void VerifieConfiguration(const std::string& dossier)
{
    EtatAvantChargement avant;  // never kept
    MessagesRetenus messages;
    FixeDossierDonnees(G.PrefQlm, dossier);
    LitConfiguration({});
    // A meeting whose header does not read was only left out of the list: each must open.
    for (const std::string& nom : FichiersReunions(dossier)) {
        const std::string chemin = dossier + nom;
        messages.erreur.clear();
        if (!VerifieReunionComplete(chemin))
            throw ErreurFichier("Fichier " + chemin + " : " + messages.erreur, chemin, 0);
    }
}

} // namespace qlm
