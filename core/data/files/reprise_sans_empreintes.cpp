#include "data/files/reprise_sans_empreintes.h"

#include <set>

namespace qlm {

namespace {

enum class Certitude { Non, Oui, Inconnue };

// How the former files were kept. Conflit: the folder shows both (the file system refused a
// link for one file only): no state of the former version, bytes decide.
enum class Garde { Liens, Copies, Conflit };

class Analyse {
public:
    Analyse(const JournalChangement& journal, const VueChangement& vue)
        : journal_(journal), vue_(vue), nouveaux_(journal.nouveaux.begin(), journal.nouveaux.end()),
          anciens_(journal.anciens.begin(), journal.anciens.end())
    {
        // The files that the change deletes and that it kept: the others were not there.
        for (const std::string& nom : journal.supprimes)
            if (Remplace(nom)) supprimes_gardes_.push_back(nom);
    }

    ChoixReprise Choisit()
    {
        Installes();
        if (vue_.voie == Sens::Annuler) RemisEnPlace();
        ChoixReprise choix;
        for (const std::string& nom : journal_.nouveaux)
            if (!Vue(nom).prepare && !NouveauSur(nom)) choix.manques_terminer.push_back(nom);
        for (const std::string& nom : journal_.anciens)
            if (!Vue(nom).garde && !AncienSur(nom)) choix.manques_annuler.push_back(nom);
        const auto sain = [&](Sens sens) {
            return (sens == Sens::Terminer ? choix.manques_terminer : choix.manques_annuler).empty();
        };
        const Sens autre = vue_.voie == Sens::Terminer ? Sens::Annuler : Sens::Terminer;
        if (sain(vue_.voie)) choix.sens = vue_.voie;
        else if (sain(autre)) choix.sens = autre;
        else if (EtatDeLaVersionPrecedente()) choix.sens = vue_.voie, choix.selon_etat_precedent = true;
        return choix;
    }

private:
    const JournalChangement& journal_;
    const VueChangement& vue_;
    const std::set<std::string> nouveaux_, anciens_;
    std::vector<std::string> supprimes_gardes_;
    std::map<std::string, bool> memes_octets_;
    std::optional<Garde> garde_;
    std::map<std::string, Certitude> installe_;  // the new file was moved in
    std::map<std::string, Certitude> remis_;     // the former file was moved back (an undo)

    const VueFichier& Vue(const std::string& nom) const
    {
        static const VueFichier aucune;
        const auto vue = vue_.fichiers.find(nom);
        return vue == vue_.fichiers.end() ? aucune : vue->second;
    }
    bool Remplace(const std::string& nom) const { return anciens_.count(nom) != 0; }
    // Read once: the folder's file and the former one compared byte for byte.
    bool MemesOctets(const std::string& nom)
    {
        const auto lu = memes_octets_.find(nom);
        if (lu != memes_octets_.end()) return lu->second;
        return memes_octets_[nom] = vue_.memes_octets(nom);
    }

    Garde GardeDesAnciens()
    {
        if (garde_) return *garde_;
        bool liens = false, copies = false;
        for (const auto& [nom, vue] : vue_.fichiers) {
            if (!vue.garde || !vue.present) continue;
            // A file never replaced: its new file still waits, or the change deletes it.
            const bool jamais_remplace = vue.prepare || !nouveaux_.count(nom);
            if (vue.meme_fichier) liens = true;
            else if (jamais_remplace) copies = true;
        }
        garde_ = liens && copies ? Garde::Conflit
                 : liens         ? Garde::Liens
                 : copies        ? Garde::Copies
                 : vue_.liens_acceptes && vue_.liens_acceptes() ? Garde::Liens
                                                                : Garde::Copies;
        return *garde_;
    }

    // What the folder's file tells of its new file alone.
    Certitude InstalleLu(const std::string& nom)
    {
        const VueFichier& vue = Vue(nom);
        if (vue.prepare) return Certitude::Non;
        if (!Remplace(nom)) return vue.present ? Certitude::Oui : Certitude::Inconnue;
        if (!vue.garde || !vue.present) return Certitude::Inconnue;
        if (vue.meme_fichier) return Certitude::Non;
        if (GardeDesAnciens() == Garde::Liens) return Certitude::Oui;
        return MemesOctets(nom) ? Certitude::Inconnue : Certitude::Oui;
    }

    // Certitudes read one by one, then spread along the order of the moves: what comes before
    // a file moved was moved, what comes after a file waiting waits. Certitudes that contradict
    // that order (no loss leaves them) are not spread.
    static void Etend(const std::vector<std::string>& ordre, std::map<std::string, Certitude>& certitudes,
                      bool etend_oui)
    {
        size_t dernier_oui = 0, premier_non = ordre.size();
        bool oui = false;
        for (size_t i = 0; i < ordre.size(); ++i) {
            if (certitudes[ordre[i]] == Certitude::Oui) dernier_oui = i, oui = true;
            if (certitudes[ordre[i]] == Certitude::Non && premier_non == ordre.size()) premier_non = i;
        }
        if (oui && premier_non < dernier_oui) return;
        for (size_t i = 0; i < ordre.size(); ++i) {
            Certitude& c = certitudes[ordre[i]];
            if (c != Certitude::Inconnue) continue;
            if (etend_oui && oui && i < dernier_oui) c = Certitude::Oui;
            if (i > premier_non) c = Certitude::Non;
        }
    }

    void Installes()
    {
        for (const std::string& nom : journal_.nouveaux) installe_[nom] = InstalleLu(nom);
        Etend(journal_.nouveaux, installe_, true);
    }

    // An undo: a former file still kept was not moved back, but for a link onto the very file
    // it names (such a rename does nothing). A gone one may have been moved back, or lost.
    void RemisEnPlace()
    {
        for (const std::string& nom : journal_.anciens) {
            const VueFichier& vue = Vue(nom);
            const bool renommage_sans_effet = vue.meme_fichier && GardeDesAnciens() != Garde::Copies;
            remis_[nom] = vue.garde && !renommage_sans_effet ? Certitude::Non : Certitude::Inconnue;
        }
        Etend(journal_.anciens, remis_, false);
    }

    // The folder's file is surely the new file.
    bool NouveauSur(const std::string& nom) const
    {
        const VueFichier& vue = Vue(nom);
        if (!vue.present || installe_.at(nom) != Certitude::Oui) return false;
        if (vue_.voie == Sens::Terminer || !Remplace(nom)) return true;
        // An undo: not moved back yet.
        return vue.garde || remis_.at(nom) == Certitude::Non;
    }

    // The folder's file is surely the former file.
    bool AncienSur(const std::string& nom) const
    {
        const VueFichier& vue = Vue(nom);
        if (!vue.present) return false;
        const auto installe = installe_.find(nom);
        return installe == installe_.end() || installe->second == Certitude::Non;
    }

    // ---- The states the former version's own steps leave

    enum class Contenu { Aucun, Origine, Nouveau, Remis };
    struct Attendu {
        bool prepare = false, garde = false;
        bool prepare_libre = false, garde_libre = false;  // cleared or not, in any order
        Contenu contenu = Contenu::Aucun;
    };

    bool Concorde(const std::string& nom, const Attendu& attendu)
    {
        const VueFichier& vue = Vue(nom);
        if ((!attendu.prepare_libre && vue.prepare != attendu.prepare) ||
            (!attendu.garde_libre && vue.garde != attendu.garde) ||
            vue.present != (attendu.contenu != Contenu::Aucun))
            return false;
        if (!vue.garde || !vue.present) return true;
        switch (attendu.contenu) {
        case Contenu::Origine:
            return GardeDesAnciens() == Garde::Liens ? vue.meme_fichier : !vue.meme_fichier && MemesOctets(nom);
        case Contenu::Nouveau: return !vue.meme_fichier;
        default: return false;
        }
    }

    // The names compared, and how many differ from what is expected.
    class Comparaison {
    public:
        Comparaison(Analyse& analyse, std::map<std::string, Attendu> attendus)
            : analyse_(analyse), attendus_(std::move(attendus))
        {
            for (const auto& [nom, attendu] : attendus_)
                if (!analyse_.Concorde(nom, attendu)) ecarts_.insert(nom);
        }
        template <class Pas>
        void Change(const std::string& nom, Pas pas)
        {
            Attendu& attendu = attendus_.at(nom);
            pas(attendu);
            if (analyse_.Concorde(nom, attendu)) ecarts_.erase(nom);
            else ecarts_.insert(nom);
        }
        template <class Pas>
        void ChangeTout(Pas pas)
        {
            for (auto& [nom, attendu] : attendus_) Change(nom, pas);
        }
        bool Concorde() const { return ecarts_.empty(); }
        const Attendu& At(const std::string& nom) const { return attendus_.at(nom); }

    private:
        Analyse& analyse_;
        std::map<std::string, Attendu> attendus_;
        std::set<std::string> ecarts_;
    };

    // The journal engaged, nothing moved yet.
    std::map<std::string, Attendu> Depart() const
    {
        std::map<std::string, Attendu> attendus;
        for (const std::string& nom : journal_.nouveaux)
            attendus[nom] = {true, Remplace(nom), false, false, Remplace(nom) ? Contenu::Origine : Contenu::Aucun};
        for (const std::string& nom : supprimes_gardes_) attendus[nom] = {false, true, false, false, Contenu::Origine};
        return attendus;
    }

    // The steps of its finish: each new file moved in, then each file deleted.
    size_t PasDeLaFin() const { return journal_.nouveaux.size() + supprimes_gardes_.size(); }
    void Pas(Comparaison& etat, size_t i) const
    {
        if (i < journal_.nouveaux.size())
            etat.Change(journal_.nouveaux[i], [](Attendu& a) { a.prepare = false, a.contenu = Contenu::Nouveau; });
        else etat.Change(supprimes_gardes_[i - journal_.nouveaux.size()], [](Attendu& a) { a.contenu = Contenu::Aucun; });
    }

    bool EtatDeLaVersionPrecedente()
    {
        if (GardeDesAnciens() == Garde::Conflit) return false;
        return vue_.voie == Sens::Terminer ? EtatDeSaFin() : EtatDeSonAnnulation();
    }

    bool EtatDeSaFin()
    {
        Comparaison etat(*this, Depart());
        for (size_t i = 0; !etat.Concorde() && i < PasDeLaFin(); ++i) Pas(etat, i);
        if (etat.Concorde()) return true;
        // anciens/ cleared in any order.
        etat.ChangeTout([](Attendu& a) { a.garde_libre = true; });
        return etat.Concorde();
    }

    // An undo begun after any step of the finish before anciens/ was cleared.
    bool EtatDeSonAnnulation()
    {
        const bool liens = GardeDesAnciens() == Garde::Liens;
        for (size_t debut = 0; debut <= PasDeLaFin(); ++debut) {
            Comparaison etat(*this, Depart());
            for (size_t i = 0; i < debut; ++i) Pas(etat, i);
            if (etat.Concorde()) return true;
            for (const std::string& nom : journal_.anciens) {
                if (liens && etat.At(nom).contenu == Contenu::Origine) continue;  // renamed onto itself
                etat.Change(nom, [](Attendu& a) { a.garde = false, a.contenu = Contenu::Remis; });
                if (etat.Concorde()) return true;
            }
            for (const std::string& nom : journal_.nouveaux) {
                if (Remplace(nom) || etat.At(nom).prepare) continue;
                etat.Change(nom, [](Attendu& a) { a.contenu = Contenu::Aucun; });
                if (etat.Concorde()) return true;
            }
            etat.ChangeTout([](Attendu& a) { a.garde_libre = true; });
            if (etat.Concorde()) return true;
            etat.ChangeTout([](Attendu& a) { a.prepare_libre = true; });
            if (etat.Concorde()) return true;
        }
        return false;
    }
};

} // namespace

ChoixReprise ChoisitReprise(const JournalChangement& journal, const VueChangement& vue)
{
    return Analyse(journal, vue).Choisit();
}

} // namespace qlm
