#pragma once
// qlm-batch run on a base folder, what it prints caught in files of another folder.
#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>
#include <vector>

#include "support/dossier_temporaire.h"
#include "support/execution_surveillee.h"

namespace qlm::test {

struct ResultatQlmBatch {
    int code;  // the exit code; -1 when the program did not end normally
    std::string sortie;
    std::string erreurs;
};

// `commande` is the rest of the shell line after the base folder (command and arguments).
// `limite_donnees_ko`, when not 0, caps the data (heap) that qlm-batch may take: an
// allocation past it fails in qlm-batch alone, whatever the size of the calling process
// (under AddressSanitizer, each allocation is capped instead of their sum).
// `limite_secondes`, when not 0, kills it after that long (its code is then not 0 to 2): a
// guard against a hang, DelaiGardeSecondes.
ResultatQlmBatch LanceQlmBatch(const std::string& dossier_base, const std::string& commande,
                               const std::string& dossier_sorties, long limite_donnees_ko = 0,
                               int limite_secondes = 0);

// qlm-batch run on the base folder with those arguments, in `dossier_courant` as its current
// directory, by a user who may not write at the file-system root: root hands the run and that
// folder over to "nobody". A base folder that a fault would take for "/" or for the current
// directory then writes nowhere but in that folder. Code RacineInscriptible, without running,
// when that user could still write at the root.
inline constexpr int RacineInscriptible = 125;
ResultatQlmBatch LanceQlmBatchSansDroitsALaRacine(const std::string& dossier_base,
                                                  const std::vector<std::string>& arguments,
                                                  const std::string& dossier_courant,
                                                  const std::string& dossier_sorties);

// qlm-batch started on the base folder without waiting for it (the caller waits for the
// process returned); what it prints goes to "fond-sortie.txt" and "fond-erreurs.txt" of
// `dossier_sorties`, its standard output to the descriptor `sortie` instead when one is given.
pid_t LanceQlmBatchEnFond(const std::string& dossier_base, const std::vector<std::string>& arguments,
                          const std::string& dossier_sorties, int sortie = -1);

// A test that runs qlm-batch on the base folder `base` of a fresh folder; its data folder
// `donnees` is left for the test to make or fill.
class EssaiQlmBatch : public ::testing::Test {
protected:
    DossierTemporaire dossier;
    const std::string base = dossier.chemin() + "base/";
    const std::string donnees = base + "Data/";

    void SetUp() override;

    using Resultat = ResultatQlmBatch;
    Resultat Lance(const std::string& commande) const { return LanceQlmBatch(base, commande, dossier.chemin()); }
};

} // namespace qlm::test
